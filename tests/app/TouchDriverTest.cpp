#include "framework/autoplay/TouchDriver.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace barnlark::app {
namespace {

// A drag that bends keeps an even pace over both legs: with legs of equal length the finger and the
// pointer pass the bend at half time, and the drag lets go at its end.
TEST(TouchDriver, ABendingDragPassesItsBendAtAnEvenPaceAndLetsGoAtTheEnd) {
    test::TestApp app;
    app.EmptyScene();
    TouchDriver fingers;
    fingers.Drag({0, 0}, {0, -2}, {2, -2}, 1);
    const float dt = 1.f / 60.f;
    std::vector<engine::Vec3> finger, pointer;
    bool ended = false;
    for (int frame = 0; frame < 70 && !ended; ++frame) {
        fingers.Feed(*app.engine, dt);
        app.engine->Step(dt);
        const engine::Input& input = app.engine->input();
        ASSERT_EQ(input.touchCount(), 1) << "frame " << frame;
        const engine::Camera& camera = app.engine->mainCamera();
        finger.push_back(camera.ScreenToWorldPoint(input.GetTouch(0).position));
        pointer.push_back(camera.ScreenToWorldPoint(input.mousePosition()));
        ended = input.GetTouch(0).phase == engine::TouchPhase::Ended;
    }
    ASSERT_TRUE(ended);
    const struct {
        int frame;
        float x, y;
    } expected[] = {{0, 0, 0}, {15, 0, -1}, {30, 0, -2}, {45, 1, -2}, {60, 2, -2}};
    for (const auto& e : expected) {
        ASSERT_LT(static_cast<std::size_t>(e.frame), finger.size());
        EXPECT_NEAR(finger[static_cast<std::size_t>(e.frame)].x, e.x, 2e-3f) << "frame " << e.frame;
        EXPECT_NEAR(finger[static_cast<std::size_t>(e.frame)].y, e.y, 2e-3f) << "frame " << e.frame;
        EXPECT_NEAR(pointer[static_cast<std::size_t>(e.frame)].x, e.x, 2e-3f) << "frame " << e.frame;
        EXPECT_NEAR(pointer[static_cast<std::size_t>(e.frame)].y, e.y, 2e-3f) << "frame " << e.frame;
    }
    EXPECT_NEAR(finger.back().x, 2, 2e-3f);
    EXPECT_NEAR(finger.back().y, -2, 2e-3f);
}

} // namespace
} // namespace barnlark::app
