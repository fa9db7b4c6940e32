// The memory game in its real scene: the level table and the places, every level played through by
// touch, and the rules for which touch opens a chick, what a right and a wrong pair do, and the
// closing that also catches a chick of an earlier pair still on its way out.
#include "GameScene.h"

#include "framework/BalloonSpawner.h"
#include "games/memory/Chick.h"
#include "games/memory/Game3Manager.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using States = Chick::States;
using Level = Game3Manager::Level;

struct Game3 : GameScene<Game3Manager> {
    void SetUp() override {
        stepLimit = 30;
        OpenScene("Game3", 5);
    }

    int Count(States s) const {
        return static_cast<int>(std::count_if(manager->activeChicks().begin(), manager->activeChicks().end(),
                                              [s](const Chick* c) { return c->GetState() == s; }));
    }
    bool Landed() const {
        return !manager->activeChicks().empty() && Count(States::Falling) == 0 &&
               static_cast<int>(manager->activeChicks().size()) ==
                   manager->gameConfig()
                       .levels[static_cast<std::size_t>(manager->levelIndex())]
                       .numberOfChicks;
    }
    // A finger taps the chick: down in one frame, up in the next.
    void Tap(const Chick* c) {
        const engine::Vec3 p = c->gameObject().WorldPosition();
        app.TouchBegan(p.x, p.y);
        app.Step();
        app.TouchEnded(p.x, p.y);
        app.Step();
    }
    // The closed chicks of the level in list order, optionally only those of one picture.
    std::vector<Chick*> Closed(int icon = -1) const {
        std::vector<Chick*> out;
        for (Chick* c : manager->activeChicks())
            if (c->GetState() == States::WingsClosed && (icon < 0 || c->GetIconIndex() == icon))
                out.push_back(c);
        return out;
    }
    Chick* OtherPicture(const Chick* than) const {
        for (Chick* c : Closed())
            if (c->GetIconIndex() != than->GetIconIndex()) return c;
        return nullptr;
    }
    // Opens pair after pair, each as soon as the one before has set off, until the level is over.
    void PlayLevel() {
        ASSERT_TRUE(StepUntil([&] { return Landed(); }));
        while (!Closed().empty()) {
            ASSERT_TRUE(StepUntil([&] { return Count(States::WingsOpen) == 0; }, 5));
            Chick* first = Closed()[0];
            Tap(first);
            ASSERT_EQ(first->GetState(), States::WingsOpen);
            Chick* second = Closed(first->GetIconIndex()).at(0);
            Tap(second);
            ASSERT_EQ(second->GetState(), States::WingsOpen);
        }
        ASSERT_TRUE(StepUntil([&] { return manager->activeChicks().empty(); }, 10));
    }
    std::size_t Played(const std::string& sound) const {
        return trace->Lines("play scene " + sound + " ").size();
    }
};

TEST(Game3Levels, TwentyLevelsOfPairsInTheOrderOfTheTable) {
    TestApp app;
    ASSERT_TRUE(app.Load("Game3"));
    const auto& levels = app.scene().FindFirst<Game3Manager>()->gameConfig().levels;
    // numberOfChicks, rows, colorIndex per level; the pictures are checked for their pairs below.
    const int table[20][3] = {{4, 2, 0},  {4, 2, 1},  {4, 2, 2},  {4, 2, 3},  {6, 2, 4},
                              {6, 2, 5},  {6, 2, 6},  {6, 2, 7},  {8, 2, 8},  {8, 2, 9},
                              {8, 2, 0},  {8, 2, 2},  {10, 2, 4}, {10, 2, 6}, {10, 2, 8},
                              {10, 2, 1}, {12, 3, 3}, {12, 3, 5}, {12, 3, 7}, {12, 3, 9}};
    ASSERT_EQ(levels.size(), 20u);
    std::set<int> pictures;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        EXPECT_EQ(l.numberOfChicks, table[i][0]) << "level " << i + 1;
        EXPECT_EQ(l.rows, table[i][1]) << "level " << i + 1;
        EXPECT_EQ(l.colorIndex, table[i][2]) << "level " << i + 1;
        ASSERT_EQ(static_cast<int>(l.iconIndexes.size()) * 2, l.numberOfChicks) << "level " << i + 1;
        EXPECT_EQ(std::set<int>(l.iconIndexes.begin(), l.iconIndexes.end()).size(), l.iconIndexes.size())
            << "level " << i + 1 << ": one pair per picture";
        pictures.insert(l.iconIndexes.begin(), l.iconIndexes.end());
    }
    EXPECT_EQ(pictures, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(levels[8].iconIndexes, (std::vector<int>{7, 6, 5, 4}));
    EXPECT_EQ(levels[15].iconIndexes, (std::vector<int>{5, 6, 7, 1, 3}));
    EXPECT_GE(app.scene().FindFirst<Game3Manager>()->memoryIcons.size(), 8u);
}

TEST(Game3Levels, PlacesRunRowByRowFromTheTopEachFromLeftToRight) {
    struct Layout {
        int chicks;
        std::vector<float> rows; // y of each row, top first
        std::vector<float> xs;   // x of the places of a row
    };
    const Layout layouts[] = {
        {4, {1, -2}, {-2, 2}},
        {6, {1, -2}, {-4, 0, 4}},
        {8, {1, -2}, {-6, -2, 2, 6}},
        {10, {1, -2}, {-6, -3, 0, 3, 6}},
        {12, {1, -1.5f, -4}, {-6, -2, 2, 6}},
    };
    for (const Layout& l : layouts) {
        const std::vector<engine::Vec3> places = Game3Manager::GetDropTargets(l.chicks);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(l.chicks));
        for (std::size_t k = 0; k < places.size(); ++k) {
            const std::size_t row = k / l.xs.size(), column = k % l.xs.size();
            EXPECT_EQ(places[k], (engine::Vec3{l.xs[column], l.rows[row], 0})) << l.chicks << " place " << k;
        }
    }
    for (int other : {0, 2, 5, 11, 14, -4})
        EXPECT_TRUE(Game3Manager::GetDropTargets(other).empty()) << other;
}

// The whole game by touch: each level's chicks land on their places in the level's colour, each
// picture on exactly two of them, the rows drawn front to back; every pair found at the first try.
TEST_F(Game3, EveryLevelLandsItsPairsOnThePlacesAndEndsWhenTheLastPairHasFlown) {
    const auto& levels = manager->gameConfig().levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == static_cast<int>(i) && Landed(); }))
            << "level " << i + 1;
        const auto& active = manager->activeChicks();
        const std::vector<engine::Vec3> places = Game3Manager::GetDropTargets(level.numberOfChicks);
        const int perRow = level.numberOfChicks / level.rows;
        std::map<int, int> perPicture;
        for (std::size_t k = 0; k < active.size(); ++k) {
            const Chick* c = active[k];
            EXPECT_EQ(c, manager->chicks()[k]) << "chick k takes place k";
            const engine::Vec3 at = c->gameObject().WorldPosition();
            EXPECT_NEAR(at.x, places[k].x, 1e-4) << "level " << i + 1 << " chick " << k;
            EXPECT_NEAR(at.y, places[k].y, 1e-4) << "level " << i + 1 << " chick " << k;
            EXPECT_EQ(c->colorIndex(), level.colorIndex);
            const int row = static_cast<int>(k) / perRow;
            EXPECT_EQ(c->gameObject().GetComponent<engine::Sprite>()->order, row)
                << "level " << i + 1 << " chick " << k << ": lower rows are drawn in front";
            EXPECT_EQ(c->iconSprite()->order, row);
            EXPECT_EQ(c->iconSprite()->picture,
                      manager->memoryIcons[static_cast<std::size_t>(c->GetIconIndex())]);
            ++perPicture[c->GetIconIndex()];
        }
        EXPECT_EQ(perPicture.size(), level.iconIndexes.size()) << "level " << i + 1;
        for (int icon : level.iconIndexes)
            EXPECT_EQ(perPicture[icon], 2) << "level " << i + 1 << " picture " << icon;
        if (i == 16) {
            // Level 17: three rows of four, at 1, -1.5 and -4, with the orders 0, 1 and 2.
            for (std::size_t k = 0; k < 12; ++k)
                EXPECT_NEAR(active[k]->gameObject().WorldPosition().y,
                            (std::vector<float>{1, -1.5f, -4})[k / 4], 1e-4);
        }

        PlayLevel();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Played("applause"), 80u);
    EXPECT_EQ(Played("uhah"), 0u);
    EXPECT_EQ(Played("drop"), 160u);
    EXPECT_EQ(Played("springy"), 160u);
    // After the last pair: the peeping stops and the balloons rise, without another applause.
    ASSERT_TRUE(StepUntil(
        [&] {
            return !trace->Lines("stop scene squeek3").empty() &&
                   trace->Lines("stop scene squeek3").back().frame >
                       trace->Lines("play scene applause").back().frame;
        },
        5));
    app.StepSeconds(3);
    int rising = 0;
    for (auto* o : app.scene().FindFirst<BalloonSpawner>()->balloonPool())
        rising += o->activeSelf();
    EXPECT_GT(rising, 0);
    EXPECT_EQ(Played("applause"), 80u);
    for (const Chick* c : manager->chicks()) {
        EXPECT_EQ(c->GetState(), States::Default);
        EXPECT_EQ(c->gameObject().GetComponent<engine::Animator>()->GetInteger("colorIndex"), -1);
    }
}

TEST_F(Game3, ChicksDropOneByOneAndLandWithASpringAndTheSqueaks) {
    // Level 1: four chicks, started one frame apart, each at its own random x above the view.
    ASSERT_TRUE(StepUntil([&] { return trace->Lines("play scene drop").size() == 4; }, 5));
    const auto drops = trace->Lines("play scene drop");
    const float delay = manager->chickDropDelay, time = manager->chickDropTime;
    for (std::size_t k = 1; k < drops.size(); ++k)
        EXPECT_NEAR(static_cast<double>(drops[k].frame - drops[k - 1].frame), delay * 60, 1.0);
    ASSERT_TRUE(StepUntil([&] { return Landed(); }, 5));
    const auto landings = trace->Lines("play scene springy");
    ASSERT_EQ(landings.size(), 4u);
    const auto squeaks = trace->Lines("play scene squeek");
    ASSERT_EQ(squeaks.size(), 12u);
    for (std::size_t k = 0; k < landings.size(); ++k) {
        // The arrival comes one frame after the last step of the fall.
        EXPECT_NEAR(static_cast<double>(landings[k].frame - drops[k].frame), time * 60 + 1, 1.0);
        // Each landing starts the three squeaks afresh, in their order, in the frame it lands.
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(squeaks[3 * k + s].frame, landings[k].frame);
            EXPECT_EQ(squeaks[3 * k + s].event, "play scene squeek" + std::to_string(s + 1) + " -");
        }
    }
}

TEST_F(Game3, NoChickOpensWhileAnyOfTheLevelIsStillFalling) {
    ASSERT_TRUE(StepUntil([&] { return Count(States::WingsClosed) == 1; }, 5));
    // The first has landed; the others are still on their way.
    Chick* first = manager->activeChicks()[0];
    ASSERT_EQ(first->GetState(), States::WingsClosed);
    Tap(first);
    EXPECT_EQ(first->GetState(), States::WingsClosed);
    EXPECT_EQ(Played("plop"), 0u);
    EXPECT_EQ(manager->previouslyOpenedChick(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Landed(); }, 5));
    Tap(first);
    EXPECT_EQ(first->GetState(), States::WingsOpen);
    EXPECT_EQ(Played("plop"), 1u);
}

TEST_F(Game3, TheSameChickTwiceAndATouchWithBothInputsCountOnce) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Chick* a = Closed()[0];
    // A phone's tap arrives as a touch and a pointer press in the same frame.
    const engine::Vec3 p = a->gameObject().WorldPosition();
    app.TouchBegan(p.x, p.y);
    app.Press(p.x, p.y);
    app.Step();
    app.TouchEnded(p.x, p.y);
    app.Release(p.x, p.y);
    app.Step();
    EXPECT_EQ(a->GetState(), States::WingsOpen);
    EXPECT_EQ(Played("plop"), 1u);
    Tap(a);
    Tap(a);
    EXPECT_EQ(Played("plop"), 1u) << "an open chick does not open again";
    EXPECT_EQ(manager->previouslyOpenedChick(), a);
    EXPECT_EQ(Count(States::WingsOpen), 1);
    EXPECT_EQ(Played("applause") + Played("uhah"), 0u) << "a chick is no pair with itself";
}

TEST_F(Game3, AWrongPairSaysUhahAndClosesEveryWingASecondLaterWhileFurtherTouchesAreIgnored) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Chick* a = Closed()[0];
    Chick* b = OtherPicture(a);
    ASSERT_NE(b, nullptr);
    Tap(a);
    // Two fingers on two more chicks in one frame, while the wrong pair is shown.
    Tap(b);
    const std::uint64_t shown = app.engine->time().frame - 1;
    EXPECT_EQ(Played("uhah"), 1u);
    std::vector<Chick*> rest = Closed();
    ASSERT_EQ(rest.size(), 2u);
    const engine::Vec3 p = rest[0]->gameObject().WorldPosition(), q = rest[1]->gameObject().WorldPosition();
    app.TouchBegan(p.x, p.y, 0);
    app.TouchBegan(q.x, q.y, 1);
    app.Press(q.x, q.y);
    app.Step();
    app.TouchEnded(p.x, p.y, 0);
    app.TouchEnded(q.x, q.y, 1);
    app.Release(q.x, q.y);
    app.Step();
    EXPECT_EQ(Count(States::WingsOpen), 2) << "two are open: every further touch is ignored";
    EXPECT_EQ(Played("plop"), 2u);
    ASSERT_TRUE(StepUntil([&] { return Count(States::WingsOpen) == 0; }, 2));
    const auto plops = trace->Lines("play scene plop");
    ASSERT_EQ(plops.size(), 3u);
    EXPECT_NEAR(static_cast<double>(plops[2].frame - shown), 60, 1.0) << "one second later, with a plop";
    EXPECT_EQ(Count(States::WingsClosed), 4);
    EXPECT_EQ(manager->previouslyOpenedChick(), nullptr);
    EXPECT_FALSE(a->iconSprite()->enabled);
    // And the game goes on: the next touch opens a chick again.
    Tap(b);
    EXPECT_EQ(b->GetState(), States::WingsOpen);
}

TEST_F(Game3, ARightPairFliesOffASecondLaterAndRestsOutOfPlayInTheNeutralLook) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Chick* a = Closed()[0];
    Tap(a);
    Chick* b = Closed(a->GetIconIndex()).at(0);
    Tap(b);
    const std::uint64_t shown = app.engine->time().frame - 1;
    EXPECT_EQ(Played("applause"), 1u);
    ASSERT_TRUE(StepUntil([&] { return a->GetState() == States::Flying; }, 2));
    EXPECT_NEAR(static_cast<double>(app.engine->time().frame - shown), 60, 1.0);
    EXPECT_EQ(b->GetState(), States::Flying);
    EXPECT_EQ(manager->previouslyOpenedChick(), nullptr);
    // While they fly, the other two can be tried.
    Chick* c = Closed()[0];
    Tap(c);
    EXPECT_EQ(c->GetState(), States::WingsOpen);
    ASSERT_TRUE(StepUntil([&] { return a->GetState() == States::Default; }, manager->chickFlyTime + 1));
    EXPECT_NEAR(a->gameObject().WorldPosition().y, manager->chickStartY, 1e-4);
    EXPECT_GE(a->gameObject().WorldPosition().x, manager->chickMinStartX);
    EXPECT_LE(a->gameObject().WorldPosition().x, manager->chickMaxStartX);
    EXPECT_EQ(a->gameObject().GetComponent<engine::Animator>()->CurrentStateName(), "sit_neutral");
    app.Step();
    EXPECT_EQ(manager->activeChicks().size(), 2u);
    EXPECT_TRUE(std::find(manager->activeChicks().begin(), manager->activeChicks().end(), b) ==
                manager->activeChicks().end());
}

TEST_F(Game3, AWrongPairClosesAlsoAChickOfAnEarlierPairStillInFlight) {
    // Level 5, the first of six chicks: two for the right pair, two for the wrong one. A slow flight
    // keeps the pair in the air well past the closing.
    for (int level = 0; level < 4; ++level)
        ASSERT_NO_FATAL_FAILURE(PlayLevel());
    manager->chickFlyTime = 4;
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 4 && Landed(); }));
    Chick* a = Closed()[0];
    Tap(a);
    Chick* b = Closed(a->GetIconIndex()).at(0);
    Tap(b);
    ASSERT_TRUE(StepUntil([&] { return a->GetState() == States::Flying; }, 2));
    std::vector<Chick*> rest = Closed();
    ASSERT_EQ(rest.size(), 4u);
    rest = {rest[0], OtherPicture(rest[0])};
    Tap(rest[0]);
    Tap(rest[1]);
    EXPECT_EQ(Played("uhah"), 1u);
    ASSERT_TRUE(StepUntil([&] { return rest[0]->GetState() == States::WingsClosed; }, 2));
    // The pair is half way up, still in the level, and its wings are closed with the others.
    for (Chick* flying : {a, b}) {
        EXPECT_EQ(flying->GetState(), States::WingsClosed);
        EXPECT_LT(flying->gameObject().WorldPosition().y, manager->chickStartY - 1);
        EXPECT_NE(std::find(manager->activeChicks().begin(), manager->activeChicks().end(), flying),
                  manager->activeChicks().end());
    }
    // It still arrives, leaves the level and rests.
    ASSERT_TRUE(StepUntil([&] { return manager->activeChicks().size() == 4; }, 4));
    EXPECT_EQ(a->GetState(), States::Default);
    EXPECT_EQ(b->GetState(), States::Default);
}

TEST_F(Game3, AFoundPairClosedInFlightCannotBeOpenedAndFoundAgain) {
    // As above: the closing of a wrong pair catches the right pair half way up, wings closed.
    for (int level = 0; level < 4; ++level)
        ASSERT_NO_FATAL_FAILURE(PlayLevel());
    manager->chickFlyTime = 4;
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 4 && Landed(); }));
    Chick* a = Closed()[0];
    Tap(a);
    Chick* b = Closed(a->GetIconIndex()).at(0);
    Tap(b);
    const std::size_t applause = Played("applause");
    ASSERT_TRUE(StepUntil([&] { return a->GetState() == States::Flying; }, 2));
    Chick* c = Closed()[0];
    Chick* d = OtherPicture(c);
    Tap(c);
    Tap(d);
    ASSERT_TRUE(StepUntil([&] { return c->GetState() == States::WingsClosed; }, 2));
    ASSERT_EQ(a->GetState(), States::WingsClosed);
    // A child taps the pair on its way out: it is found already, so it neither opens nor counts again.
    Tap(a);
    Tap(b);
    EXPECT_EQ(a->GetState(), States::WingsClosed);
    EXPECT_EQ(b->GetState(), States::WingsClosed);
    EXPECT_EQ(Played("applause"), applause) << "one pair, one applause";
    EXPECT_EQ(manager->previouslyOpenedChick(), nullptr);
    // The pair arrives and rests; the chicks left in the level still open.
    ASSERT_TRUE(StepUntil([&] { return manager->activeChicks().size() == 4; }, 4));
    EXPECT_EQ(a->GetState(), States::Default);
    Tap(c);
    EXPECT_EQ(c->GetState(), States::WingsOpen);
}

} // namespace
} // namespace barnlark::test
