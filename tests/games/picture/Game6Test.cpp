// Game 6 in its real scene: the stage's timing, the notifier's look per stage, the icons in any order
// with the hint moving to the first one left, wrong and stray drops, the animals (the chicken's walk and
// pace, the chick's peep, the fish's splash and the frog's croak from their animations), and the whole
// picture by touch.
#include "GameScene.h"

#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "framework/MotionHelper.h"
#include "games/picture/Game6Chicken.h"
#include "games/picture/Game6Manager.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

struct Game6 : GameScene<Game6Manager> {
    HelpingHand* hand = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game6", std::nullopt));
        hand = manager->helpingHand;
        ASSERT_NE(hand, nullptr);
    }
    engine::SceneObject* Holder(int k) const { return manager->_objects->Child(static_cast<std::size_t>(k)); }
    engine::SceneObject* Icon(int k) const {
        return manager->_notifier->Child(static_cast<std::size_t>(k) + Game6Manager::kFirstIcon);
    }
    engine::Vec3 MarkerAt(int k) const { return Holder(k)->Child(1)->WorldPosition(); }
    bool NotifierUp() const { return manager->_notifier->ActiveInHierarchy(); }
    // A finger takes the icon at its centre and carries it in small steps to `to`, then lifts.
    void Carry(int k, engine::Vec3 to) { app.Drag(Icon(k)->WorldPosition(), to, 30); }
    void Place(int k) { Carry(k, MarkerAt(k)); }
    bool HandStartsOn(int k) const {
        const engine::Vec3 d = hand->gameObject().WorldPosition() - Icon(k)->WorldPosition();
        return hand->IsShown() && std::fabs(d.x - 0.28f) < 0.3f && std::fabs(d.y + 0.53f) < 0.3f;
    }
};

TEST_F(Game6, FirstPlaceHolderAtOneSecondAndTheBellAtThreeAndAHalf) {
    // The scene starts in frame 1.
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene bell").empty(); }, 10));
    EXPECT_EQ(FramesOf("play scene jump"), (std::vector<std::uint64_t>{61, 91, 121}));
    EXPECT_EQ(FramesOf("play scene bell"), (std::vector<std::uint64_t>{211}));
    EXPECT_TRUE(NotifierUp());
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Holder(k)->activeSelf());
        EXPECT_FALSE(Holder(k)->Child(0)->activeSelf()) << "the thing waits for its icon";
        EXPECT_TRUE(Holder(k)->Child(1)->activeSelf()) << "the marker shows";
        EXPECT_TRUE(Icon(k)->activeSelf());
    }
    EXPECT_FALSE(Holder(3)->activeSelf());
    EXPECT_FALSE(Icon(3)->activeSelf());
    EXPECT_EQ(manager->objectIndex(), 3);
}

TEST_F(Game6, TheNotifierIsHiddenUntilTheBell) {
    ASSERT_TRUE(StepUntil([&] { return FramesOf("play scene jump").size() == 3; }, 10));
    EXPECT_FALSE(NotifierUp());
    app.Step(59);
    EXPECT_FALSE(NotifierUp());
    app.Step(31);
    EXPECT_TRUE(NotifierUp());
}

TEST_F(Game6, IconsGoInAnyOrderAndTheHintMovesToTheFirstOneLeft) {
    ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10));
    // The hint of the third icon is the one that stays: six seconds after it popped up.
    ASSERT_TRUE(StepUntil([&] { return hand->IsShown(); }, 6));
    EXPECT_TRUE(HandStartsOn(2));
    EXPECT_EQ(manager->GetActiveIconInNotifier(), Icon(0));

    Place(1);
    EXPECT_TRUE(FramesOf("play scene springy").size() == 1);
    EXPECT_TRUE(Holder(1)->Child(0)->activeSelf()) << "the thing appears";
    EXPECT_FALSE(Holder(1)->Child(1)->activeSelf()) << "the marker goes";
    EXPECT_FALSE(Icon(1)->activeSelf());
    EXPECT_FALSE(hand->IsShown());
    EXPECT_EQ(manager->GetActiveIconInNotifier(), Icon(0));
    ASSERT_TRUE(StepUntil([&] { return hand->IsShown(); }, 7));
    EXPECT_TRUE(HandStartsOn(0));

    Place(0);
    EXPECT_EQ(manager->GetActiveIconInNotifier(), Icon(2));
    ASSERT_TRUE(StepUntil([&] { return hand->IsShown(); }, 7));
    EXPECT_TRUE(HandStartsOn(2));
    EXPECT_TRUE(manager->waiting());

    // The last icon ends the stage; in the same frame the next stage begins and the notifier goes.
    Place(2);
    EXPECT_EQ(manager->GetActiveIconInNotifier(), nullptr);
    EXPECT_FALSE(NotifierUp());
    EXPECT_TRUE(manager->waiting()) << "waiting for the next stage's icons";
}

TEST_F(Game6, AWrongMarkerSaysUhahAFilledOneAndTheGrassSayNothingAndTheIconGoesHome) {
    ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10));
    Place(0);
    struct Case {
        const char* what;
        int icon;
        engine::Vec3 to;
        std::size_t uhahs;
    };
    const Case cases[] = {
        {"onto the marker of another icon", 1, MarkerAt(2), 1},
        {"onto the place already filled", 2, MarkerAt(0), 0},
        {"into the grass", 1, {0, -4, 0}, 0},
        {"outside the window", 2, {-14, -2, 0}, 0},
    };
    std::size_t uhahs = 0;
    for (const Case& c : cases) {
        const engine::Vec3 home = Icon(c.icon)->WorldPosition();
        Carry(c.icon, c.to);
        uhahs += c.uhahs;
        EXPECT_EQ(FramesOf("play scene uhah").size(), uhahs) << c.what;
        EXPECT_EQ(FramesOf("play scene springy").size(), 1u) << c.what;
        EXPECT_LT(engine::Distance(Icon(c.icon)->WorldPosition(), home), 1e-4f) << c.what << ": back home";
        EXPECT_TRUE(Icon(c.icon)->activeSelf()) << c.what;
    }
    EXPECT_TRUE(Holder(2)->Child(1)->activeSelf()) << "the marker of the wrong drop stays";
}

TEST_F(Game6, TwoFingersPlaceTwoIconsEachOnItsOwnOutline) {
    ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10));
    const engine::Vec3 a = Icon(0)->WorldPosition(), b = Icon(1)->WorldPosition();
    const engine::Vec3 ta = MarkerAt(0), tb = MarkerAt(1);
    app.DragTwoFingers(a, ta, b, tb);
    EXPECT_EQ(FramesOf("play scene springy").size(), 2u);
    EXPECT_TRUE(FramesOf("play scene uhah").empty());
    EXPECT_TRUE(Holder(0)->Child(0)->activeSelf());
    EXPECT_TRUE(Holder(1)->Child(0)->activeSelf());
    EXPECT_FALSE(Icon(0)->activeSelf());
    EXPECT_FALSE(Icon(1)->activeSelf());
}

TEST_F(Game6, TheWholePictureByTouchWithTheLeftNotifierInStagesFourAndFive) {
    std::vector<bool> left;
    for (int stage = 0; stage < Game6Manager::kStageCount; ++stage) {
        ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10)) << "stage " << stage;
        EXPECT_EQ(manager->objectIndex(), 3 * (stage + 1));
        const bool leftShown = manager->_notifier->Child(0)->activeSelf();
        EXPECT_NE(leftShown, manager->_notifier->Child(1)->activeSelf()) << "one look at a time";
        left.push_back(leftShown);
        // Last, first, middle: any order will do.
        for (int k : {2, 0, 1})
            Place(3 * stage + k);
        EXPECT_FALSE(NotifierUp()) << "stage " << stage << " is over";
    }
    EXPECT_EQ(left, (std::vector<bool>{false, false, false, true, true, false, false, false}));
    EXPECT_EQ(FramesOf("play scene springy").size(), 24u);
    EXPECT_EQ(FramesOf("play scene bell").size(), 8u);
    EXPECT_TRUE(FramesOf("play scene uhah").empty());
    for (int k = 0; k < 24; ++k) {
        EXPECT_TRUE(Holder(k)->Child(0)->activeSelf()) << k;
        EXPECT_FALSE(Holder(k)->Child(1)->activeSelf()) << k;
    }
    // Applause as the last icon goes in, the balloons three seconds later.
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene applause").empty(); }, 2));
    const std::uint64_t applause = FramesOf("play scene applause")[0];
    EXPECT_FALSE(NotifierUp());
    auto balloonsUp = [&] {
        for (engine::SceneObject* b : manager->_balloonSpawner->balloonPool())
            if (b->activeSelf()) return true;
        return false;
    };
    ASSERT_TRUE(StepUntil(balloonsUp, 5));
    EXPECT_EQ(frame() - applause, 180u);
    ASSERT_TRUE(StepUntil([&] { return app.scene().name() == "Loading"; }, 60));
}

TEST_F(Game6, TheAnimalsLiveFromTheirAnimations) {
    // Play until the fourth stage's things are in: by then the fish has appeared in stage 3.
    for (int stage = 0; stage < 4; ++stage) {
        ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10));
        for (int k = 0; k < 3; ++k)
            Place(3 * stage + k);
    }
    app.StepSeconds(8);
    EXPECT_EQ(FramesOf("play scene chicken-clucking").size(), 1u) << "the hen clucks as she appears";
    EXPECT_GE(FramesOf("play scene splash").size(), 2u) << "the fish splashes, again and again";
    EXPECT_TRUE(FramesOf("play scene frog").empty()) << "no frog yet";
    // The fifth stage brings the chick, who peeps once and sits in white.
    ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10));
    Place(13);
    app.Step(2);
    EXPECT_EQ(FramesOf("play scene chick -").size(), 1u);
    EXPECT_EQ(Holder(13)->Child(0)->GetComponent<engine::Animator>()->GetInteger("chickIdle"), 7);
    for (int k : {12, 14})
        Place(k);
    ASSERT_TRUE(StepUntil([&] { return NotifierUp(); }, 10));
    Place(15); // the frog
    app.StepSeconds(7);
    EXPECT_EQ(FramesOf("play scene frog").size(), 2u)
        << "one croak a second after it appears, then every six";
}

// The chicken on her own: from x 3 she walks off to the left in four seconds, then paces to the right
// and back, ten seconds each way, mirrored while she walks right; she turns beyond the widest view.
TEST(Game6ChickenWalk, WalksOffLeftThenPacesMirroredWhenWalkingRight) {
    constexpr float kTurn = Game6Chicken::kWalkX;
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::SceneObject* hen = scene.CreateObject("Hen");
    hen->SetActive(false);
    hen->localPosition = {3, -1, 0};
    hen->AddComponent<MotionHelper>();
    hen->AddComponent<Game6Chicken>();
    hen->SetActive(true);
    app.Step(); // she starts in this frame
    // Where she is t seconds after the start: four seconds to -kTurn, then legs of ten seconds.
    auto at = [&](float t) {
        if (t < 4) return 3 + (-kTurn - 3) * t / 4;
        const float leg = std::fmod(t - 4, 20);
        return leg < 10 ? -kTurn + 2 * kTurn * leg / 10 : kTurn - 2 * kTurn * (leg - 10) / 10;
    };
    struct Check {
        float seconds;
        float scaleX;
    };
    // Each move ends a frame after its last step, so the checks sit clear of the turns.
    const Check checks[] = {{2, 1},     {3.9f, 1},  {6.1f, -1}, {9.1f, -1}, {13.9f, -1},
                            {14.3f, 1}, {19.2f, 1}, {23.9f, 1}, {24.5f, -1}};
    float t = 0;
    for (const Check& c : checks) {
        app.StepSeconds(c.seconds - t);
        t = c.seconds;
        EXPECT_NEAR(hen->WorldPosition().x, at(c.seconds), 0.3f) << "at " << c.seconds << " s";
        EXPECT_FLOAT_EQ(hen->WorldPosition().y, -1) << "at " << c.seconds << " s";
        EXPECT_FLOAT_EQ(hen->localScale.x, c.scaleX) << "at " << c.seconds << " s";
    }
}

} // namespace
} // namespace barnlark::test
