// Game 1 in its real scene: the colours drawn for a visit, the nest of each colour, the hens that
// wait for the child, the hint hand's rhythm, and one whole level played by touch.
#include "GameScene.h"

#include "framework/BalloonSpawner.h"
#include "games/eggs/Egg.h"
#include "games/eggs/GameManager.h"
#include "games/eggs/NestTarget.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

struct Game1 : GameScene<GameManager> {
    void Open(unsigned seed = 7) { OpenScene("Game1", seed); }
    Egg* LaidEgg() const {
        for (Egg* e : manager->eggs())
            if (!e->dropped && e->gameObject().ActiveInHierarchy()) return e;
        return nullptr;
    }
    // A finger takes the egg at its centre and carries it in small steps into its nest.
    void CarryIntoNest(Egg* egg) {
        app.Drag(egg->gameObject().WorldPosition(),
                 egg->nestTarget()->GetComponent<NestTarget>()->GetDropTargetPosition(), 40);
    }
};

TEST_F(Game1, EveryVisitDrawsNineDifferentColoursAndNineEggsPerLevel) {
    std::set<std::vector<int>> firstLevels;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Open(seed);
        const GameConfig& config = manager->gameConfig();
        ASSERT_EQ(config.levels.size(), 3u);
        std::set<int> colours;
        for (const Level& level : config.levels) {
            for (int c : level.nestColors) {
                EXPECT_GE(c, 0);
                EXPECT_LE(c, 9);
                colours.insert(c);
            }
            ASSERT_EQ(level.eggColorIndexes.size(), 9u) << "seed " << seed;
            for (int c : level.nestColors)
                EXPECT_EQ(std::count(level.eggColorIndexes.begin(), level.eggColorIndexes.end(), c), 3)
                    << "seed " << seed << ": three eggs of each nest colour";
        }
        EXPECT_EQ(colours.size(), 9u) << "seed " << seed << ": nine different nest colours in a game";
        firstLevels.insert(config.levels[0].eggColorIndexes);
    }
    EXPECT_GT(firstLevels.size(), 6u) << "the laying order is drawn anew for every visit";
}

TEST_F(Game1, EachColourFindsTheNestOfThatColour) {
    Open();
    const Level& level = manager->gameConfig().levels[0];
    EXPECT_EQ(manager->GetNestTarget(level.nestColors[0]), manager->nestTarget1);
    EXPECT_EQ(manager->GetNestTarget(level.nestColors[1]), manager->nestTarget2);
    EXPECT_EQ(manager->GetNestTarget(level.nestColors[2]), manager->nestTarget3);
    // The one colour of no nest in this level goes to the third place.
    for (int c = 0; c < 10; ++c)
        if (std::find(level.nestColors.begin(), level.nestColors.end(), c) == level.nestColors.end()) {
            EXPECT_EQ(manager->GetNestTarget(c), manager->nestTarget3) << "colour " << c;
        }
}

TEST_F(Game1, TheThirdChickOfANestSitsInFrontOfTheFirstTwo) {
    Open();
    // The chicks share one sorting order, so a later chick is drawn over the earlier ones. The third
    // comes last: its place has to be the nearest, lower on the screen than the other two, or it would
    // stand in front of chicks that are nearer than it.
    for (engine::SceneObject* targetObject :
         {manager->nestTarget1, manager->nestTarget2, manager->nestTarget3}) {
        const NestTarget* t = targetObject->GetComponent<NestTarget>();
        EXPECT_LT(t->chickPosition3Offset.y, std::min(t->chickPosition1Offset.y, t->chickPosition2Offset.y))
            << targetObject->name;
        EXPECT_EQ(t->chickPosition3Offset.z, t->chickPosition1Offset.z) << targetObject->name;
        EXPECT_EQ(t->chickPosition3Offset.z, t->chickPosition2Offset.z) << targetObject->name;
    }
}

TEST_F(Game1, NestsLandOnTheirPlacesAndTheFirstHenComesAtOnce) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene chicken-clucking").empty(); }, 10));
    const auto landings = FramesOf("play scene springy");
    ASSERT_EQ(landings.size(), 3u);
    const std::uint64_t firstHen = FramesOf("play scene chicken-clucking")[0];
    EXPECT_LE(firstHen - landings[2], 1u) << "the first hen sets off as the last nest lands";
    const NestTarget* targets[] = {manager->nestTarget1->GetComponent<NestTarget>(),
                                   manager->nestTarget2->GetComponent<NestTarget>(),
                                   manager->nestTarget3->GetComponent<NestTarget>()};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(manager->nests()[static_cast<std::size_t>(k)]->WorldPosition(),
                  targets[k]->gameObject().WorldPosition());
}

TEST_F(Game1, DoubleSpeedDropsTheNestsTwiceAsFastAndHensWalkTwiceAsFast) {
    std::vector<std::uint64_t> gaps[2];
    std::uint64_t walk[2] = {};
    for (int run = 0; run < 2; ++run) {
        // The same seed in both runs: the first hen walks to the same lay point.
        Open();
        manager->gameSpeedMultiplier = run == 0 ? 1.f : 2.f;
        const std::uint64_t start = frame();
        ASSERT_TRUE(StepUntil([&] { return FramesOf("play scene springy").size() == 3; }, 10));
        for (std::uint64_t f : FramesOf("play scene springy"))
            gaps[run].push_back(f - start);
        // The hen clucks as she sets off and lays one frame after she has arrived.
        ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene chicken-laying").empty(); }, 20));
        walk[run] = FramesOf("play scene chicken-laying")[0] - FramesOf("play scene chicken-clucking")[0] - 1;
    }
    // Nest drop time 1 s, 0.5 s apart: landings after 60, 90, 120 frames; at double speed 30, 45, 60.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(static_cast<double>(gaps[1][k]), static_cast<double>(gaps[0][k]) / 2, 1.0)
            << "landing " << k;
    EXPECT_GT(walk[0], 60u) << "the lay point is more than a second's walk in";
    EXPECT_NEAR(static_cast<double>(walk[1]), static_cast<double>(walk[0]) / 2, 1.0);
}

TEST_F(Game1, NextHenWaitsUntilEveryEarlierEggIsInItsNest) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return LaidEgg() != nullptr; }, 20));
    // Left alone, the first egg keeps every other hen away.
    app.StepSeconds(40);
    EXPECT_EQ(manager->eggs().size(), 1u);
    EXPECT_EQ(FramesOf("play scene chicken-clucking").size(), 2u) << "one hen: walking in and walking off";
    Egg* egg = LaidEgg();
    ASSERT_NE(egg, nullptr);
    CarryIntoNest(egg);
    ASSERT_TRUE(egg->dropped);
    // The next hen sets off in the very frame the egg drops.
    const auto plops = FramesOf("play scene plop");
    ASSERT_EQ(plops.size(), 1u);
    EXPECT_EQ(FramesOf("play scene chicken-clucking").back(), plops[0]);
    EXPECT_EQ(manager->eggs().size(), 2u);
}

TEST_F(Game1, EggDroppedWhileTheHenWalksOffLetsTheNextComeWhenSheHasGone) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return LaidEgg() != nullptr; }, 20));
    CarryIntoNest(LaidEgg());
    // The first hen is still on her way out: the second waits for her to leave.
    ASSERT_EQ(FramesOf("stop scene chicken-clucking").size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return FramesOf("stop scene chicken-clucking").size() == 2; }, 20));
    const std::uint64_t gone = FramesOf("stop scene chicken-clucking")[1];
    const auto cluckings = FramesOf("play scene chicken-clucking");
    ASSERT_EQ(cluckings.size(), 3u);
    EXPECT_EQ(cluckings[2], gone);
}

TEST_F(Game1, HintHandShowsAfterFiveSecondsAndComesBackEveryEight) {
    Open();
    engine::SceneObject* hand = manager->helpingHand;
    ASSERT_TRUE(StepUntil([&] { return FramesOf("stop scene chicken-clucking").size() == 2; }, 30));
    // The first hen has gone: the game waits for the egg from this frame on.
    const std::uint64_t waiting = FramesOf("stop scene chicken-clucking")[1];
    Egg* egg = LaidEgg();
    ASSERT_NE(egg, nullptr);
    const engine::Vec3 eggAt = egg->gameObject().WorldPosition();
    const engine::Vec3 nestAt = egg->nestTarget()->WorldPosition();

    std::vector<std::uint64_t> shown, hidden;
    bool wasActive = hand->activeSelf();
    EXPECT_FALSE(wasActive);
    for (int f = 0; f < 60 * 20; ++f) {
        app.Step();
        const bool active = hand->activeSelf();
        if (active && !wasActive) {
            shown.push_back(frame() - waiting);
            // Placed on the egg; the slide's first step has already moved it one frame's way.
            const engine::Vec3 start = eggAt + manager->helpingHandOffset;
            EXPECT_LT(engine::Distance(hand->WorldPosition(), start), engine::Distance(eggAt, nestAt) / 100);
        }
        if (!active && wasActive) hidden.push_back(frame() - waiting);
        // At the end of the slide the hand rests on the nest.
        if (active && frame() - waiting == 300 + 120 + 30) {
            EXPECT_EQ(hand->WorldPosition(), nestAt + manager->helpingHandOffset);
        }
        wasActive = active;
    }
    // 5 seconds of waiting, 2 of sliding, 1 of rest. The slide takes one frame more than 120: its
    // summed frame times reach 2 seconds only after the 121st sixtieth (a float sum of 120 falls just
    // short). So: shown at 300 frames, hidden at 481, shown again at 781, hidden at 962.
    EXPECT_EQ(shown, (std::vector<std::uint64_t>{300, 781}));
    EXPECT_EQ(hidden, (std::vector<std::uint64_t>{481, 962}));

    // It goes the moment the egg is in its nest, also in the middle of a slide.
    ASSERT_TRUE(StepUntil([&] { return hand->activeSelf(); }, 10));
    app.Step(30);
    CarryIntoNest(egg);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(Game1, AWholeLevelByTouchEndsWithApplauseFlightAndNewNests) {
    Open(11);
    const Level first = manager->gameConfig().levels[0];
    const Level second = manager->gameConfig().levels[1];
    for (int egg = 0; egg < 9; ++egg) {
        ASSERT_TRUE(StepUntil([&] { return LaidEgg() != nullptr; }, 30)) << "egg " << egg;
        Egg* laid = LaidEgg();
        EXPECT_EQ(laid->colorIndex(), first.eggColorIndexes[static_cast<std::size_t>(egg)]);
        EXPECT_EQ(laid->nestTarget(), manager->GetNestTarget(laid->colorIndex()));
        CarryIntoNest(laid);
        ASSERT_TRUE(laid->dropped) << "egg " << egg;
    }
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene applause").empty(); }, 20));
    // Every chick has reached its place before the flight.
    std::vector<engine::SceneObject*> chicks;
    app.StepSeconds(manager->delayBeforeFlying - 0.1f);
    app.scene().FindObjectsWithTag("chick", chicks);
    EXPECT_EQ(chicks.size(), 9u);
    EXPECT_EQ(FramesOf("play scene chick1").size() + FramesOf("play scene chick2").size() +
                  FramesOf("play scene chick3").size(),
              3u)
        << "three peeping voices, however many chicks";
    // Each nest holds three chicks, one on each of its places. A jump ends a little below its place:
    // the lift's sine is taken a fraction of a frame past the end (2 × sin of π × 1/60 is about 0.1).
    for (engine::SceneObject* targetObject :
         {manager->nestTarget1, manager->nestTarget2, manager->nestTarget3}) {
        const NestTarget* target = targetObject->GetComponent<NestTarget>();
        const engine::Vec3 at = targetObject->WorldPosition();
        for (const engine::Vec3& offset :
             {target->chickPosition1Offset, target->chickPosition2Offset, target->chickPosition3Offset}) {
            const engine::Vec3 place = at + offset;
            const auto onPlace = std::count_if(chicks.begin(), chicks.end(), [&](engine::SceneObject* c) {
                const engine::Vec3 p = c->WorldPosition();
                return std::fabs(p.x - place.x) < 0.01f && p.y < place.y + 0.01f && p.y > place.y - 0.12f;
            });
            EXPECT_EQ(onPlace, 1) << "place " << place.x << ", " << place.y;
        }
    }

    // The flight: each chick moves at constant speed towards a whole x from -11 to 9 at height 7.
    // Two samples on the straight line give the aim: after the first step and 60 steps later.
    std::vector<engine::Vec3> resting;
    for (engine::SceneObject* c : chicks)
        resting.push_back(c->WorldPosition());
    ASSERT_TRUE(StepUntil([&] { return chicks[0]->WorldPosition() != resting[0]; }, 2));
    std::vector<engine::Vec3> first1;
    for (engine::SceneObject* c : chicks)
        first1.push_back(c->WorldPosition());
    app.Step(60);
    const float flight = manager->chickFlightTime;
    const float t1 = app.dt() / flight, t61 = 61 * app.dt() / flight;
    for (std::size_t i = 0; i < chicks.size(); ++i) {
        const engine::Vec3 way = (chicks[i]->WorldPosition() - first1[i]) * (1 / (t61 - t1));
        const engine::Vec3 aim = first1[i] - way * t1 + way;
        EXPECT_NEAR(aim.y, manager->chickFlightY, 0.02);
        EXPECT_GT(aim.y - 0.6f, 7.2f) << "out of sight on every screen shape, the 4:3 one the tallest";
        EXPECT_NEAR(aim.x, std::round(aim.x), 0.02) << "a whole x";
        EXPECT_GE(std::round(aim.x), -11);
        EXPECT_LE(std::round(aim.x), 9);
    }

    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 1; }, 20));
    chicks.clear();
    app.scene().FindObjectsWithTag("chick", chicks);
    EXPECT_TRUE(chicks.empty()) << "the chicks have flown off";
    EXPECT_EQ(FramesOf("stop scene chick1").size(), 1u) << "the peeping ends with the flight";
    EXPECT_EQ(FramesOf("play scene burst").size(), 1u);
    EXPECT_EQ(FramesOf("play scene applause").size(), 1u);
    EXPECT_EQ(manager->levelIndex(), 1);
    EXPECT_NE(first.nestColors, second.nestColors);
    // The new level's chicks find every place free again.
    for (engine::SceneObject* targetObject :
         {manager->nestTarget1, manager->nestTarget2, manager->nestTarget3}) {
        const NestTarget* target = targetObject->GetComponent<NestTarget>();
        EXPECT_FALSE(target->chickPosition1 || target->chickPosition2 || target->chickPosition3);
    }
}

} // namespace
} // namespace barnlark::test

namespace barnlark::test {
namespace {

// The view is 19.2 × 10.8 units and grows with the screen: 26.4 wide on 22:9, 14.4 high on 4:3. Hens
// and balloons appear and vanish only outside the widest and the tallest of these views.
TEST(Game1Screens, HensAndBalloonsComeAndGoOutsideEveryView) {
    constexpr float kWidestHalfWidth = 13.2f, kTallestHalfHeight = 7.2f;
    TestApp app;
    ASSERT_TRUE(app.Load("Game1"));
    const auto* manager = app.scene().FindFirst<GameManager>();
    const auto* spawner = app.scene().FindFirst<BalloonSpawner>();
    ASSERT_TRUE(manager && spawner && manager->chickenSpawnpoint);
    const float henHalf = app.content->GetPicture("eggs/hen_walk_0").size.x / 2;
    EXPECT_GT(manager->chickenSpawnpoint->WorldPosition().x - henHalf, kWidestHalfWidth);
    EXPECT_LT(manager->chickenEndXPosition + henHalf, -kWidestHalfWidth);
    const float balloonHalf = app.content->GetPicture("shared/balloon_red").size.y / 2;
    EXPECT_LT(spawner->gameObject().WorldPosition().y + balloonHalf, -kTallestHalfHeight);
    EXPECT_GT(spawner->endY - balloonHalf, kTallestHalfHeight);
}

} // namespace
} // namespace barnlark::test
