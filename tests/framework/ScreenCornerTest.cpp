// An object kept in a corner of the visible area: the same distance from the corner on every screen
// shape, and after the screen changes size.
#include "TestApp.h"

#include "framework/CameraManager.h"
#include "framework/ScreenCorner.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

TEST(ScreenCorner, StaysAtItsInsetFromTheCornerOnEveryScreenShape) {
    struct Case {
        engine::Vec2 screen;
        float halfWidth, halfHeight; // of the view fitted around 19.2 × 10.8
    };
    const Case cases[] = {
        {{1920, 1080}, 9.6f, 5.4f},
        {{1024, 768}, 9.6f, 7.2f},
        {{2400, 1080}, 12.f, 5.4f},
        {{2640, 1080}, 13.2f, 5.4f},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.EmptyScene();
        app.backend.SetScreenSize(c.screen);
        app.scene().CreateObject("Camera")->AddComponent<CameraManager>();
        engine::SceneObject* exit = app.scene().CreateObject("Exit");
        exit->localPosition = {0, 0, 2};
        auto* corner = exit->AddComponent<ScreenCorner>();
        corner->corner = {-1, 1};
        corner->inset = {0.9f, 0.9f};
        engine::SceneObject* other = app.scene().CreateObject("Other");
        auto* bottomRight = other->AddComponent<ScreenCorner>();
        bottomRight->corner = {1, -1};
        bottomRight->inset = {1, 0.5f};
        app.Step();
        EXPECT_NEAR(exit->WorldPosition().x, -c.halfWidth + 0.9f, 1e-4) << c.screen.x;
        EXPECT_NEAR(exit->WorldPosition().y, c.halfHeight - 0.9f, 1e-4) << c.screen.x;
        EXPECT_FLOAT_EQ(exit->WorldPosition().z, 2) << "the depth is the author's";
        EXPECT_NEAR(other->WorldPosition().x, c.halfWidth - 1, 1e-4) << c.screen.x;
        EXPECT_NEAR(other->WorldPosition().y, -c.halfHeight + 0.5f, 1e-4) << c.screen.x;
    }
}

TEST(ScreenCorner, FollowsAChangeOfScreenSizeInTheNextFrame) {
    TestApp app;
    app.EmptyScene();
    engine::SceneObject* exit = app.scene().CreateObject("Exit");
    exit->AddComponent<ScreenCorner>();
    app.Step();
    const float before = exit->WorldPosition().x;
    // The window grows wider at the same height: the left edge moves out.
    app.backend.SetScreenSize({2400, 1080});
    app.Step();
    EXPECT_LT(exit->WorldPosition().x, before - 1);
}

} // namespace
} // namespace barnlark::test
