// The frame's lists of active components (and of the sprites, labels and animators among them) are
// kept from frame to frame and collected anew whenever an object is shown, hidden, made, removed or
// moved: what is drawn is always the scene as it stands at the drawing step.
#include "EngineTestSupport.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// Shows its target in its update: the target is drawn in that same frame.
class Shower : public engine::Component {
public:
    engine::SceneObject* target = nullptr;

protected:
    void Update() override {
        if (target) target->SetActive(true);
    }
};

class RoundSprite : public engine::Sprite {};

TEST(FrameLists, WhatIsShownHiddenMadeRemovedOrMovedIsDrawnAsItStandsInThatFrame) {
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::Picture picture;
    picture.id = "square";
    picture.path = "square.svg";
    picture.size = {1, 1};
    auto withSprite = [&](const char* name) {
        engine::SceneObject* o = scene.CreateObject(name);
        o->AddComponent<engine::Sprite>()->picture = &picture;
        return o;
    };
    auto drawn = [&] { return app.engine->drawItemCount(); };

    engine::SceneObject* a = withSprite("a");
    app.Step();
    EXPECT_EQ(drawn(), 1u);
    app.Step();
    EXPECT_EQ(drawn(), 1u); // nothing changed: the same lists
    a->SetActive(false);
    app.Step();
    EXPECT_EQ(drawn(), 0u);
    a->SetActive(true);
    app.Step();
    EXPECT_EQ(drawn(), 1u);

    engine::SceneObject* b = withSprite("b");
    b->SetActive(false);
    scene.CreateObject("shower")->AddComponent<Shower>()->target = b;
    app.Step();
    EXPECT_EQ(drawn(), 2u);

    engine::SceneObject* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    a->SetParent(hidden);
    app.Step();
    EXPECT_EQ(drawn(), 1u);

    // A sprite of a class of the game's own is a sprite to lookups and to drawing.
    engine::SceneObject* c = scene.CreateObject("c");
    auto* round = c->AddComponent<RoundSprite>();
    round->picture = &picture;
    EXPECT_EQ(c->GetComponent<engine::Sprite>(), round);
    EXPECT_EQ(c->GetComponent<engine::Label>(), nullptr);
    app.Step();
    EXPECT_EQ(drawn(), 2u);
    c->Destroy();
    app.Step();
    EXPECT_EQ(drawn(), 1u);
}

// Whether an object is active is kept between changes; every change to it or to any of its parents
// shows at once, asked before and after within one frame.
TEST(FrameLists, AnObjectIsActiveAsItsParentsAreTheMomentTheyChange) {
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::SceneObject* top = scene.CreateObject("top");
    engine::SceneObject* mid = scene.CreateObject("mid", top);
    engine::SceneObject* leaf = scene.CreateObject("leaf", mid);
    engine::SceneObject* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    mid->SetParent(hidden);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetParent(top);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    top->Destroy();
    EXPECT_FALSE(leaf->ActiveInHierarchy());
}

// The drawing order follows the keys in every frame, also when only depths change between frames
// (the order of the frame before is where sorting starts).
TEST(FrameLists, TheDrawingOrderFollowsDepthsThatChangeFromFrameToFrame) {
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::Picture near, middle, far;
    for (engine::Picture* p : {&near, &middle, &far})
        p->size = {1, 1};
    engine::SceneObject* objects[3];
    engine::Picture* pictures[3] = {&near, &middle, &far};
    const char* names[3] = {"near", "middle", "far"};
    for (int i = 0; i < 3; ++i) {
        objects[i] = scene.CreateObject(names[i]);
        objects[i]->AddComponent<engine::Sprite>()->picture = pictures[i];
    }
    auto order = [&] {
        std::vector<const engine::Picture*> out;
        for (const engine::DrawItem& item : app.backend.lastItems())
            out.push_back(item.picture);
        return out;
    };
    const float depths[][3] = {{1, 2, 3}, {3, 2, 1}, {2, 3, 1}, {2, 3, 1}};
    for (const auto& z : depths) {
        for (int i = 0; i < 3; ++i)
            objects[i]->localPosition.z = z[i];
        app.Step();
        std::vector<const engine::Picture*> expected{pictures[0], pictures[1], pictures[2]};
        // Farther from the camera first.
        std::sort(expected.begin(), expected.end(), [&](const engine::Picture* a, const engine::Picture* b) {
            return z[std::find(pictures, pictures + 3, a) - pictures] >
                   z[std::find(pictures, pictures + 3, b) - pictures];
        });
        EXPECT_EQ(order(), expected);
    }
}

} // namespace
} // namespace barnlark::test
