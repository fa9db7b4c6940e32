// The frame's lists of active components (and of the sprites, labels and animators among them) are
// kept from frame to frame and collected anew whenever an object is shown, hidden, made, removed or
// moved: what is drawn is always the scene as it stands at the drawing step.
#include "EngineTestSupport.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace barnlark::test
