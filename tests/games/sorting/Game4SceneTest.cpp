// Game 4 in its real scene: which pops release an item and of which kind, where a released item must go
// and how it lands, the tubs' fall and hoist frame by frame, a level that ends only when every item is
// sorted, and bad input that must not count anything twice.
#include "GameScene.h"

#include "audio/AudioManager.h"
#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "games/sorting/Containers.h"
#include "games/sorting/Game4Manager.h"
#include "games/sorting/Item.h"

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// A frame time that adds up exactly, so that the frame of each timed step is known without rounding.
constexpr int kFramesPerSecond = 64;
constexpr float kStep = 1.f / kFramesPerSecond;

struct Game4 : GameScene<Game4Manager> {
    Containers* containers = nullptr;
    BalloonSpawner* spawner = nullptr;

    Game4() { app.SetFramesPerSecond(kFramesPerSecond); }
    // The scene as authored; `balloons` false lets no balloon rise, so that touches meet only items.
    void Open(unsigned seed = 5, bool balloons = false) {
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game4", seed));
        containers = manager->containers();
        ASSERT_NE(containers, nullptr);
        spawner = manager->balloonSpawner;
        ASSERT_NE(spawner, nullptr);
        if (!balloons) spawner->totalBalloons = -1;
    }
    bool IconsShown() const {
        for (int k = 0; k < 3; ++k)
            if (!containers->container(k)->Child(1)->activeSelf()) return false;
        return true;
    }
    // Until the three icons are shown, their puffs are over and the level's play has begun.
    void OpenLevel() {
        ASSERT_TRUE(StepUntil([&] { return Count("air") == 3; }, 20));
        app.Step(64);
        ASSERT_TRUE(IconsShown());
    }
    void Pop(float x, float y = 1) { spawner->OnBalloonPopped.Raise(0, {x, y, 0}); }
    std::vector<Item*> Active() const {
        std::vector<Item*> out;
        for (engine::SceneObject* o : manager->items())
            if (o->activeSelf()) out.push_back(o->GetComponent<Item>());
        return out;
    }
    bool AllLanded() const {
        for (Item* i : Active())
            if (!i->active) return false;
        return true;
    }
    DropTarget* TargetOf(int k) const {
        return containers->container(k)->Child(1)->GetComponent<DropTarget>();
    }
    int Count(const std::string& sound) const {
        return static_cast<int>(trace->Lines("play scene " + sound + " ").size());
    }
    // A finger takes the item at its centre and carries it in small steps to `to`.
    void Carry(Item* item, engine::Vec3 to, int finger = 0) {
        app.Drag(item->gameObject().WorldPosition(), to, 20, finger);
    }
    // A landed item that the finger can take: nothing lies over its centre.
    Item* OnTop() const {
        for (Item* i : Active()) {
            const engine::Vec3 p = i->gameObject().WorldPosition();
            const engine::Collider* top = app.engine->OverlapPoint({p.x, p.y});
            if (i->active && top && &top->gameObject() == &i->gameObject()) return i;
        }
        return nullptr;
    }
    // Releases the whole level at once and sorts every item by touch, the last one when `last` says.
    void ReleaseAll() {
        manager->itemChance = 1;
        for (int i = 0; i < 15; ++i)
            Pop(static_cast<float>(i % 5) * 3 - 6);
        ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 5));
    }
    void SortAllBut(std::size_t keep) {
        while (Active().size() > keep) {
            Item* i = OnTop();
            ASSERT_NE(i, nullptr);
            Carry(i, i->dropTarget->GetDropTargetPosition());
        }
    }
};

// --- Release rule --------------------------------------------------------------------------------

TEST_F(Game4, APopReleasesWhenTheDrawIsAtMostTheChanceAndADrawEqualToItReleases) {
    Open();
    OpenLevel();
    struct Case {
        float chanceAboveDraw; // itemChance = draw + this
        bool released;
    };
    for (const Case c : {Case{0, true}, Case{1e-6f, true}, Case{-1e-6f, false}}) {
        engine::Random peek = app.engine->random();
        const float draw = peek.Range(0.f, 1.f);
        manager->itemChance = draw + c.chanceAboveDraw;
        const std::size_t before = Active().size();
        const int jumps = Count("jump");
        Pop(0);
        EXPECT_EQ(Active().size(), before + (c.released ? 1 : 0))
            << "draw " << draw << " chance " << manager->itemChance;
        EXPECT_EQ(Count("jump"), jumps + (c.released ? 1 : 0));
    }
}

TEST_F(Game4, EveryContainerStillShortHasTheSameChanceAndAFullOneNone) {
    // With every pop releasing, the kind of each release is predicted from a copy of the generator:
    // one draw for the chance, then an index into the containers still short, in container order.
    for (unsigned seed : {5u, 9u, 23u}) {
        Open(seed);
        OpenLevel();
        manager->itemChance = 1;
        const Game4Manager::Level& level = manager->config().levels[0];
        int released[3] = {0, 0, 0};
        for (int pop = 0; pop < 15; ++pop) {
            std::vector<int> shortOnes;
            for (int k = 0; k < 3; ++k)
                if (released[k] < 5) shortOnes.push_back(k);
            engine::Random peek = app.engine->random();
            peek.Range(0.f, 1.f);
            const int k =
                shortOnes[static_cast<std::size_t>(peek.Range(0, static_cast<int>(shortOnes.size())))];
            Pop(0);
            std::vector<Item*> active = Active();
            ASSERT_EQ(active.size(), static_cast<std::size_t>(pop + 1));
            // The pool hands out its first free item, so the newest is the last active one.
            EXPECT_EQ(active.back()->GetIconIndex(), level.iconIndexes[static_cast<std::size_t>(k)])
                << "seed " << seed << ", pop " << pop;
            ++released[k];
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(manager->ReleasedFor(c), released[c]);
        }
        const int jumps = Count("jump");
        for (int pop = 0; pop < 5; ++pop)
            Pop(0);
        EXPECT_EQ(Active().size(), 15u) << "every container has its five: the pops release nothing";
        EXPECT_EQ(Count("jump"), jumps) << "and make no sound";
    }
}

// --- Targets and landing -------------------------------------------------------------------------

TEST_F(Game4, AReleasedItemGoesToTheContainerOfItsKindAndTheOtherTwoAreItsWrongTargets) {
    Open();
    OpenLevel();
    manager->itemChance = 1;
    const Game4Manager::Level& level = manager->config().levels[0];
    for (int pop = 0; pop < 15; ++pop) {
        Pop(0);
        Item* item = Active().back();
        int k = 0;
        while (level.iconIndexes[static_cast<std::size_t>(k)] != item->GetIconIndex())
            ++k;
        EXPECT_EQ(item->dropTarget, TargetOf(k));
        std::vector<DropTarget*> wrong;
        for (int c = 0; c < 3; ++c)
            if (c != k) wrong.push_back(TargetOf(c));
        EXPECT_EQ(item->invalidTargets, wrong) << "the two others, in container order";
        EXPECT_FALSE(item->active) << "untouchable while it falls";
    }
}

TEST_F(Game4, AnItemTouchesDownHalfAUnitShortOnTheBalloonsSideAndBouncesOntoItsRow) {
    struct Case {
        float balloonX;
        float side;
    };
    // The landing x lies between -8 and 8: a balloon at 9 is always to its right, at -9 to its left.
    for (const Case c : {Case{9, 0.5f}, Case{-9, -0.5f}}) {
        Open();
        OpenLevel();
        manager->itemChance = 1;
        Pop(c.balloonX, 2);
        Item* item = Active().back();
        ASSERT_TRUE(StepUntil([&] { return Count("glass-impact") == 1; }, 3));
        const engine::Vec3 touchDown = item->gameObject().WorldPosition();
        ASSERT_TRUE(StepUntil([&] { return item->active; }, 3));
        const engine::Vec3 landing = item->gameObject().WorldPosition();
        // The bounce makes its first step in the frame of the sound: 1/32 of its way is gone.
        EXPECT_NEAR(touchDown.x - landing.x, c.side * (1 - kStep / 0.5f), 1e-4)
            << "balloon at " << c.balloonX;
        EXPECT_EQ(Count("glass-impact"), 2);
        // The landing row is one of the ten, and the row's index is the item's sorting order.
        const auto& rows = manager->discreteYPositions();
        ASSERT_EQ(rows.size(), 10u);
        const int order = item->GetSortOrder();
        ASSERT_GE(order, 0);
        ASSERT_LT(order, 10);
        EXPECT_NEAR(landing.y, rows[static_cast<std::size_t>(order)], 0.02) << "the arc ends a hair below it";
        EXPECT_TRUE(item->shadow()->activeSelf());
        EXPECT_NEAR(item->initialPosition.x, landing.x, 1e-5) << "a missed drop comes back here";
    }
    EXPECT_EQ(Game4Manager::FirstTouchDown({1, 0, 0}, {1, -3, 0}).x, 0.5f) << "straight above: the left side";
}

TEST_F(Game4, TheGroundRowsRunFromTheFirstTowardsButNotOntoTheLastAndLieClearOfEveryCatchSquare) {
    Open();
    const auto& rows = manager->discreteYPositions();
    ASSERT_EQ(rows.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(rows[static_cast<std::size_t>(k)],
                        manager->minDropY +
                            static_cast<float>(k) * (manager->maxDropY - manager->minDropY) / 10);
    // Every item that lies on the grass is dropped again when a finger lifts anywhere: a rest place
    // inside a tub's square would say "uhah" or count an item that nobody sorted.
    for (int k = 0; k < 3; ++k) {
        const DropTarget* t = TargetOf(k);
        const engine::Vec3 c =
            containers->restingPosition(k) + (t->gameObject().localPosition + t->dropTargetOffset);
        for (float y : rows)
            EXPECT_GT(c.y - t->dropTargetRadius, y + 0.7f) << "tub " << k;
    }
}

// --- Sorting, and the end of a level --------------------------------------------------------------

TEST_F(Game4, ARightDropPlopsAWrongOneSaysUhahAndComesBackAndOpenGroundIsSilent) {
    Open();
    OpenLevel();
    manager->itemChance = 1;
    Pop(0);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 3));
    Item* item = Active().back();
    const engine::Vec3 rest = item->gameObject().WorldPosition();
    DropTarget* wrong = item->invalidTargets[0];
    Carry(item, wrong->GetDropTargetPosition());
    EXPECT_EQ(Count("uhah"), 1);
    EXPECT_EQ(item->gameObject().WorldPosition(), rest) << "back to where it landed";
    Carry(item, {rest.x + 2, rest.y + 1.5f, 0});
    EXPECT_EQ(Count("uhah"), 1) << "open ground: no sound";
    EXPECT_EQ(item->gameObject().WorldPosition(), rest);
    EXPECT_EQ(Count("plop"), 0);
    Carry(item, item->dropTarget->GetDropTargetPosition());
    EXPECT_EQ(Count("plop"), 1);
    EXPECT_EQ(Count("glass1") + Count("glass2"), 1);
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(Game4, TheLevelEndsOnlyWhenTheLastItemIsSortedThenApplauseAndTheHoist) {
    Open();
    OpenLevel();
    ReleaseAll();
    SortAllBut(1);
    // Every item has been released long ago; the last one waits on the grass, and so does the game.
    app.Step(64 * 20);
    EXPECT_EQ(Count("applause"), 0);
    EXPECT_EQ(Count("machine"), 0);
    EXPECT_EQ(manager->levelIndex(), 0);
    Item* last = Active().at(0);
    Carry(last, last->dropTarget->GetDropTargetPosition());
    EXPECT_EQ(Count("plop"), 15);
    ASSERT_EQ(Count("applause"), 1);
    const std::uint64_t applause = trace->Lines("play scene applause").at(0).frame;
    const float half = app.scene().FindFirst<AudioManager>()->Find("applause")->clip->length / 2;
    ASSERT_TRUE(StepUntil([&] { return Count("machine") == 1; }, 5));
    EXPECT_NEAR(static_cast<double>(trace->Lines("play scene machine").at(0).frame - applause), half * 64,
                1.0);
    // The hoist: 2 s down, 0.3 s, 0.5 s up, 2 s up with the tubs; one second later the next level falls.
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 1; }, 10));
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(containers->container(k)->WorldPosition().y, containers->_startY);
}

// A balloon left over from a level can be popped while the next level's tubs are still up or falling.
TEST_F(Game4, NoItemIsReleasedBeforeTheLevelsTubsHaveLandedAndShowTheirIcons) {
    Open();
    manager->itemChance = 1;
    app.Step(); // the game starts: the tubs go up and their icons are hidden
    auto popUntilIconsShown = [&] {
        int pops = 0;
        while (!IconsShown() && pops < 64 * 20) {
            Pop(static_cast<float>(pops % 5) * 3 - 6);
            ++pops;
            app.Step();
        }
        return pops;
    };
    ASSERT_GT(popUntilIconsShown(), 64 * 4) << "the first level's tubs fall and show their icons";
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(Count("jump"), 0);
    OpenLevel();
    ReleaseAll();
    SortAllBut(0);
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 1; }, 10));
    ASSERT_GT(popUntilIconsShown(), 64 * 4);
    EXPECT_TRUE(Active().empty()) << "nothing waits on the grass for a tub without an icon";
    EXPECT_EQ(Count("jump"), 15);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(manager->ReleasedFor(k), 0);
    app.Step(64);
    Pop(0);
    EXPECT_EQ(Active().size(), 1u) << "with the icons shown a pop releases again";
}

// --- The tubs' fall, icons and hoist, frame by frame ---------------------------------------------

TEST_F(Game4, ContainersFallOneSecondApartTheFirstTwoSecondsAfterTheWhistleAndLandInATenthOfASecond) {
    Open();
    app.Step(); // frame 1: the game starts
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(containers->container(k)->WorldPosition().y, containers->_startY)
            << "out of view at first";
    ASSERT_EQ(trace->Lines("play scene bombwhistle").size(), 1u);
    const std::uint64_t whistle = trace->Lines("play scene bombwhistle").at(0).frame;
    EXPECT_EQ(whistle, 1u);
    app.Step(64 * 5);
    std::vector<std::uint64_t> thuds;
    for (const auto& l : trace->Lines("play scene thud"))
        thuds.push_back(l.frame - whistle);
    EXPECT_EQ(thuds, (std::vector<std::uint64_t>{128, 192, 256}));

    // Once more, frame by frame around the second fall.
    Open();
    app.Step(1 + 192 - 1); // the frame before the second thud
    engine::SceneObject* second = containers->container(1);
    auto* left = second->Child(4)->GetComponent<engine::Animator>();
    auto* right = second->Child(5)->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(second->WorldPosition().y, containers->_startY);
    app.Step(); // the thud: the fall begins
    EXPECT_LT(second->WorldPosition().y, containers->_startY);
    app.Step(5);
    EXPECT_GT(second->WorldPosition().y, containers->restingPosition(1).y);
    app.Step(); // 7/64 s > 0.1 s: at rest, but the landing is noticed one frame later
    EXPECT_NEAR(second->WorldPosition().y, containers->restingPosition(1).y, 1e-4);
    EXPECT_FALSE(second->Child(3)->activeSelf());
    EXPECT_EQ(left->CurrentStateName(), "idle");
    app.Step();
    EXPECT_TRUE(second->Child(3)->activeSelf()) << "the shadow comes with the landing";
    EXPECT_EQ(left->CurrentStateName(), "impact");
    EXPECT_EQ(right->CurrentStateName(), "impact");
    EXPECT_FALSE(containers->chains(0)->activeSelf()) << "the chains wait for the third landing";
    app.Step(64);
    EXPECT_EQ(left->CurrentStateName(), "idle") << "the dust plays once";
}

TEST_F(Game4, IconsAppearInAPuffAndShowTheKindsOfTheLevel) {
    Open();
    OpenLevel();
    EXPECT_EQ(Count("air"), 3);
    const auto& icons = containers->_icons;
    for (std::size_t level = 0; level < 3; ++level)
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(static_cast<int>(icons.size()), manager->config().levels[level].iconIndexes[k] + 1);
    for (int k = 0; k < 3; ++k) {
        const auto* sprite = containers->container(k)->Child(1)->GetComponent<engine::Sprite>();
        EXPECT_EQ(sprite->picture,
                  icons[static_cast<std::size_t>(
                      manager->config().levels[0].iconIndexes[static_cast<std::size_t>(k)])]);
    }
}

TEST_F(Game4, ChainsHangLooseAboveTheHooksAndTakeTheHoistPictureOnlyOnceHookedOn) {
    Open();
    // The hook's place on its tub, as the content has it.
    const float hookOnTub = containers->chains(0)->localPosition.y;
    OpenLevel();
    auto pictureOf = [&](int k) {
        return containers->chains(k)->Child(0)->GetComponent<engine::Sprite>()->picture;
    };
    auto allLinks = [&](int k, const engine::Picture* p) {
        for (engine::SceneObject* link : containers->chains(k)->children())
            if (link->GetComponent<engine::Sprite>()->picture != p) return false;
        return true;
    };
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(containers->chains(k)->activeSelf());
        const engine::Vec3 hook = containers->chainHoistPosition(k);
        EXPECT_NEAR(hook.y, containers->restingPosition(k).y + hookOnTub, 1e-4)
            << "the hook's place is taken with the tub at rest";
        EXPECT_NEAR(containers->chains(k)->WorldPosition().y, hook.y + 1.5f, 1e-4);
        EXPECT_TRUE(allLinks(k, containers->_chainSprite));
    }
    ReleaseAll();
    SortAllBut(0);
    ASSERT_TRUE(StepUntil([&] { return Count("machine") == 1; }, 5));
    const float hookY = containers->chainHoistPosition(2).y;
    app.Step(64 * 2); // down for two seconds, past the hook
    EXPECT_NEAR(containers->chains(2)->WorldPosition().y, hookY - 0.2f, 1e-3);
    EXPECT_EQ(pictureOf(2), containers->_chainSprite);
    app.Step(64 * 8 / 10); // the pause and the half second back up
    EXPECT_NEAR(containers->chains(2)->WorldPosition().y, hookY, 1e-3);
    EXPECT_EQ(pictureOf(2), containers->_chainSprite) << "hooked on, noticed a frame later";
    app.Step(2);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(allLinks(k, containers->_chainHoistSprite)) << k;
        EXPECT_FALSE(containers->container(k)->Child(3)->activeSelf()) << "no shadow in the air";
    }
    app.Step(64); // half way up: the chains rise with their tubs, hooked on
    EXPECT_GT(containers->container(0)->WorldPosition().y, containers->restingPosition(0).y + 4);
    EXPECT_NEAR(containers->chains(0)->WorldPosition().y - containers->container(0)->WorldPosition().y,
                hookOnTub, 1e-3);
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 1; }, 5));
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(allLinks(k, containers->_chainSprite)) << "loose again for the next level";
        EXPECT_FALSE(containers->chains(k)->activeSelf());
        EXPECT_FLOAT_EQ(containers->container(k)->WorldPosition().y, containers->_startY)
            << "already out of view: they stay there";
    }
}

// --- Bad input -----------------------------------------------------------------------------------

TEST_F(Game4, ManyPopsInOneFrameReleaseTheLevelOnceAndNoMore) {
    Open();
    OpenLevel();
    manager->itemChance = 1;
    for (int i = 0; i < 40; ++i)
        Pop(static_cast<float>(i % 9) * 2 - 8);
    EXPECT_EQ(Active().size(), 15u);
    EXPECT_EQ(Count("jump"), 15);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(manager->ReleasedFor(k), 5);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 5));
    EXPECT_EQ(Count("glass-impact"), 30);
    SortAllBut(0);
    EXPECT_EQ(Count("plop"), 15);
    EXPECT_EQ(Count("uhah"), 0);
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 1; }, 15)) << "the level could be finished";
}

TEST_F(Game4, AnItemFallingOverTheFingerNeitherTakesItNorIsTakenAndASecondFingerMovesNothing) {
    Open();
    OpenLevel();
    manager->itemChance = 1;
    Pop(0);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 3));
    Item* held = Active().back();
    const engine::Vec3 from = held->gameObject().WorldPosition();
    // A second item set off right above the first: it falls over it while the finger takes the first.
    Pop(from.x, from.y + 0.5f);
    Item* falling = Active().back();
    ASSERT_NE(falling, held);
    const engine::Vec3 to = held->dropTarget->GetDropTargetPosition();
    app.TouchBegan(from.x, from.y);
    // A second finger on the falling item and on the grass: it takes nothing, the falling item is not
    // to be had yet.
    app.TouchBegan(from.x, from.y + 0.5f, 1);
    app.Step();
    for (int s = 1; s <= 20; ++s) {
        const float t = static_cast<float>(s) / 20;
        app.TouchMoved(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        app.TouchMoved(-from.x, -1 - t, 1);
        app.Step();
    }
    app.TouchEnded(to.x, to.y);
    app.Step();
    app.TouchEnded(-from.x, -2, 1);
    app.Step();
    EXPECT_EQ(Count("plop"), 1);
    EXPECT_FALSE(held->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return falling->active; }, 3)) << "the other one lands as ever";
    Carry(falling, falling->dropTarget->GetDropTargetPosition());
    EXPECT_EQ(Count("plop"), 2);
    EXPECT_EQ(Count("uhah"), 0);
}

// --- The item's pictures --------------------------------------------------------------------------

TEST_F(Game4, AnItemTakesTheKindAndColourItIsGivenAndIgnoresKindsAndColoursItHasNot) {
    Open();
    Item* item = manager->items().at(0)->GetComponent<Item>();
    const auto* sprite = item->gameObject().GetComponent<engine::Sprite>();
    item->SetIconIndex(7, 2);
    EXPECT_EQ(item->GetIconIndex(), 7);
    EXPECT_EQ(sprite->picture, item->icon7Sprites[2]);
    const engine::Picture* shown = sprite->picture;
    for (auto [kind, colour] : {std::pair{9, 0}, std::pair{-1, 0}, std::pair{3, 4}, std::pair{3, -1}}) {
        item->SetIconIndex(kind, colour);
        EXPECT_EQ(item->GetIconIndex(), 7) << kind << "/" << colour;
        EXPECT_EQ(sprite->picture, shown);
    }
    // Every kind has four different pictures, and no two kinds share one.
    std::set<const engine::Picture*> all;
    for (int kind = 0; kind < 9; ++kind)
        for (int colour = 0; colour < 4; ++colour) {
            item->SetIconIndex(kind, colour);
            ASSERT_EQ(item->GetIconIndex(), kind);
            all.insert(sprite->picture);
        }
    EXPECT_EQ(all.size(), 36u);
}

} // namespace
} // namespace barnlark::test
