// Game 9 in its real scene, played by touch: the dealing of the tree's fruit in each level, the one
// place that takes a fruit, the refusal of a wrong fruit, the hint hand, two fingers at once, the
// rhythm of a level, and the two walkers of the background.
#include "GameScene.h"

#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "games/patterns/Game9Manager.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

struct Game9 : GameScene<Game9Manager> {
    void SetUp() override { OpenScene("Game9", 5); }

    const Game9Manager::Level& Level() const {
        return manager->config().levels[static_cast<std::size_t>(manager->currentLevelIndex())];
    }
    int Length() const { return static_cast<int>(Level().fruitSequence.size()); }
    int Expected() const { return Game9Manager::ExpectedKind(Level(), manager->currentDropTargetIndex()); }
    engine::SceneObject* Place(int i) const { return manager->groundFruits()[static_cast<std::size_t>(i)]; }
    // The level's pattern stands on the row and the child may play.
    bool Ready() const {
        const int length = Length();
        if (manager->currentDropTargetIndex() != length) return false;
        for (int i = 0; i < length; ++i)
            if (!Place(i)->activeSelf()) return false;
        return true;
    }
    bool WaitForLevel(int levelIndex) {
        return StepUntil([&] { return manager->currentLevelIndex() == levelIndex && Ready(); }, 120);
    }
    Droppable* FruitOfKind(int kind, const Droppable* other = nullptr) const {
        for (Droppable* f : manager->treeFruits())
            if (f != other && f->gameObject().activeSelf() && manager->KindOf(*f) == kind) return f;
        return nullptr;
    }
    std::map<int, int> KindsOnTree() const {
        std::map<int, int> kinds;
        for (Droppable* f : manager->treeFruits())
            if (f->gameObject().activeSelf()) ++kinds[manager->KindOf(*f)];
        return kinds;
    }
    // The path of a careful finger: straight down below the tree (between the fruits below), then on
    // to `to`; t runs from 0 to 1.
    static engine::Vec3 Along(engine::Vec3 from, engine::Vec3 to, float t) {
        const engine::Vec3 via{from.x, 0.2f, 0};
        const engine::Vec3 a = t < 0.5f ? from : via;
        const engine::Vec3 b = t < 0.5f ? via : to;
        const float k = t < 0.5f ? t * 2 : t * 2 - 1;
        return a + (b - a) * k;
    }
    static constexpr int kCarrySteps = 80;
    // A finger takes the fruit at its centre, carries it along that path in small steps, lets go.
    void Carry(const Droppable* fruit, engine::Vec3 to) {
        const engine::Vec3 from = fruit->gameObject().WorldPosition();
        app.DragAlong(from, to, kCarrySteps, [&](float t) { return Along(from, to, t); });
    }
    void FillRow() {
        while (manager->currentDropTargetIndex() < Game9Manager::kPlaceCount) {
            const int before = manager->currentDropTargetIndex();
            Droppable* fruit = FruitOfKind(Expected());
            ASSERT_NE(fruit, nullptr)
                << "level " << manager->currentLevelIndex() + 1 << " ran out of kind " << Expected();
            Carry(fruit, Place(before)->WorldPosition());
            ASSERT_EQ(manager->currentDropTargetIndex(), before + 1);
        }
    }
    bool HandShown() const { return manager->helpingHand->IsShown(); }
    engine::Vec3 HandAt() const { return manager->helpingHand->gameObject().WorldPosition(); }
};

TEST_F(Game9, EachKindGetsItsShareOfTheTreeAndTheFirstKindWhatIsLeftOver) {
    // Fifteen fruits on the tree. Level 1 (0, 3): 7 each, and the one left over goes to kind 0.
    // Level 4 (3, 1, 1): 5 and 10. Level 7 (3, 3, 3, 0): 11 and 3, one over to kind 3. Level 13
    // (2, 3, 1, 4): 3 each, three over to kind 2. Level 14 (0, 0, 0, 0, 4): 12 and 3.
    const std::map<int, std::map<int, int>> dealt = {{0, {{0, 8}, {3, 7}}},
                                                     {3, {{3, 5}, {1, 10}}},
                                                     {6, {{3, 12}, {0, 3}}},
                                                     {12, {{2, 6}, {3, 3}, {1, 3}, {4, 3}}},
                                                     {13, {{0, 12}, {4, 3}}}};
    ASSERT_EQ(manager->treeFruits().size(), 15u);
    for (int level = 0; level <= 13; ++level) {
        ASSERT_TRUE(WaitForLevel(level)) << "level " << level + 1;
        auto it = dealt.find(level);
        if (it != dealt.end()) {
            EXPECT_EQ(KindsOnTree(), it->second) << "level " << level + 1;
        }
        FillRow();
    }
    EXPECT_TRUE(trace->Lines("play scene uhah").empty());
}

TEST_F(Game9, OnlyTheCurrentPlaceTakesTheFruit) {
    ASSERT_TRUE(WaitForLevel(0));
    Droppable* apple = FruitOfKind(0);
    ASSERT_NE(apple, nullptr);
    const engine::Vec3 onTree = apple->gameObject().WorldPosition();
    // The right fruit, one place too far: it goes back to the tree without a sound.
    Carry(apple, Place(3)->WorldPosition());
    EXPECT_TRUE(trace->Lines("play scene jump").empty());
    EXPECT_TRUE(trace->Lines("play scene uhah").empty());
    EXPECT_EQ(manager->currentDropTargetIndex(), 2);
    EXPECT_FALSE(Place(3)->activeSelf());
    EXPECT_EQ(apple->gameObject().WorldPosition(), onTree);
    EXPECT_TRUE(apple->active) << "and can be taken again";
    // On the current place it is taken: the place shows it, the fruit leaves the tree.
    Carry(apple, Place(2)->WorldPosition());
    EXPECT_EQ(trace->Lines("play scene jump").size(), 1u);
    EXPECT_EQ(manager->currentDropTargetIndex(), 3);
    EXPECT_EQ(manager->currentSequenceIndex(), 1);
    ASSERT_TRUE(Place(2)->activeSelf());
    EXPECT_EQ(Place(2)->GetComponent<engine::Sprite>()->picture, manager->_fruitSprites[0]);
    EXPECT_FALSE(apple->gameObject().activeSelf());
    EXPECT_EQ(apple->gameObject().WorldPosition(), onTree);
}

// Most straight carries from the top of the tree to the row pass over other fruit. The carried fruit
// stays in the finger over them, on a screen that reports the finger as a touch alone as on one that
// also reports it as the pointer.
class Game9Across : public Game9, public ::testing::WithParamInterface<bool> {};

TEST_P(Game9Across, AFruitCarriedStraightAcrossOtherFruitStaysInTheFinger) {
    const bool withPointer = GetParam();
    ASSERT_TRUE(WaitForLevel(0));
    const engine::Vec3 to = Place(2)->WorldPosition();
    // The right fruit whose straight way to the place crosses the most other fruit.
    Droppable* carried = nullptr;
    int crossedMost = 0;
    for (Droppable* f : manager->treeFruits()) {
        if (!f->gameObject().activeSelf() || manager->KindOf(*f) != Expected()) continue;
        const engine::Vec3 from = f->gameObject().WorldPosition();
        int crossed = 0;
        for (Droppable* other : manager->treeFruits()) {
            if (other == f || !other->gameObject().activeSelf()) continue;
            for (int k = 1; k < 100; ++k) {
                if (other->OwnColliderContains(from + (to - from) * (static_cast<float>(k) / 100))) {
                    ++crossed;
                    break;
                }
            }
        }
        if (crossed > crossedMost) {
            crossedMost = crossed;
            carried = f;
        }
    }
    ASSERT_NE(carried, nullptr) << "no carry crosses another fruit";
    const engine::Vec3 from = carried->gameObject().WorldPosition();
    auto pointer = [&](engine::InputEvent::Kind kind, engine::Vec3 at) {
        if (!withPointer) return;
        engine::InputEvent e{kind};
        e.position = app.engine->mainCamera().WorldToScreenPoint(at);
        app.engine->input().Queue(e);
    };
    app.TouchBegan(from.x, from.y);
    pointer(engine::InputEvent::Kind::PointerDown, from);
    app.Step();
    for (int s = 1; s <= kCarrySteps; ++s) {
        const engine::Vec3 p = from + (to - from) * (static_cast<float>(s) / kCarrySteps);
        app.TouchMoved(p.x, p.y);
        pointer(engine::InputEvent::Kind::PointerMove, p);
        app.Step();
        ASSERT_LT(engine::Distance(carried->gameObject().WorldPosition(), p), 1e-3f)
            << "left behind at step " << s << " of a carry across " << crossedMost << " fruit";
    }
    app.TouchEnded(to.x, to.y);
    pointer(engine::InputEvent::Kind::PointerUp, to);
    app.Step();
    EXPECT_EQ(FramesOf("play scene jump").size(), 1u);
    EXPECT_EQ(manager->currentDropTargetIndex(), 3);
    EXPECT_FALSE(carried->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Hands, Game9Across, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "TouchAndPointer" : "TouchAlone");
});

TEST_F(Game9, AWrongFruitOnTheCurrentPlaceIsRefusedAndGoesBack) {
    ASSERT_TRUE(WaitForLevel(0));
    Droppable* pear = FruitOfKind(3);
    ASSERT_NE(pear, nullptr);
    const engine::Vec3 onTree = pear->gameObject().WorldPosition();
    Carry(pear, Place(2)->WorldPosition());
    EXPECT_EQ(trace->Lines("play scene uhah").size(), 1u);
    EXPECT_TRUE(trace->Lines("play scene jump").empty());
    EXPECT_EQ(manager->currentDropTargetIndex(), 2);
    EXPECT_FALSE(Place(2)->activeSelf());
    EXPECT_EQ(pear->gameObject().WorldPosition(), onTree);
    EXPECT_TRUE(pear->active);
    EXPECT_TRUE(pear->gameObject().activeSelf());
    // The pear is what place 3 wants once the apple is there.
    Carry(FruitOfKind(0), Place(2)->WorldPosition());
    Carry(pear, Place(3)->WorldPosition());
    EXPECT_EQ(trace->Lines("play scene jump").size(), 2u);
    EXPECT_EQ(manager->currentDropTargetIndex(), 4);
}

TEST_F(Game9, TheHintPointsFromAUsableFruitToTheCurrentPlaceAfterEveryDrop) {
    ASSERT_TRUE(WaitForLevel(0));
    const engine::Vec3 offset{0.28f, -0.53f, 0};
    for (int place = 2; place <= 3; ++place) {
        const Droppable* usable = manager->FindValidActiveFruit();
        ASSERT_NE(usable, nullptr);
        EXPECT_EQ(manager->KindOf(*usable), Expected());
        EXPECT_TRUE(usable->gameObject().activeSelf());
        // Five seconds of rest, then the hand shows on that fruit and slides to the place.
        app.StepSeconds(4.9f);
        EXPECT_FALSE(HandShown());
        ASSERT_TRUE(StepUntil([&] { return HandShown(); }, 0.2f));
        const engine::Vec3 start = usable->gameObject().WorldPosition() + offset;
        EXPECT_LT((HandAt() - start).Length(), 0.2f) << "place " << place;
        app.StepSeconds(1.6f);
        EXPECT_LT((HandAt() - (Place(place)->WorldPosition() + offset)).Length(), 1e-3f) << "place " << place;
        Carry(manager->FindValidActiveFruit(), Place(place)->WorldPosition());
        EXPECT_FALSE(HandShown()) << "a drag puts the hand away";
    }
}

TEST_F(Game9, NoHintWhenTheTreeHasNoFruitOfTheKindThatComesNext) {
    ASSERT_TRUE(WaitForLevel(0));
    for (Droppable* f : manager->treeFruits())
        if (manager->KindOf(*f) == Expected()) f->gameObject().SetActive(false);
    EXPECT_EQ(manager->FindValidActiveFruit(), nullptr);
    // A touch on the grass ends in a drop of every fruit: the hint is looked for again, and none found.
    app.TouchBegan(0, -1.2f);
    app.Step();
    app.TouchEnded(0, -1.2f);
    app.Step();
    EXPECT_FALSE(StepUntil([&] { return HandShown(); }, 20));
}

// Two fingers bring a right fruit each to the one place: the first to lift fills it, the other fruit goes
// back to the tree.
TEST_F(Game9, TwoFingersCarryingToThePlaceFillItOnce) {
    ASSERT_TRUE(WaitForLevel(0));
    Droppable* first = FruitOfKind(0);
    Droppable* second = FruitOfKind(0, first);
    ASSERT_TRUE(first && second);
    const engine::Vec3 a = first->gameObject().WorldPosition();
    const engine::Vec3 b = second->gameObject().WorldPosition();
    const engine::Vec3 to = Place(2)->WorldPosition();
    // Both fingers carry a right fruit to the current place and lift there together.
    app.TouchBegan(a.x, a.y, 0);
    app.TouchBegan(b.x, b.y, 1);
    app.Step();
    for (int s = 1; s <= kCarrySteps; ++s) {
        const float t = static_cast<float>(s) / kCarrySteps;
        const engine::Vec3 p = Along(a, to, t), q = Along(b, to, t);
        app.TouchMoved(p.x, p.y, 0);
        app.TouchMoved(q.x, q.y, 1);
        app.Step();
    }
    app.TouchEnded(to.x, to.y, 0);
    app.TouchEnded(to.x, to.y, 1);
    app.Step();
    EXPECT_EQ(trace->Lines("play scene jump").size(), 1u);
    EXPECT_EQ(manager->currentDropTargetIndex(), 3);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(second->gameObject().WorldPosition(), b) << "back on the tree";
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(second->active);
}

// The tree fills, then the row shows the pattern place by place; until it is all there a fruit cannot
// be taken: the child continues a pattern that it has seen.
TEST_F(Game9, NoFruitCanBeTakenUntilTheWholePatternStandsOnTheRow) {
    ASSERT_TRUE(StepUntil([&] { return FramesOf("play scene plop").size() == 15; }, 5));
    app.Step(8);
    ASSERT_TRUE(FramesOf("play scene springy -").empty());
    Droppable* apple = FruitOfKind(0);
    const engine::Vec3 onTree = apple->gameObject().WorldPosition();
    for (int shown = 0; shown < Length(); ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(
            StepUntil([&] { return FramesOf("play scene springy -").size() == std::size_t(shown); }, 3));
        Carry(apple, Place(2)->WorldPosition());
        EXPECT_TRUE(FramesOf("play scene jump").empty());
        EXPECT_EQ(manager->currentDropTargetIndex(), 2);
        EXPECT_EQ(apple->gameObject().WorldPosition(), onTree) << "the fruit stays on the tree";
        EXPECT_TRUE(FramesOf("play scene uhah").empty());
    }
    ASSERT_TRUE(StepUntil([&] { return Ready(); }, 3));
    EXPECT_TRUE(apple->active);
    FillRow();
    EXPECT_EQ(FramesOf("play scene jump").size(), 10u);
    EXPECT_EQ(FramesOf("play scene applause").size(), 1u);
    EXPECT_TRUE(FramesOf("play scene uhah").empty());
}

// A child may keep a spare fruit in one hand while the other fills the row; the hand is still down
// when the next level hangs that fruit on the tree again.
class Game9Held : public Game9, public ::testing::WithParamInterface<bool> {};

TEST_P(Game9Held, AFruitHeldWhenTheRowFillsStaysOnTheTreeInTheNextLevel) {
    auto pointerTo = [&](engine::Vec3 p) {
        engine::InputEvent e{engine::InputEvent::Kind::PointerMove};
        e.position = app.engine->mainCamera().WorldToScreenPoint(p);
        app.engine->input().Queue(e);
    };
    const bool pointerHolds = GetParam();
    ASSERT_TRUE(WaitForLevel(0));
    while (manager->currentDropTargetIndex() < Game9Manager::kPlaceCount - 1) {
        const int before = manager->currentDropTargetIndex();
        Carry(FruitOfKind(Expected()), Place(before)->WorldPosition());
        ASSERT_EQ(manager->currentDropTargetIndex(), before + 1);
    }
    Droppable* last = FruitOfKind(Expected());
    Droppable* spare = FruitOfKind(Expected(), last);
    ASSERT_TRUE(last && spare);
    const engine::Vec3 rest = spare->gameObject().WorldPosition();
    const engine::Vec3 from = last->gameObject().WorldPosition();
    const engine::Vec3 to = Place(Game9Manager::kPlaceCount - 1)->WorldPosition();
    // One hand takes the spare fruit, the other carries the last one to the row.
    if (pointerHolds) {
        app.Press(rest.x, rest.y);
        app.TouchBegan(from.x, from.y);
    } else {
        app.TouchBegan(rest.x, rest.y);
        app.Press(from.x, from.y);
    }
    app.Step();
    for (int s = 1; s <= kCarrySteps; ++s) {
        const engine::Vec3 p = Along(from, to, static_cast<float>(s) / kCarrySteps);
        pointerHolds ? app.TouchMoved(p.x, p.y) : pointerTo(p);
        app.Step();
    }
    if (pointerHolds)
        app.TouchEnded(to.x, to.y);
    else
        app.Release(to.x, to.y);
    app.Step();
    ASSERT_EQ(manager->currentDropTargetIndex(), Game9Manager::kPlaceCount);
    // The hand that holds the spare fruit wanders while the level closes, and is still down.
    const engine::Vec3 away{rest.x - 3, rest.y - 3, 0};
    pointerHolds ? pointerTo(away) : app.TouchMoved(rest.x + 0.1f, rest.y);
    ASSERT_TRUE(WaitForLevel(1));
    ASSERT_TRUE(spare->gameObject().activeSelf());
    pointerHolds ? pointerTo({away.x + 0.2f, away.y, 0}) : app.TouchMoved(rest.x + 0.2f, rest.y);
    app.Step(3);
    EXPECT_EQ(spare->gameObject().WorldPosition(), spare->initialPosition)
        << "the fruit hangs on the tree, not in the hand that held it in the last level";
    pointerHolds ? app.Release(away.x, away.y) : app.TouchEnded(rest.x + 0.2f, rest.y);
    app.Step();
}

INSTANTIATE_TEST_SUITE_P(Hands, Game9Held, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Pointer" : "Finger"); });

TEST_F(Game9, ALevelRunsAtItsCalmPace) {
    ASSERT_TRUE(WaitForLevel(0));
    // Fifteen fruits pop onto the tree a tenth of a second apart, a second after the scene starts;
    // the two pattern fruits follow a second apart, the first a second after the last plop's pause.
    const auto plops = FramesOf("play scene plop");
    ASSERT_EQ(plops.size(), 15u);
    EXPECT_EQ(plops[0], 61u);
    for (std::size_t i = 1; i < plops.size(); ++i)
        EXPECT_EQ(plops[i] - plops[i - 1], 6u);
    const auto springs = FramesOf("play scene springy -");
    ASSERT_EQ(springs.size(), 2u);
    EXPECT_EQ(springs[0] - plops.back(), 66u);
    EXPECT_EQ(springs[1] - springs[0], 60u);

    FillRow();
    const std::uint64_t done = FramesOf("play scene jump").back();
    EXPECT_EQ(FramesOf("play scene applause"), std::vector<std::uint64_t>{done})
        << "applause as the row fills";
    for (Droppable* f : manager->treeFruits())
        EXPECT_FALSE(f->active) << "the tree is frozen";
    std::vector<Droppable*> left;
    for (Droppable* f : manager->treeFruits())
        if (f->gameObject().activeSelf()) left.push_back(f);
    EXPECT_EQ(left.size(), 5u);

    // Two seconds later the bunny hops across for four, then the fruit left on the tree bursts.
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene air").empty(); }, 10));
    const std::uint64_t crossing = FramesOf("play scene bite")[0];
    EXPECT_EQ(crossing - done, 120u);
    EXPECT_EQ(FramesOf("play scene springy-loop")[0], crossing);
    EXPECT_NEAR(static_cast<double>(FramesOf("stop scene springy-loop")[0] - crossing), 241, 1);
    EXPECT_EQ(FramesOf("stop scene bite"), FramesOf("stop scene springy-loop"));
    EXPECT_EQ(FramesOf("play scene air"), FramesOf("stop scene bite"));
    engine::SceneObject* bunny = manager->gameObject().Child(2);
    EXPECT_LT((bunny->WorldPosition() - Game9Manager::kPeerManEnd).Length(), 1e-4f);
    for (Droppable* f : left) {
        EXPECT_FALSE(f->gameObject().GetComponent<engine::Sprite>()->enabled) << "burst";
        EXPECT_TRUE(f->gameObject().Child(0)->activeSelf()) << "puff shown";
    }

    // The next level starts with the row cleared, the bunny back at the left, every fruit drawn again.
    ASSERT_TRUE(StepUntil([&] { return manager->currentLevelIndex() == 1; }, 3));
    EXPECT_NEAR(static_cast<double>(FramesOf("play scene plop")[15] - FramesOf("play scene air")[0]), 120, 1);
    for (int i = 2; i < Game9Manager::kPlaceCount; ++i)
        EXPECT_FALSE(Place(i)->activeSelf()) << "place " << i;
    EXPECT_LT((bunny->WorldPosition() - Game9Manager::kPeerManStart).Length(), 1e-4f);
    for (Droppable* f : manager->treeFruits()) {
        EXPECT_FALSE(f->active) << "not to be taken before the pattern is up";
        EXPECT_TRUE(f->gameObject().GetComponent<engine::Sprite>()->enabled);
        EXPECT_EQ(f->gameObject().WorldPosition(), f->initialPosition);
    }
    ASSERT_TRUE(StepUntil([&] { return Ready(); }, 10));
    for (Droppable* f : manager->treeFruits())
        EXPECT_TRUE(f->active);
}

TEST_F(Game9, TheHenAndTheSmallBunnyWalkToAndFroFacingTheWayTheyGo) {
    engine::SceneObject* small = manager->gameObject().Child(3);
    engine::SceneObject* hen = manager->gameObject().Child(4);
    // Each sets off to the right after its first pause, then comes back.
    const float henX = Game9Manager::kChickenX, smallX = Game9Manager::kSmallX;
    ASSERT_TRUE(StepUntil([&] { return hen->WorldPosition().x > -henX + 0.5f; }, 8));
    EXPECT_EQ(hen->localScale.x, -0.5f) << "mirrored: the hen's picture looks left";
    ASSERT_TRUE(StepUntil([&] { return hen->WorldPosition().x >= henX; }, 16));
    ASSERT_TRUE(StepUntil([&] { return hen->WorldPosition().x < henX - 0.5f; }, 8));
    EXPECT_EQ(hen->localScale.x, 0.5f);
    EXPECT_EQ(hen->WorldPosition().y, 1.5f);

    ASSERT_TRUE(StepUntil([&] { return small->WorldPosition().x > -smallX + 0.5f; }, 30));
    EXPECT_EQ(small->localScale.x, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return small->WorldPosition().x >= smallX; }, 6));
    ASSERT_TRUE(StepUntil([&] { return small->WorldPosition().x < smallX - 0.5f; }, 20));
    EXPECT_EQ(small->localScale.x, -0.2f);
    EXPECT_EQ(small->WorldPosition().y, 3.31f);
}

} // namespace
} // namespace barnlark::test
