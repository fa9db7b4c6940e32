// Game 5 in its real scene, played by touch: the level table, the sizes the fruits grow to and the
// openings they belong in, one fruit at a time from the tree, what counts as a fruit still to come,
// the child's mistakes, and the staging that happens only in the first level.
#include "Game5Scene.h"

#include "framework/Droppable.h"

#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// Adds touch-driven helpers to the opened scene, with seed 5 so that each run draws the same
// sizes. OnTree picks a fruit, BringDown taps it and waits for the landing, and PressOne carries
// it to its opening. They keep no record of their own but read the fruit's state each time. None
// of them waits for an accepted fruit to sink, so a test must step until isFruitOnGround() is
// false before it brings down the next; until then the tree does not answer.
struct Game5 : Game5Scene {
    void SetUp() override { Open(5); }

    // An accepted fruit is no longer active though it is still sinking, so it does not count as
    // landed. The first match is enough because only one fruit can be off the tree at a time.
    Fruit* Landed() const {
        for (Fruit* f : fruits->fruits())
            if (f->gameObject().activeSelf() && f->active && f->Mode == Droppable::Modes::Draggable) return f;
        return nullptr;
    }
    // The sorting order is checked besides the mode, so that a fruit already on its way down is
    // not picked again. Whether the fruit is active is not asked, so this can answer before play
    // has begun; the tests wait for Touchable() first.
    Fruit* OnTree() const {
        for (Fruit* f : fruits->fruits())
            if (f->gameObject().activeSelf() && f->Mode == Droppable::Modes::Touch &&
                f->gameObject().GetComponent<engine::Sprite>()->order == FruitManager::kTreeOrder)
                return f;
        return nullptr;
    }
    // The step between began and ended lets the game see the finger down for a frame. A tap
    // therefore costs two frames, which matters where frames are counted.
    void Tap(engine::Vec3 at) {
        app.TouchBegan(at.x, at.y);
        app.Step();
        app.TouchEnded(at.x, at.y);
        app.Step();
    }
    // This overload hides the inherited one with three arguments, so the base has to be named in
    // the call.
    void Carry(Fruit* f, engine::Vec3 to) { Game5Scene::Carry(f, to, 30); }
    // Touches a fruit on the tree and waits until it lies on the ground.
    Fruit* BringDown() {
        // Null means that the tree had no fruit to offer or that nothing landed within three
        // seconds. A fruit already lying on the ground would end the wait at once and be returned
        // in place of the tapped one.
        Fruit* f = OnTree();
        if (!f) return nullptr;
        Tap(f->gameObject().WorldPosition());
        return StepUntil([&] { return Landed() != nullptr; }, 3) ? Landed() : nullptr;
    }
    // Brings a fruit down and puts it into its own opening.
    Fruit* PressOne() {
        Fruit* f = BringDown();
        // The target is read only after the landing, when the fruit has its size and its opening.
        // Whether the drop was accepted is left to the caller to check.
        if (f) Carry(f, f->dropTarget->GetDropTargetPosition());
        return f;
    }
    // The size is told from the opening the fruit was given. Any target other than the small or
    // medium one, null included, counts as Large.
    int Size(const Fruit* f) const {
        if (f->dropTarget == fruits->_dropTargetSmall) return FruitManager::Small;
        if (f->dropTarget == fruits->_dropTargetMedium) return FruitManager::Medium;
        return FruitManager::Large;
    }
    // Counts from the whole trace, so expectations within a test add up: after one "uhah", a later
    // silent mistake must still give 1.
    std::size_t Count(const std::string& event) const { return trace->Lines(event).size(); }
};

TEST_F(Game5, ThreeLevelsOfYellowOrangeAndDarkRedJuiceEachWithItsOwnFruit) {
    const auto& levels = manager->config().levels;
    // An assertion rather than an expectation, because the loop below indexes three levels.
    ASSERT_EQ(levels.size(), 3u);
    const std::array<engine::Color, 3> colours = {engine::Color{1, 1, 0, 1}, engine::Color{1, 0.5f, 0, 1},
                                                  engine::Color{0.588f, 0, 0.216f, 1}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(levels[i].color, colours[i]) << "level " << i + 1;

    // The small picture of each level, and the third fruit for any later level index.
    const std::array<const engine::Picture*, 4> small = {fruits->fruit1Small, fruits->fruit2Small,
                                                         fruits->fruit3Small, fruits->fruit3Small};
    // Index 3 lies past the three-level table and must still give the third fruit's picture.
    for (int level = 0; level < 4; ++level) {
        fruits->Reset(level);
        for (Fruit* f : fruits->fruits()) {
            EXPECT_EQ(f->gameObject().GetComponent<engine::Sprite>()->picture, small[level]) << level;
            // Reset only prepares the fruits; they stay hidden until the level makes them pop up.
            EXPECT_FALSE(f->gameObject().activeSelf());
        }
    }
    // Without these two checks, one picture shared by neighbouring levels would pass the loop
    // above.
    EXPECT_NE(fruits->fruit1Small, fruits->fruit2Small);
    EXPECT_NE(fruits->fruit2Small, fruits->fruit3Small);
}

// Counts decide only whether a size can be drawn, not how often. With {1, 5, 5} each size is
// expected about 1000 times in 3000 draws; weighting by count would give the first only about 273.
// When no count is above zero, the draw falls back to index 0.
TEST(Game5Sizes, ADrawIsEvenAmongTheSizesLeftWhateverTheirCounts) {
    struct Case {
        std::array<int, 3> counts;
        std::array<bool, 3> possible;
    };
    const Case cases[] = {
        {{5, 5, 5}, {true, true, true}},    {{1, 5, 5}, {true, true, true}},
        {{0, 0, 3}, {false, false, true}},  {{0, 2, 0}, {false, true, false}},
        {{4, 0, 1}, {true, false, true}},   {{0, 0, 0}, {true, false, false}},
        {{-1, 0, 0}, {true, false, false}},
    };
    // One seeded generator runs on through the cases, so their order is part of what makes the
    // result repeatable.
    engine::Random random;
    random.Seed(11);
    for (const Case& c : cases) {
        std::array<int, 3> drawn{};
        const int draws = 3000;
        for (int i = 0; i < draws; ++i)
            ++drawn[static_cast<std::size_t>(
                FruitManager::ChooseSize(c.counts[0], c.counts[1], c.counts[2], random))];
        // Each case marks at least one size as possible, so the division below never has a zero
        // divisor.
        int open = 0;
        for (bool p : c.possible)
            open += p ? 1 : 0;
        for (std::size_t s = 0; s < 3; ++s) {
            if (!c.possible[s]) {
                EXPECT_EQ(drawn[s], 0) << "size " << s << " of " << c.counts[0] << c.counts[1] << c.counts[2];
                continue;
            }
            // The margin is 150 draws: 850 to 1150 with three sizes open, 1350 to 1650 with two.
            // With one open the count is exactly 3000, since the others were required to be zero.
            EXPECT_NEAR(drawn[s], draws / open, draws / 20)
                << "size " << s << " of " << c.counts[0] << c.counts[1] << c.counts[2];
        }
    }
}

TEST_F(Game5, FifteenFruitsGrowFiveToEachSizeAndEachBelongsInTheOpeningOfItsSize) {
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    const float small = fruits->fruitMinScale;
    const float large = fruits->fruitMaxScale;
    // The arrays here share one index order, small, medium, large, and Size() must return the same
    // numbers for the lookups below to match. The medium scale is the midpoint of the other two.
    const std::array<float, 3> scale = {small, (small + large) / 2, large};
    const std::array<DropTarget*, 3> opening = {fruits->_dropTargetSmall, fruits->_dropTargetMedium,
                                                fruits->_dropTargetLarge};
    const std::array<float, 3> radius = {fruits->fruitSmallColliderRadius, fruits->fruitMediumColliderRadius,
                                         fruits->fruitLargeColliderRadius};
    std::array<int, 3> sizes{};
    for (int n = 0; n < 15; ++n) {
        Fruit* f = BringDown();
        ASSERT_NE(f, nullptr) << "fruit " << n;
        const auto s = static_cast<std::size_t>(Size(f));
        ++sizes[s];
        // The growth must be over by the landing, since the scale is read as soon as the fruit can
        // be dragged.
        EXPECT_NEAR(f->gameObject().localScale.x, scale[s], 0.02f) << "fruit " << n;
        EXPECT_EQ(f->gameObject().GetComponent<engine::CircleCollider>()->radius, radius[s]);
        // The two other openings are the wrong ones.
        ASSERT_EQ(f->invalidTargets.size(), 2u);
        for (DropTarget* wrong : f->invalidTargets) {
            EXPECT_NE(wrong, opening[s]);
            EXPECT_NE(wrong, nullptr);
        }
        EXPECT_NE(f->invalidTargets[0], f->invalidTargets[1]);
        // It lies on its own spot, a big target for a small finger.
        EXPECT_NEAR(f->gameObject().WorldPosition().x, f->dropLocation.x, 0.05f);
        EXPECT_GE(2 * f->gameObject().GetComponent<engine::CircleCollider>()->WorldRadius(), 1.2f);
        Carry(f, f->dropTarget->GetDropTargetPosition());
        // The fruit turns inactive on the drop itself, but the ground stays taken while it sinks.
        // Without the wait that follows, the next BringDown would tap a tree that does not answer
        // and return null.
        ASSERT_FALSE(f->active) << "accepted";
        ASSERT_TRUE(StepUntil([&] { return !fruits->isFruitOnGround(); }, 4));
    }
    // Single draws are random, yet the totals are fixed: a size whose five are used up can no
    // longer be drawn.
    EXPECT_EQ(sizes, (std::array<int, 3>{5, 5, 5}));
    EXPECT_EQ(Count("play scene uhah"), 0u);
}

TEST_F(Game5, TheOpeningsAreClearlyDifferentInSizeAndTheirSquaresDoNotTouch) {
    const std::array<DropTarget*, 3> o = {fruits->_dropTargetSmall, fruits->_dropTargetMedium,
                                          fruits->_dropTargetLarge};
    for (std::size_t i = 0; i + 1 < o.size(); ++i) {
        // Each opening must be more than 15 percent wider than the one before. For the small and
        // medium radii of 0.6 and 0.7, that is 0.69 against 0.7.
        EXPECT_LT(o[i]->dropTargetRadius * 1.15f, o[i + 1]->dropTargetRadius);
        // The distance between the centres less both half-widths. For the small and medium
        // openings it is 1.4 - 0.6 - 0.7 = 0.1, so one drop point cannot lie in both squares.
        const float gap = std::fabs(o[i + 1]->GetDropTargetPosition().x - o[i]->GetDropTargetPosition().x) -
                          o[i]->dropTargetRadius - o[i + 1]->dropTargetRadius;
        EXPECT_GT(gap, 0.f) << "openings " << i << " and " << i + 1;
    }
    EXPECT_GE(2 * o[0]->dropTargetRadius, 1.2f);
}

TEST_F(Game5, OnlyOneFruitAtATimeAndTheNextOnlyThreeSecondsAfterAnAcceptedDrop) {
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    Fruit* first = OnTree();
    Tap(first->gameObject().WorldPosition());
    // Another fruit touched while the first falls, and again while it lies on the ground.
    Fruit* second = OnTree();
    ASSERT_NE(second, first);
    // Kept as a fixed point, so that the later taps aim at the tree and the comparisons show any
    // movement at all.
    const engine::Vec3 secondOnTree = second->gameObject().WorldPosition();
    Tap(secondOnTree);
    ASSERT_TRUE(StepUntil([&] { return Landed() == first; }, 3));
    Tap(secondOnTree);
    EXPECT_EQ(second->gameObject().WorldPosition(), secondOnTree) << "the second fruit stays on the tree";

    Carry(first, first->dropTarget->GetDropTargetPosition());
    // Read once the carry is over, so it can lie a little after the accepting frame; the check of
    // 180 frames below allows two either way.
    const std::uint64_t accepted = app.engine->time().frame;
    // While the first sinks, the tree does not answer.
    Tap(secondOnTree);
    app.StepSeconds(1);
    EXPECT_EQ(second->gameObject().WorldPosition(), secondOnTree);
    ASSERT_TRUE(StepUntil([&] { return !fruits->isFruitOnGround(); }, 4));
    EXPECT_NEAR(static_cast<double>(app.engine->time().frame - accepted), 3 * 60, 2)
        << "sinking for 3 seconds";
    EXPECT_FALSE(first->gameObject().activeSelf());
    Tap(secondOnTree);
    app.Step();
    EXPECT_NE(second->gameObject().WorldPosition(), secondOnTree) << "now it falls";
}

// Two touches begin before a single step, and a press on the second fruit joins them in that same
// frame. The game must settle on one fruit within the frame, not merely refuse a later touch.
TEST_F(Game5, TwoFingersOnTwoFruitsBringDownOneOfThem) {
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    const std::vector<Fruit*>& all = fruits->fruits();
    const engine::Vec3 a = all[0]->gameObject().WorldPosition();
    const engine::Vec3 b = all[1]->gameObject().WorldPosition();
    app.TouchBegan(a.x, a.y, 0);
    app.TouchBegan(b.x, b.y, 1);
    app.Press(b.x, b.y);
    app.Step();
    app.TouchEnded(a.x, a.y, 0);
    app.TouchEnded(b.x, b.y, 1);
    app.Release(b.x, b.y);
    app.StepSeconds(2);
    int moved = 0;
    // Two seconds are enough for a fall, so a fruit away from its start position is one that left
    // the tree.
    for (Fruit* f : all)
        moved += f->gameObject().WorldPosition() == f->startPosition ? 0 : 1;
    EXPECT_EQ(moved, 1);
    // Nothing was carried to the juicer, so the sum of 14 shows that a fruit is taken off its
    // size's count when it leaves the tree, not when it is accepted.
    EXPECT_EQ(fruits->remaining(FruitManager::Small) + fruits->remaining(FruitManager::Medium) +
                  fruits->remaining(FruitManager::Large),
              14);
}

TEST_F(Game5, AFruitStillOnTheTreeFallingOnTheGroundOrSinkingCountsAsAvailable) {
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    // All but one fruit taken away, as if pressed already.
    for (std::size_t i = 1; i < fruits->fruits().size(); ++i)
        fruits->fruits()[i]->gameObject().SetActive(false);
    Fruit* last = fruits->fruits()[0];
    EXPECT_TRUE(fruits->IsFruitAvailable()) << "on the tree";
    Tap(last->gameObject().WorldPosition());
    EXPECT_TRUE(fruits->IsFruitAvailable()) << "falling";
    ASSERT_TRUE(StepUntil([&] { return Landed() == last; }, 3));
    EXPECT_TRUE(fruits->IsFruitAvailable()) << "on the ground";
    Carry(last, last->dropTarget->GetDropTargetPosition());
    // Sinking takes three seconds. The checks at 2.9 and then 3.1 seconds lie on either side of
    // its end.
    app.StepSeconds(2.9f);
    EXPECT_TRUE(fruits->IsFruitAvailable()) << "sinking";
    app.StepSeconds(0.2f);
    EXPECT_FALSE(fruits->IsFruitAvailable()) << "sunk";
}

TEST_F(Game5, MistakesSendTheFruitBackAndCountNothing) {
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    Fruit* f = BringDown();
    ASSERT_NE(f, nullptr);
    // Exact equality with this spot is asked for after each mistake, so small shifts cannot add up
    // over several drops.
    const engine::Vec3 spot = f->gameObject().WorldPosition();

    // A wrong opening: "uhah", back to its spot, still draggable.
    Carry(f, f->invalidTargets[0]->GetDropTargetPosition());
    EXPECT_EQ(Count("play scene uhah"), 1u);
    EXPECT_EQ(f->gameObject().WorldPosition(), spot);
    EXPECT_TRUE(f->active);
    // The juicer's body between and below the openings, and the open meadow: silent, back again.
    const engine::Vec3 small = fruits->_dropTargetSmall->GetDropTargetPosition();
    const engine::Vec3 medium = fruits->_dropTargetMedium->GetDropTargetPosition();
    // The gap check below writes these radii as plain numbers, so a changed opening must fail here
    // first.
    ASSERT_FLOAT_EQ(fruits->_dropTargetSmall->dropTargetRadius, 0.6f);
    ASSERT_FLOAT_EQ(fruits->_dropTargetMedium->dropTargetRadius, 0.7f);
    // Between the small and the medium square (0.6 and 0.7 around mouths 1.4 apart), at their height.
    ASSERT_LT(small.x + 0.6f, -5.4f);
    ASSERT_GT(medium.x - 0.7f, -5.4f);
    // The strip between the two squares is only 0.1 wide, and x = -5.4 lies in it. A drop there
    // hits the juicer but no opening.
    Carry(f, {-5.4f, small.y, 0});
    Carry(f, {-4.5f, -2, 0});
    Carry(f, {0, -1, 0});
    EXPECT_EQ(Count("play scene uhah"), 1u);
    EXPECT_EQ(f->gameObject().WorldPosition(), spot);
    EXPECT_EQ(Count("play scene machine"), 0u) << "nothing was pressed";

    // A finger that lands on the next fruit while it is still falling and growing, and drags it.
    Carry(f, f->dropTarget->GetDropTargetPosition());
    ASSERT_TRUE(StepUntil([&] { return !fruits->isFruitOnGround(); }, 4));
    Fruit* next = OnTree();
    Tap(next->gameObject().WorldPosition());
    // After 0.4 seconds the fruit is still in the air, so the finger comes down on a moving
    // target.
    app.StepSeconds(0.4f);
    const engine::Vec3 midAir = next->gameObject().WorldPosition();
    app.TouchBegan(midAir.x, midAir.y);
    // The finger stays down for 90 frames, 1.5 seconds, and drifts up to 0.02 * 89 = 1.78 units to
    // the left. The fruit lands in that time, so the touch begins in the fall and outlasts it.
    for (int s = 0; s < 90; ++s) {
        app.Step();
        app.TouchMoved(midAir.x - 0.02f * static_cast<float>(s), midAir.y);
    }
    app.Step();
    app.TouchEnded(0, -4);
    app.Step();
    ASSERT_TRUE(StepUntil([&] { return Landed() == next; }, 2));
    EXPECT_NEAR(next->gameObject().WorldPosition().x, next->dropLocation.x, 0.05f) << "back on its spot";
    // It still goes in, and every accepted fruit is one fill.
    Carry(next, next->dropTarget->GetDropTargetPosition());
    // A fill ends five seconds after its drop, so six seconds let the second one finish before the
    // juice is measured.
    app.StepSeconds(6);
    EXPECT_EQ(Count("play scene machine"), 2u);
    EXPECT_NEAR(glass->contentTop()->WorldPosition().y - glass->contentTopStartPosition().y,
                2 * GlassManager::_topDeltaY, 0.01f);
}

TEST_F(Game5, TheJuicerAndTheGlassArriveInTheFirstLevelOnly) {
    // These are the resting places, not where the two stand now; after the first step both are
    // still near their starts.
    const engine::Vec3 glassAt = glass->glassPosition();
    const engine::Vec3 juicerAt = juicer->juicerPosition();
    app.Step();
    EXPECT_FLOAT_EQ(juicer->_juicer->WorldPosition().y, JuicerManager::kStartY);
    // The glass has made the first step of its arc from its start already.
    EXPECT_NEAR(glass->_glass->WorldPosition().x, GlassManager::kStartPosition.x, 0.1f);
    EXPECT_NEAR(glass->_glass->WorldPosition().y, GlassManager::kStartPosition.y, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    EXPECT_EQ(juicer->_juicer->WorldPosition(), juicerAt);
    EXPECT_EQ(glass->_glass->WorldPosition(), glassAt);
    EXPECT_EQ(glass->straw()->WorldPosition(), glass->strawPosition());
    EXPECT_TRUE(juicer->shadow()->activeSelf());
    EXPECT_EQ(Count("play scene bombwhistle"), 1u);
    ASSERT_EQ(Count("play scene thud"), 1u);
    // The whistle for 2.5 seconds, then 0.3 seconds of fall; the thud comes with the landing.
    EXPECT_NEAR(static_cast<double>(trace->Lines("play scene thud")[0].frame -
                                    trace->Lines("play scene bombwhistle")[0].frame),
                2.8 * 60, 2);
    EXPECT_EQ(Count("play scene glass-impact"), 2u);
    EXPECT_EQ(Count("play scene springy"), 1u);

    // The level ends only when its fifteen fruits are pressed. The 30 seconds allowed afterwards
    // cover the last pouring and the hen's whole visit.
    for (int n = 0; n < 15; ++n) {
        ASSERT_NE(PressOne(), nullptr) << n;
        ASSERT_TRUE(StepUntil([&] { return !fruits->isFruitOnGround(); }, 4));
    }
    ASSERT_TRUE(StepUntil([&] { return manager->levelIndex() == 1; }, 30));
    // The second level's fruits pop up at once: 15 plops, 1.5 seconds, and nothing drops again.
    const std::uint64_t level2 = app.engine->time().frame;
    ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 3));
    EXPECT_NEAR(static_cast<double>(app.engine->time().frame - level2), 1.5 * 60, 3);
    EXPECT_EQ(Count("play scene bombwhistle"), 1u);
    EXPECT_EQ(Count("play scene thud"), 1u);
    EXPECT_EQ(Count("play scene springy"), 1u);
    EXPECT_EQ(juicer->_juicer->WorldPosition(), juicerAt);
    EXPECT_EQ(glass->_glass->WorldPosition(), glassAt);
    // The new level shows its own small picture, so the fruits were set up again and not just
    // shown once more.
    EXPECT_EQ(OnTree()->gameObject().GetComponent<engine::Sprite>()->picture, fruits->fruit2Small);
}

} // namespace
} // namespace barnlark::test
