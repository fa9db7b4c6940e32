// The camera fit: the authored area stays fully visible on any screen shape.
#include "TestApp.h"

#include "framework/CameraManager.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

TEST(CameraManager, FitsTheAreaAcrossOrTopToBottom) {
    struct Case {
        engine::Vec2 size, screen;
        float expected;
    };
    const Case cases[] = {
        {{16, 9}, {1600, 900}, 4.5f},  // same shape: exact fit
        {{16, 9}, {1600, 1200}, 6.0f}, // 4:3: full width, extra height
        {{16, 9}, {2000, 1000}, 4.5f}, // twice as wide as high: full height, extra width
        {{19.2f, 10.8f}, {1920, 1080}, 5.4f},
        {{19.2f, 10.8f}, {1080, 1920}, 17.066668f}, // upright phone: the width decides
    };
    for (const Case& c : cases) {
        TestApp app;
        app.backend.SetScreenSize(c.screen);
        engine::Scene& scene = app.EmptyScene();
        scene.camera.orthographicSize = 1;
        auto* manager = scene.CreateObject("Camera")->AddComponent<CameraManager>();
        manager->size = c.size;
        EXPECT_EQ(scene.camera.orthographicSize, 1) << "nothing changes before the scene starts";
        app.Step();
        EXPECT_NEAR(scene.camera.orthographicSize, c.expected, 1e-4f)
            << c.size.x << "x" << c.size.y << " on " << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CameraManager, ViewIsSetOnceAndNotFollowedLater) {
    TestApp app;
    app.backend.SetScreenSize({1600, 900});
    engine::Scene& scene = app.EmptyScene();
    auto* manager = scene.CreateObject("Camera")->AddComponent<CameraManager>();
    manager->size = {16, 9};
    app.Step();
    app.backend.SetScreenSize({1600, 1200});
    app.Step(3);
    EXPECT_FLOAT_EQ(scene.camera.orthographicSize, 4.5f);
}

} // namespace
} // namespace barnlark::test
