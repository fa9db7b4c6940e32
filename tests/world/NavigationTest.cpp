// Dragging the landscape: the glide after the finger, the bounds, and where a drag may start.
#include "TestApp.h"

#include "framework/MotionHelper.h"
#include "world/Navigation.h"

#include "engine/Physics.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

struct NavigationFixture : ::testing::Test {
    TestApp app;
    engine::SceneObject* land = nullptr;
    Navigation* navigation = nullptr;

    // A landscape object at the origin whose collider covers x -6..6, y -3..3, free to move within
    // x -4..4 and y -2..2.
    void SetUp() override { Build(0.25f); }

    void Build(float moveTime, float acceleration = 1) {
        engine::Scene& scene = app.EmptyScene();
        land = scene.CreateObject("Landscape");
        land->SetActive(false);
        land->AddComponent<engine::BoxCollider>()->size = {12, 6};
        land->AddComponent<MotionHelper>();
        navigation = land->AddComponent<Navigation>();
        navigation->moveTime = moveTime;
        navigation->acceleration = acceleration;
        navigation->leftXBound = -4;
        navigation->rightXBound = 4;
        navigation->lowerYBound = -2;
        navigation->upperYBound = 2;
        land->SetActive(true);
        app.Step();
    }
    engine::Vec3 At() const { return land->WorldPosition(); }
    void PointerTo(float x, float y) {
        engine::InputEvent e{engine::InputEvent::Kind::PointerMove};
        e.position = app.engine->mainCamera().WorldToScreenPoint({x, y, 0});
        app.engine->input().Queue(e);
    }
};

TEST_F(NavigationFixture, FollowsTheFingerWithAGlideThatArrivesAfterMoveTime) {
    app.TouchBegan(1, 1);
    app.Step();
    app.TouchMoved(3, 0.5f);
    app.Step();
    engine::Vec3 first = At();
    EXPECT_GT(first.x, 0.f);
    EXPECT_LT(first.x, 2.f) << "the landscape glides, it does not jump";
    app.StepSeconds(0.25f);
    EXPECT_NEAR(At().x, 2, 1e-4f);
    EXPECT_NEAR(At().y, -0.5f, 1e-4f);
    app.StepSeconds(0.5f); // the finger rests: no further movement
    EXPECT_NEAR(At().x, 2, 1e-4f);
}

// A palm resting on the meadow and a finger that drags: the landscape follows the last finger to come
// down on it, never the two at once, and a finger that no longer steers does not take over again.
TEST_F(NavigationFixture, FollowsTheLastFingerToComeDownOnItOnly) {
    app.TouchBegan(-5, -2, 0); // the palm
    app.Step();
    app.TouchBegan(0, 0, 1);
    app.Step();
    for (int k = 1; k <= 10; ++k) {
        app.TouchMoved(0.2f * static_cast<float>(k), 0, 1);
        app.TouchMoved(-5, -2 + 0.1f * static_cast<float>(k), 0); // the palm shifts a little
        app.Step();
    }
    app.StepSeconds(0.5f);
    EXPECT_NEAR(At().x, 2, 1e-4f) << "the finger's way";
    EXPECT_NEAR(At().y, 0, 1e-4f) << "not the palm's";
    app.TouchEnded(2, 0, 1);
    app.Step();
    for (int k = 1; k <= 10; ++k) {
        app.TouchMoved(-5 - 0.2f * static_cast<float>(k), -1, 0);
        app.Step();
    }
    app.StepSeconds(0.5f);
    EXPECT_NEAR(At().x, 2, 1e-4f) << "the palm does not take over when the finger lifts";
}

TEST_F(NavigationFixture, EachMoveRestartsTheGlideFromWhereTheLandscapeIs) {
    app.TouchBegan(0, 0);
    app.Step();
    app.TouchMoved(2, 0);
    app.Step(3);
    float midway = At().x;
    ASSERT_GT(midway, 0.f);
    ASSERT_LT(midway, 2.f);
    app.TouchMoved(-1, 0); // turns back before arriving
    app.Step();
    EXPECT_LT(At().x, midway);
    app.StepSeconds(0.3f);
    EXPECT_NEAR(At().x, -1, 1e-4f);
}

TEST_F(NavigationFixture, BoundStopsOneAxisWhileTheOtherFollows) {
    struct Case {
        engine::Vec2 to, expected;
    };
    const Case cases[] = {
        {{9, 1}, {4, 1}},           // past the right bound
        {{-7, -1.5f}, {-4, -1.5f}}, // past the left bound
        {{2, 4.5f}, {2, 2}},        // past the upper bound
        {{-1, -4.5f}, {-1, -2}},    // past the lower bound
        {{7, 4.5f}, {4, 2}},        // a corner
    };
    for (const Case& c : cases) {
        SetUp();
        app.TouchBegan(0, 0);
        app.Step();
        // Small steps, so that the finger stays over the landscape's collider as it moves.
        for (int i = 1; i <= 30; ++i) {
            app.TouchMoved(c.to.x * i / 30, c.to.y * i / 30);
            app.Step();
        }
        app.StepSeconds(0.5f);
        EXPECT_NEAR(At().x, c.expected.x, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(At().y, c.expected.y, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_FLOAT_EQ(At().z, 0);
        app.TouchEnded(c.to.x, c.to.y);
        app.Step();
    }
}

TEST_F(NavigationFixture, CapBoundsTestsTheLowerBoundFirst) {
    EXPECT_EQ(navigation->CapBounds({1, 1, 7}), (engine::Vec3{1, 1, 0}));
    navigation->leftXBound = 3; // crossed bounds: the lower one wins
    navigation->rightXBound = -3;
    navigation->lowerYBound = 1;
    navigation->upperYBound = -1;
    EXPECT_EQ(navigation->CapBounds({0, 0, 0}), (engine::Vec3{3, 1, 0}));
    EXPECT_EQ(navigation->CapBounds({5, 5, 0}), (engine::Vec3{-3, -1, 0}));
}

TEST_F(NavigationFixture, DragThatStartsOutsideTheColliderDoesNotMove) {
    app.TouchBegan(7, 4);
    app.Step();
    app.TouchMoved(8, 4.5f);
    app.Step();
    app.TouchMoved(9, 5);
    app.StepSeconds(0.5f);
    EXPECT_EQ(At(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(navigation->isGliding());
}

TEST_F(NavigationFixture, FingerThatLandsOnAButtonAndSlidesOntoTheLandscapeDoesNotSteer) {
    // A button above the landscape takes the touch where it lands.
    engine::SceneObject* button = app.scene().CreateObject("Button");
    button->localPosition = {-5, 2, 0};
    button->AddComponent<engine::Sprite>()->order = 5;
    button->AddComponent<engine::BoxCollider>()->size = {1.5f, 1.5f};
    app.Step();
    app.TouchBegan(-5, 2);
    app.Step();
    for (int i = 1; i <= 10; ++i) {
        app.TouchMoved(-5 + 0.4f * i, 2 - 0.2f * i); // off the button and over the grass
        app.Step();
    }
    app.StepSeconds(0.5f);
    EXPECT_EQ(At(), (engine::Vec3{0, 0, 0}));
    // The next finger that lands on the landscape steers it again.
    app.TouchEnded(-1, 0);
    app.Step();
    app.TouchBegan(0, 0);
    app.Step();
    app.TouchMoved(1, 0);
    app.StepSeconds(0.5f);
    EXPECT_NEAR(At().x, 1, 1e-4);
}

TEST_F(NavigationFixture, NewTouchGrabsAtTheNewPointWithoutAJump) {
    app.TouchBegan(0, 0);
    app.Step();
    app.TouchMoved(2, 1);
    app.Step();
    app.TouchEnded(2, 1);
    app.StepSeconds(0.5f); // the last glide finishes after the finger is gone
    ASSERT_NEAR(At().x, 2, 1e-4f);
    ASSERT_NEAR(At().y, 1, 1e-4f);
    app.TouchBegan(-3, -1);
    app.Step();
    app.TouchMoved(-3.5f, -1);
    app.StepSeconds(0.5f);
    EXPECT_NEAR(At().x, 1.5f, 1e-4f);
    EXPECT_NEAR(At().y, 1, 1e-4f);
}

TEST_F(NavigationFixture, PointerDragFollowsUntilReleaseEvenOffTheCollider) {
    app.Press(1, 1);
    app.Step();
    EXPECT_TRUE(navigation->mouseDrag);
    EXPECT_FLOAT_EQ(navigation->distance, 10);
    PointerTo(2.5f, 0);
    app.Step();
    // While the button is held every frame starts a new glide from where the landscape is, so each
    // frame covers dt / moveTime of what is left.
    EXPECT_NEAR(At().x, 1.5f * app.dt() / 0.25f, 1e-5f);
    app.StepSeconds(2);
    EXPECT_NEAR(At().x, 1.5f, 1e-3f);
    EXPECT_NEAR(At().y, -1, 1e-3f);
    PointerTo(20, 0); // far off the landscape: still steering, up to the bound
    app.StepSeconds(2);
    EXPECT_NEAR(At().x, 4, 1e-3f);
    app.Release(20, 0);
    app.Step();
    EXPECT_FALSE(navigation->mouseDrag);
    float released = At().x;
    PointerTo(0, 0);
    app.StepSeconds(0.5f);
    EXPECT_NEAR(At().x, released, 1e-3f) << "only the glide under way may finish";
}

TEST_F(NavigationFixture, TouchAndPointerInOneFrameBothSteerAndTheLastGlideGoesOn) {
    app.TouchBegan(1, 1);
    app.Press(1, 1);
    app.Step();
    app.TouchMoved(2, 1);
    PointerTo(2, 1);
    app.Step();
    // Each glide makes its first update when it starts: the touch's glide moves one share, then the
    // pointer's replaces it and moves one share of what is left.
    const float share = app.dt() / 0.25f;
    EXPECT_NEAR(At().x, share + (1 - share) * share, 1e-5f);
    app.StepSeconds(2);
    EXPECT_NEAR(At().x, 1, 1e-3f);
    EXPECT_NEAR(At().y, 0, 1e-3f);
}

TEST_F(NavigationFixture, ZeroMoveTimeDoesNotMove) {
    Build(0);
    app.TouchBegan(0, 0);
    app.Step();
    app.TouchMoved(2, 1);
    app.Step(10);
    EXPECT_EQ(At(), (engine::Vec3{0, 0, 0}));
}

TEST_F(NavigationFixture, AccelerationEasesTheGlide) {
    Build(0.5f, 2);
    app.TouchBegan(0, 0);
    app.Step();
    app.TouchMoved(2, 0);
    app.Step();
    app.StepSeconds(0.25f - app.dt()); // half of the glide: a quarter of the way with exponent 2
    EXPECT_NEAR(At().x, 0.5f, 0.02f);
    app.StepSeconds(0.5f);
    EXPECT_NEAR(At().x, 2, 1e-4f);
}

} // namespace
} // namespace barnlark::test
