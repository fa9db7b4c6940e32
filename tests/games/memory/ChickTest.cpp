// The memory game's chick on its own, copied from its real template into an empty scene: what each
// state shows, the picture and sorting order it carries, and which touches ask to open its wings.
#include "TestApp.h"

#include "games/memory/Chick.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace barnlark::test {
namespace {

using States = Chick::States;

struct ChickFixture : ::testing::Test {
    TestApp app;
    Chick* chick = nullptr;
    engine::Animator* animator = nullptr;
    int requests = 0;

    void SetUp() override {
        engine::Scene& scene = app.EmptyScene();
        engine::SceneObject* o = scene.Instantiate(app.content->GetTemplate("memory/Chick"));
        ASSERT_NE(o, nullptr);
        chick = o->GetComponent<Chick>();
        animator = o->GetComponent<engine::Animator>();
        ASSERT_NE(chick, nullptr);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(chick->iconSprite(), nullptr) << "child 0 carries the picture";
        chick->OnOpenWingsRequest.Subscribe([this](Chick* c) {
            EXPECT_EQ(c, chick);
            ++requests;
        });
    }
    const std::string& Pose() const { return animator->CurrentStateName(); }
};

struct StateCase {
    int state;
    bool falling, wingsOpen, flying, pictureShown;
    int colorParameter; // with the chick's colour 3 (green)
    const char* pose;
};

TEST_F(ChickFixture, EachStateSetsTheControllerAndShowsThePictureOnlyWithOpenWings) {
    const StateCase cases[] = {
        {0, true, false, false, false, 3, "fall_green"},    // Falling
        {1, false, false, false, false, 3, "sit_green"},    // WingsClosed
        {2, false, true, false, true, 3, "open_green"},     // WingsOpen
        {3, false, false, true, false, 3, "fly_green"},     // Flying
        {4, false, false, false, false, -1, "sit_neutral"}, // Default: the neutral look
        {9, false, false, false, false, -1, "sit_neutral"}, // a value outside the list counts as Default
    };
    chick->SetColorIndex(3);
    // Every state after every other one, so nothing left over from the state before counts.
    for (const StateCase& before : cases)
        for (const StateCase& c : cases) {
            chick->SetState(static_cast<States>(before.state));
            chick->SetState(static_cast<States>(c.state));
            const std::string what = std::to_string(before.state) + " then " + std::to_string(c.state);
            EXPECT_EQ(static_cast<int>(chick->GetState()), c.state) << what;
            EXPECT_EQ(animator->GetBool("falling"), c.falling) << what;
            EXPECT_EQ(animator->GetBool("wingsopen"), c.wingsOpen) << what;
            EXPECT_EQ(animator->GetBool("flying"), c.flying) << what;
            EXPECT_EQ(animator->GetInteger("colorIndex"), c.colorParameter) << what;
            EXPECT_EQ(chick->iconSprite()->enabled, c.pictureShown) << what;
            EXPECT_EQ(Pose(), c.pose) << what;
            EXPECT_EQ(chick->colorIndex(), 3) << what << ": the field keeps the level's colour";
        }
}

TEST_F(ChickFixture, ANewColourShowsFromTheNextStateOn) {
    chick->SetColorIndex(4);
    chick->SetState(States::WingsClosed);
    EXPECT_EQ(Pose(), "sit_blue");
    chick->SetColorIndex(8);
    EXPECT_EQ(Pose(), "sit_blue") << "not before the next SetState";
    chick->SetState(States::WingsOpen);
    EXPECT_EQ(Pose(), "open_black");
}

TEST_F(ChickFixture, CarriesItsPictureAndGivesBothSpritesTheSortingOrder) {
    const engine::Picture* pig = &app.content->GetPicture("memory/icon_pig");
    chick->SetIcon(pig, 7);
    EXPECT_EQ(chick->GetIconIndex(), 7);
    EXPECT_EQ(chick->iconSprite()->picture, pig);
    chick->SetSortingOrder(2);
    EXPECT_EQ(chick->gameObject().GetComponent<engine::Sprite>()->order, 2);
    EXPECT_EQ(chick->iconSprite()->order, 2);
    // Drawn in front of its own chick, with the same layer and order.
    EXPECT_EQ(chick->iconSprite()->layer, chick->gameObject().GetComponent<engine::Sprite>()->layer);
    EXPECT_LT(chick->iconSprite()->gameObject().WorldPosition().z, chick->gameObject().WorldPosition().z);
}

TEST_F(ChickFixture, AsksToOpenOnlyForATouchThatBeginsOnItOrAPressOnIt) {
    chick->gameObject().SetWorldPosition({2, -1, 0});
    app.Step();
    // A touch beside it, then one that began beside it and slides onto it.
    app.TouchBegan(4.5f, -1);
    app.Step();
    app.TouchMoved(2, -1);
    app.Step();
    app.TouchEnded(2, -1);
    app.Step();
    EXPECT_EQ(requests, 0);
    // A touch that begins on it asks once, also while the finger stays down.
    app.TouchBegan(2.3f, -0.6f);
    app.Step();
    EXPECT_EQ(requests, 1);
    app.Step(5);
    EXPECT_EQ(requests, 1);
    app.TouchEnded(2.3f, -0.6f);
    app.Step();
    // A mouse press on it asks too, and a press beside it does not.
    app.Press(1.5f, -1.5f);
    app.Step();
    EXPECT_EQ(requests, 2);
    app.Release(1.5f, -1.5f);
    app.Step();
    app.Press(-3, 3);
    app.Step();
    app.Release(-3, 3);
    app.Step();
    EXPECT_EQ(requests, 2);
    // A phone reports a tap both ways: two requests, which the game tells apart by the state.
    app.TouchBegan(2, -1);
    app.Press(2, -1);
    app.Step();
    EXPECT_EQ(requests, 4);
}

TEST_F(ChickFixture, ItsTouchAreaIsBigEnoughForASmallFinger) {
    chick->gameObject().SetWorldPosition({0, 0, 0});
    app.Step();
    // 0.6 units from the middle on each side still counts, up and down even more.
    for (auto [x, y] : {std::pair{-0.6f, 0.f}, {0.6f, 0.f}, {0.f, 0.75f}, {0.f, -0.75f}}) {
        EXPECT_TRUE(chick->IsOwnColliderAt({x, y, 0})) << x << " " << y;
    }
    EXPECT_FALSE(chick->IsOwnColliderAt({1.2f, 0, 0})) << "but not a neighbour's place";
}

} // namespace
} // namespace barnlark::test
