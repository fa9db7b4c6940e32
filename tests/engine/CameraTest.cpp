// The orthographic camera: screen pixels (origin bottom-left, y up) to world units and back.
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <ostream>

namespace barnlark::test {
namespace {

// Checks the camera's conversions against a table of matching points, each row run as a test named
// after it. A row sets up a fresh camera, and its screen and world points must map onto each other
// in both directions, with the ray starting at the same world x and y. A separate test covers a
// screen of zero size.
struct ConversionCase {
    const char* name;
    engine::Vec2 screenSize;
    engine::Vec3 cameraPosition;
    // Half the visible height in world units; the width follows from the screen's shape. At 5.4, a
    // 2400 x 1080 screen shows 24 by 10.8 units, so its left edge is at x = -12.
    float orthographicSize;
    engine::Vec2 screen; // a screen point
    engine::Vec2 world;  // the world point under it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConversionCase; without it a failure prints the struct's raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversion, MapsScreenPointsToWorldPointsAndBack) {
    const ConversionCase& c = GetParam();
    engine::Camera cam;
    cam.screenSize = c.screenSize;
    cam.position = c.cameraPosition;
    cam.orthographicSize = c.orthographicSize;
    engine::Vec3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    // Starts from the table's world point, not from w, so opposite errors in the two directions
    // can't cancel out. At 100 pixels a unit, the 1e-2 pixel tolerance matches the 1e-4 units
    // above.
    engine::Vec2 back = cam.WorldToScreenPoint({c.world.x, c.world.y, 0});
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    engine::Ray ray = cam.ScreenPointToRay(c.screen);
    EXPECT_NEAR(ray.origin.x, c.world.x, 1e-4f);
    EXPECT_NEAR(ray.origin.y, c.world.y, 1e-4f);
    // Exact, unlike x and y: the ray must start at the camera's own depth and run straight along
    // +z.
    EXPECT_EQ(ray.origin.z, c.cameraPosition.z);
    EXPECT_EQ(ray.direction, (engine::Vec3{0, 0, 1}));
}

// The visible area of every scene is 19.2 x 10.8 units on a 16:9 screen: 100 px a unit at 1080p.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraConversion,
    ::testing::Values(
        ConversionCase{"CentreIsTheCameraPosition", {1920, 1080}, {0, 0, -10}, 5.4f, {960, 540}, {0, 0}},
        ConversionCase{"BottomLeftCorner", {1920, 1080}, {0, 0, -10}, 5.4f, {0, 0}, {-9.6f, -5.4f}},
        ConversionCase{"TopRightCorner", {1920, 1080}, {0, 0, -10}, 5.4f, {1920, 1080}, {9.6f, 5.4f}},
        ConversionCase{"SmallerScreenSameArea", {1280, 720}, {0, 0, -10}, 5.4f, {1280, 0}, {9.6f, -5.4f}},
        ConversionCase{"MovedCamera", {1920, 1080}, {7, -2, -10}, 5.4f, {1060, 540}, {8, -2}},
        ConversionCase{"WiderScreenShowsMore", {2400, 1080}, {0, 0, -10}, 5.4f, {0, 540}, {-12, 0}},
        ConversionCase{"ZoomedOut", {1920, 1080}, {0, 0, -10}, 10.8f, {1920, 1080}, {19.2f, 10.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, AnEmptyScreenSizeDoesNotDivideByZero) {
    engine::Camera cam;
    cam.screenSize = {0, 0};
    engine::Vec3 w = cam.ScreenToWorldPoint({10, 10});
    // Float division by zero gives infinity or NaN instead of stopping the test, so finiteness is
    // what shows it; which point comes back is left open.
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    EXPECT_EQ(cam.Aspect(), 1.f);
}

} // namespace
} // namespace barnlark::test
