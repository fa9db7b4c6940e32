// Game 7's small parts on their own, built in code: the scrolling layers and their wrap, the sensor at
// the hen's beak, and the chicks' drift in the sky box.
#include "TestApp.h"

#include "framework/MotionHelper.h"
#include "games/orchard/ChickManager.h"
#include "games/orchard/CustomCollider.h"
#include "games/orchard/ParallaxLayer.h"
#include "games/orchard/ParallaxRunner.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barnlark::test {
namespace {

// A frame time that adds up exactly, so the frame of each wrap is known without rounding.
constexpr float kStep = 1.f / 64;

// --- The running background -----------------------------------------------------------------------

struct Runner : ::testing::Test {
    TestApp app;
    ParallaxRunner* runner = nullptr;
    std::vector<int> resets; // layer index of every OnReset, in order
    std::vector<std::uint64_t> resetFrames;

    // One layer per entry: (frames, speed).
    void Build(std::vector<std::pair<int, float>> layers, float multiplier = 1, bool pause = false) {
        engine::Scene& scene = app.EmptyScene();
        engine::SceneObject* root = scene.CreateObject("Runner");
        root->localPosition = {-3, 0, 0}; // the runner's own place does not move its layers
        for (auto [frames, speed] : layers) {
            engine::SceneObject* layer = scene.CreateObject("Layer", root);
            layer->localPosition = {3, 0, 0};
            layer->AddComponent<ParallaxLayer>()->speed = speed;
            for (int k = 0; k < frames; ++k)
                scene.CreateObject("Frame", layer)->localPosition = {19.2f * static_cast<float>(k), 0, 0};
        }
        auto r = std::make_unique<ParallaxRunner>();
        r->_speedMultiplier = multiplier;
        r->_pause = pause;
        runner = r.get();
        root->Attach(std::move(r));
        runner->OnReset.Subscribe([this](int i) {
            resets.push_back(i);
            resetFrames.push_back(app.engine->time().frame);
        });
    }
    float X(std::size_t layer) const { return runner->layers()[layer]._layer->WorldPosition().x; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            app.engine->Step(kStep);
    }
};

TEST_F(Runner, EachLayerRunsItsFramesButTheLastAndJumpsBackExactlyToZero) {
    // Three frames at 2 units a second and two frames at 1 both wrap after 19.2 seconds; four frames at
    // 2 after 28.8.
    Build({{3, 2}, {2, 1}, {4, 2}});
    ASSERT_EQ(runner->layers().size(), 3u);
    EXPECT_FLOAT_EQ(runner->layers()[0]._width, 38.4f);
    EXPECT_FLOAT_EQ(runner->layers()[1]._width, 19.2f);
    EXPECT_FLOAT_EQ(runner->layers()[2]._width, 57.6f);
    Step(1); // frame 1: the first move, in the frame in which the scene starts
    EXPECT_FLOAT_EQ(X(0), -2 * kStep);
    EXPECT_FLOAT_EQ(X(1), -kStep);
    Step(1227); // frame 1228: 38.375, not yet past 38.4
    EXPECT_FLOAT_EQ(X(0), -38.375f);
    EXPECT_TRUE(resets.empty());
    Step(1); // frame 1229 would be -38.40625: the overshoot is dropped
    EXPECT_EQ(X(0), 0.f);
    EXPECT_EQ(X(1), 0.f);
    EXPECT_FLOAT_EQ(X(2), -1229 * 2 * kStep);
    EXPECT_EQ(resets, (std::vector<int>{0, 1})) << "in layer order";
    EXPECT_EQ(resetFrames, (std::vector<std::uint64_t>{1229, 1229}));
    Step(1);
    EXPECT_FLOAT_EQ(X(0), -2 * kStep) << "it runs on from 0";
    Step(613); // frame 1843: 57.59375 for the third layer; 1844 would pass 57.6
    EXPECT_EQ(resets.size(), 2u);
    Step(1);
    EXPECT_EQ(resets, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(X(2), 0.f);
    EXPECT_EQ(runner->layers()[0]._layer->WorldPosition().y, 0.f) << "a layer's y stays 0";
}

TEST_F(Runner, PausedNothingMovesAndNothingWraps) {
    Build({{3, 2}, {1, 1}}, 1, true);
    Step(200);
    EXPECT_EQ(X(0), 0.f);
    EXPECT_EQ(X(1), 0.f);
    EXPECT_TRUE(resets.empty()) << "not even the single-frame layer, which wraps whenever it runs";
    runner->_pause = false;
    Step(3);
    EXPECT_FLOAT_EQ(X(0), -6 * kStep);
    EXPECT_EQ(resets, (std::vector<int>{1, 1, 1})) << "one frame and no width: reset in every running frame";
}

TEST_F(Runner, TheMultiplierScalesEveryLayer) {
    for (float multiplier : {0.5f, 2.f}) {
        resets.clear();
        Build({{3, 2}, {4, 0.75f}}, multiplier);
        Step(64);
        EXPECT_FLOAT_EQ(X(0), -2 * multiplier) << multiplier;
        EXPECT_FLOAT_EQ(X(1), -0.75f * multiplier) << multiplier;
    }
}

// --- The sensor at the beak -----------------------------------------------------------------------

TEST(CustomCollider, ReportsEachEntryOnceWithTheObjectThatEntered) {
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::SceneObject* hen = scene.CreateObject("Hen");
    auto* area = hen->AddComponent<engine::BoxCollider>();
    area->size = {1, 1};
    area->isTrigger = true;
    auto* sensor = hen->AddComponent<CustomCollider>();
    std::vector<engine::SceneObject*> entered;
    sensor->OnCollision.Subscribe([&](engine::SceneObject& o) { entered.push_back(&o); });

    auto apple = [&](const char* name, float x) {
        engine::SceneObject* a = scene.CreateObject(name);
        a->localPosition = {x, 0, 0};
        a->AddComponent<engine::CircleCollider>()->radius = 0.3f;
        return a;
    };
    engine::SceneObject* first = apple("First", 3);
    engine::SceneObject* second = apple("Second", 5);
    app.Step(2);
    EXPECT_TRUE(entered.empty());
    first->localPosition.x = 0.6f; // its edge is inside the area
    app.Step(5);
    EXPECT_EQ(entered, (std::vector<engine::SceneObject*>{first})) << "staying inside is not reported again";
    second->localPosition.x = -0.2f;
    app.Step();
    EXPECT_EQ(entered, (std::vector<engine::SceneObject*>{first, second}))
        << "the second one while the first stays";
    first->localPosition.x = 3;
    app.Step();
    first->localPosition.x = 0;
    app.Step();
    EXPECT_EQ(entered.size(), 3u) << "a new entry after leaving";
    EXPECT_EQ(entered.back(), first);
    first->GetComponent<engine::CircleCollider>()->enabled = false;
    app.Step();
    first->GetComponent<engine::CircleCollider>()->enabled = true;
    app.Step();
    EXPECT_EQ(entered.size(), 4u) << "a collider switched off and on again enters anew";
}

// --- The chicks in the sky ------------------------------------------------------------------------

TEST(ChickManager, ADriftingChickSlidesAlongTheEdgeOfItsBox) {
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::SceneObject* container = scene.CreateObject("Chicks");
    for (int i = 0; i < ChickManager::kChickCount; ++i)
        scene.CreateObject("Chick", container);
    engine::SceneObject* managerObject = scene.CreateObject("Manager");
    managerObject->AddComponent<MotionHelper>();
    auto m = std::make_unique<ChickManager>();
    m->_chicksContainer = container;
    ChickManager* manager = m.get();
    managerObject->Attach(std::move(m));
    for (engine::SceneObject* chick : container->children())
        EXPECT_FALSE(chick->activeSelf()) << "hidden until its egg hatches";

    engine::SceneObject* chick = container->Child(4);
    manager->StartSequence(manager->ActivateChick(4, {-7.5f, -2.5f, 0}));
    EXPECT_TRUE(chick->activeSelf());
    EXPECT_EQ(chick->WorldPosition(), (engine::Vec3{-7.5f, -2.5f, 0}));
    app.Step();
    EXPECT_TRUE(manager->IsFlying(4));
    EXPECT_FALSE(manager->IsFlying(3));
    app.Step(179);
    EXPECT_NEAR(chick->WorldPosition().x, -5, 1e-4) << "three seconds to the middle of the box";
    EXPECT_NEAR(chick->WorldPosition().y, 1.25f, 1e-4);
    // However the directions turn, the chick never leaves the box, and at an edge only the coordinate
    // that would cross it is held.
    bool touchedEdge = false;
    for (int i = 0; i < 60 * 60; ++i) {
        const engine::Vec3 before = chick->WorldPosition();
        app.Step();
        const engine::Vec3 p = chick->WorldPosition();
        ASSERT_GE(p.x, ChickManager::_minX);
        ASSERT_LE(p.x, ChickManager::_maxX);
        ASSERT_GE(p.y, ChickManager::_minY);
        ASSERT_LE(p.y, ChickManager::_maxY);
        EXPECT_LE(engine::Distance(before, p), 0.5f / 60 + 1e-4f) << "half a unit a second";
        if (p.x == ChickManager::_minX || p.x == ChickManager::_maxX) {
            touchedEdge = true;
            const engine::Vec3 d = manager->randomDestinations()[4];
            if (d.y != before.y) {
                EXPECT_NE(p.y, before.y) << "slides along the side";
            }
        }
    }
    EXPECT_TRUE(touchedEdge) << "a minute of drifting should reach a side of the box";

    manager->FlyAway();
    EXPECT_FALSE(manager->IsFlying(4));
    app.StepSeconds(6.1f);
    for (engine::SceneObject* c : container->children())
        EXPECT_FLOAT_EQ(c->WorldPosition().y, 8) << "every chick flies up, hatched or not";
}

} // namespace
} // namespace barnlark::test
