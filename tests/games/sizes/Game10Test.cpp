// Game 10 in its real scene: the chicks' arrival, the two landing orders, the sizes of every level,
// the moment the copies can be dragged, the hint's order, wrong drops and stray fingers, a whole game
// by touch, and a picture list longer than the size table refused at load.
#include "GameScene.h"

#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "games/sizes/Game10Manager.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using Size = Game10Manager::Size;
// The order matters: the tests index places, base and the landing lists by size, with Large as 0,
// Medium as 1 and Small as 2, and one test steps from a size to the one before it by subtracting
// 1.
constexpr std::array<Size, 3> kSizes = {Game10Manager::Large, Game10Manager::Medium, Game10Manager::Small};

// There is no SetUp here, so each test calls Open itself. That lets a test choose its seed or open
// the scene several times, and hand is read again from the manager each time because it belongs to
// the scene just opened.
struct Game10 : GameScene<Game10Manager> {
    HelpingHand* hand = nullptr;

    void Open(unsigned seed = 5) {
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game10", seed));
        hand = manager->helpingHand;
        ASSERT_NE(hand, nullptr);
    }
    bool AllDraggable() const {
        for (Size s : kSizes)
            if (!manager->droppable(s)->active) return false;
        return true;
    }
    // Together with AllDraggable this tells three states apart: none, some and all of the copies
    // free. Some but not all is the state the timing test rules out.
    bool AnyDraggable() const {
        for (Size s : kSizes)
            if (manager->droppable(s)->active) return true;
        return false;
    }
    engine::Vec3 ChickAt(Size s) const { return manager->chick(s)->WorldPosition(); }
    // A finger takes the copy at its centre and carries it in small steps to `to`, then lifts.
    void Carry(Size s, engine::Vec3 to) { app.Drag(manager->item(s)->WorldPosition(), to, 30); }
    void Give(Size s) { Carry(s, ChickAt(s)); }
    // The hint's fingertip path starts on the copy it shows; the picture sits off by the offset.
    bool HandStartsOn(Size s) const {
        // The expected offset is 0.28 right and 0.53 down, with 0.3 of slack on each axis. A hand
        // 0.4 right of the copy and 0.6 below it passes, since the differences are 0.12 and 0.07.
        const engine::Vec3 d = hand->gameObject().WorldPosition() - manager->item(s)->WorldPosition();
        return hand->IsShown() && std::fabs(d.x - 0.28f) < 0.3f && std::fabs(d.y + 0.53f) < 0.3f;
    }
};

TEST_F(Game10, ChicksDropInTurnAndTheFirstCopiesFallWhenTheSmallOneHasLanded) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return FramesOf("play scene falling").size() == 2; }, 10));
    const std::uint64_t start = FramesOf("play scene falling")[0];
    // Reading with at(0) makes a missing landing sound throw and fail the test, where [0] on an
    // empty list would be undefined.
    const std::uint64_t l = FramesOf("play scene chick1").at(0), m = FramesOf("play scene chick2").at(0),
                        s = FramesOf("play scene chick3").at(0);
    // Two seconds of falling each, 0.8 seconds apart; a move's callback comes one frame after its
    // last step.
    EXPECT_EQ(l - start, 121u);
    // 0.8 seconds at 60 frames a second is 48 frames. The extra callback frame is in both landings
    // and cancels out, while the first fall, measured from its start, keeps it: 120 + 1.
    EXPECT_EQ(m - l, 48u);
    EXPECT_EQ(s - m, 48u);
    EXPECT_EQ(FramesOf("play scene falling")[1], s) << "the first copy sets off as the small chick lands";
    const std::array<engine::Vec3, 3> places = {engine::Vec3{-5.71f, 1.14f, 0}, engine::Vec3{0.7f, 0.3f, 0},
                                                engine::Vec3{6.04f, 0, 0}};
    for (Size size : kSizes) {
        // The position is compared almost exactly, so a chick that stopped a step short of its
        // place would fail here.
        EXPECT_LT(engine::Distance(ChickAt(size), places[size]), 1e-4f) << "chick " << size;
        auto* animator = manager->chick(size)->GetComponent<engine::Animator>();
        EXPECT_EQ(animator->GetInteger("colorIndex"), 3);
        EXPECT_TRUE(animator->GetBool("idle"));
        EXPECT_TRUE(manager->chick(size)->Child(Game10Manager::kShownWhenLanded)->activeSelf());
    }
}

TEST_F(Game10, TheShadowsComeOnlyOnceAllThreeHaveLanded) {
    Open();
    // This stops as the medium chick lands, with the small one still 48 frames from the ground.
    // Two chicks are down by then, so a shadow switched on per chick would show up in the loop
    // below.
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene chick2").empty(); }, 10));
    for (Size size : kSizes)
        EXPECT_FALSE(manager->chick(size)->Child(Game10Manager::kShownWhenLanded)->activeSelf());
}

TEST_F(Game10, TheCopiesLandInOneOfTwoOrdersNeverUnderTheirOwnChick) {
    // Landing places, left to right: -5.818, 0.23, 5.49. Order A: medium, small, large; B: small,
    // large, medium.
    const std::vector<float> a = {5.49f, -5.818f, 0.23f}, b = {0.23f, 5.49f, -5.818f};
    // Holds 0 for order A and 1 for order B. Sixteen fixed seeds make the result repeatable, and
    // both values must turn up among them.
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        Open(seed);
        ASSERT_TRUE(StepUntil([&] { return AllDraggable(); }, 20));
        std::vector<float> xs;
        // Filled in the order of kSizes, so xs[0] is the large copy, xs[1] the medium and xs[2]
        // the small, matching a and b. In order A the large copy lies at 5.49, far from its chick
        // at -5.71.
        for (Size s : kSizes) {
            xs.push_back(manager->item(s)->WorldPosition().x);
            EXPECT_NEAR(manager->item(s)->WorldPosition().y, -3.1176f, 0.2f) << "on the ground";
        }
        const bool isA = std::fabs(xs[0] - a[0]) < 0.05f && std::fabs(xs[1] - a[1]) < 0.05f &&
                         std::fabs(xs[2] - a[2]) < 0.05f;
        const bool isB = std::fabs(xs[0] - b[0]) < 0.05f && std::fabs(xs[1] - b[1]) < 0.05f &&
                         std::fabs(xs[2] - b[2]) < 0.05f;
        EXPECT_TRUE(isA || isB) << "seed " << seed << ": " << xs[0] << " " << xs[1] << " " << xs[2];
        // Anything that is not A is counted as B, which is harmless only because the check above
        // has already failed for a layout that is neither.
        seen.insert(isA ? 0 : 1);
    }
    EXPECT_EQ(seen.size(), 2u) << "both orders come up";
}

TEST_F(Game10, TheThirdCopyCanBeDraggedSixPointNineSecondsAfterTheLevelBegins) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene chick3").empty(); }, 10));
    // The small chick's landing starts the level, so the count runs from there: three copies at 90
    // + 48 frames make 414, and one callback frame for each of the six hops brings it to 420.
    const std::uint64_t begins = FramesOf("play scene chick3")[0];
    // The copies fall one after another: 1.5 + 0.8 seconds each, none draggable on the way.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The check sits inside the condition so that it runs at each frame of the wait.
            // Looking only at the end would miss a copy that came free early.
            EXPECT_FALSE(AnyDraggable() && !AllDraggable()) << "all three become draggable together";
            return AllDraggable();
        },
        10));
    // 6.9 seconds is 414 frames; each of the six hops ends one frame after its last step.
    EXPECT_EQ(frame() - begins, 414u + 6u);
    EXPECT_EQ(FramesOf("play scene jump").size(), 6u) << "a hop sound as each copy bounces and lands";
}

TEST_F(Game10, TheHintShowsLargeThenMediumThenSmallAndStopsAfterTheLast) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return AllDraggable(); }, 20));
    EXPECT_FALSE(hand->IsShown());
    // Stopping at 4.9 seconds and then allowing 0.2 more pins the hint between 4.9 and 5.1 seconds
    // of waiting.
    app.StepSeconds(4.9f);
    EXPECT_FALSE(hand->IsShown()) << "five seconds of waiting first";
    ASSERT_TRUE(StepUntil([&] { return hand->IsShown(); }, 0.2f));
    EXPECT_TRUE(HandStartsOn(Game10Manager::Large));

    // A drag that begins hides it at once.
    const engine::Vec3 at = manager->item(Game10Manager::Large)->WorldPosition();
    // The finger goes down and up on the same spot, so the copy is not given away and the loop
    // below can still give it. Each touch is followed by a step so that the game handles it before
    // the next check.
    app.TouchBegan(at.x, at.y);
    app.Step();
    EXPECT_FALSE(hand->IsShown());
    app.TouchEnded(at.x, at.y);
    app.Step();

    for (Size next : {Game10Manager::Medium, Game10Manager::Small}) {
        // next - 1 is the size the hint has just shown: Large is given before Medium is expected,
        // then Medium before Small.
        Give(static_cast<Size>(next - 1));
        ASSERT_TRUE(StepUntil([&] { return hand->IsShown(); }, 6)) << "size " << next;
        EXPECT_TRUE(HandStartsOn(next)) << "size " << next;
    }
    Give(Game10Manager::Small);
    EXPECT_FALSE(manager->waiting());
    // 6.5 seconds is longer than the five-second wait for a hint but shorter than the 6.9 seconds
    // the next copies need to come free, so a hint in this span could only be a leftover from the
    // finished level.
    app.StepSeconds(6.5f);
    EXPECT_FALSE(hand->IsShown()) << "nothing left to show until the next copies have landed";
}

TEST_F(Game10, AMissedDropSendsTheCopyBackAndOnlyAWrongChickSaysUhah) {
    struct Case {
        const char* what;
        Size size;
        engine::Vec3 to;
        std::size_t uhahs;
    };
    const Case cases[] = {
        {"small copy onto the large chick", Game10Manager::Small, {-5.71f, 1.14f, 0}, 1},
        {"large copy onto the medium chick", Game10Manager::Large, {0.7f, 0.3f, 0}, 1},
        {"let go in the grass", Game10Manager::Medium, {-2.5f, -1.5f, 0}, 0},
        {"let go outside the window", Game10Manager::Medium, {-14, 2, 0}, 0},
    };
    for (const Case& c : cases) {
        // Each case opens the scene afresh, so the sounds are counted from zero and uhahs is the
        // number for that case alone, not a running total.
        Open();
        ASSERT_TRUE(StepUntil([&] { return AllDraggable(); }, 20));
        const engine::Vec3 rest = manager->item(c.size)->WorldPosition();
        Carry(c.size, c.to);
        EXPECT_EQ(FramesOf("play scene uhah").size(), c.uhahs) << c.what;
        EXPECT_TRUE(FramesOf("play scene springy").empty()) << c.what;
        EXPECT_LT(engine::Distance(manager->item(c.size)->WorldPosition(), rest), 1e-4f) << c.what;
        EXPECT_TRUE(manager->droppable(c.size)->active) << c.what << ": it can be taken again";
        // Child 0 of a chick is the picture of the first level, which must stay hidden when its
        // copy was not delivered.
        for (Size s : kSizes)
            EXPECT_FALSE(manager->chick(s)->Child(0)->activeSelf()) << c.what;
    }
}

TEST_F(Game10, TwoFingersGiveTwoCopiesEachToItsChick) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return AllDraggable(); }, 20));
    // All four points are read before the drag, because the copies move while the fingers do.
    const engine::Vec3 large = manager->item(Game10Manager::Large)->WorldPosition();
    const engine::Vec3 small = manager->item(Game10Manager::Small)->WorldPosition();
    const engine::Vec3 largeChick = ChickAt(Game10Manager::Large), smallChick = ChickAt(Game10Manager::Small);
    app.DragTwoFingers(large, largeChick, small, smallChick);
    EXPECT_EQ(FramesOf("play scene springy").size(), 2u);
    EXPECT_TRUE(FramesOf("play scene uhah").empty());
    for (Size s : {Game10Manager::Large, Game10Manager::Small}) {
        EXPECT_FALSE(manager->item(s)->activeSelf());
        EXPECT_TRUE(manager->chick(s)->Child(0)->activeSelf());
    }
    EXPECT_TRUE(manager->droppable(Game10Manager::Medium)->active) << "the third copy waits";
}

TEST_F(Game10, ACopyCarriedAcrossAnotherStaysInTheFinger) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return AllDraggable(); }, 20));
    // Whichever copy lies on the right, carry it left over the other two, then up to its chick.
    Size right = Game10Manager::Large;
    // The landing order depends on the seed, so the rightmost copy is looked up, not assumed. It
    // has both others on its left.
    for (Size s : kSizes)
        if (manager->item(s)->WorldPosition().x > manager->item(right)->WorldPosition().x) right = s;
    const engine::Vec3 from = manager->item(right)->WorldPosition();
    // At -7.5 the low point is left of the leftmost landing place, -5.818, and at the same height
    // as the start, so the path runs over both other copies.
    const engine::Vec3 low{-7.5f, from.y, 0}, to = ChickAt(right);
    app.TouchBegan(from.x, from.y);
    app.Step();
    // Steps 1 to 40 cover the first leg and 41 to 60 the second. At k = 40, t is 2/3 and t * 1.5
    // is 1, the low point; at k = 50 the second factor is 0.5, halfway up to the chick; at k = 60
    // it is 1.
    for (int k = 1; k <= 60; ++k) {
        const float t = k / 60.f;
        const engine::Vec3 p =
            k <= 40 ? from + (low - from) * (t * 1.5f) : low + (to - low) * ((t - 2 / 3.f) * 3);
        app.TouchMoved(p.x, p.y);
        app.Step();
    }
    app.TouchEnded(to.x, to.y);
    app.Step();
    // Exactly one springy sound means that the copies passed on the way were neither picked up nor
    // given.
    EXPECT_EQ(FramesOf("play scene springy").size(), 1u);
    EXPECT_FALSE(manager->item(right)->activeSelf());
}

TEST_F(Game10, ElevenLevelsByTouchWithTheSizesOfTheTableThenApplause) {
    Open(3);
    // One factor per level, applied to the base size of each copy: in level 1 the medium copy is
    // 0.72 * 1.5 = 1.08.
    const float multipliers[] = {1, 1.5f, 1, 1, 1, 1, 0.7f, 1, 2, 1.5f, 1.5f};
    const float base[] = {1.0f, 0.72f, 0.4f};
    for (std::size_t level = 0; level < 11; ++level) {
        ASSERT_TRUE(StepUntil([&] { return AllDraggable(); }, 20)) << "level " << level;
        EXPECT_EQ(manager->currentItemIndex(), level);
        for (Size s : kSizes) {
            EXPECT_FLOAT_EQ(manager->item(s)->localScale.x, base[s] * multipliers[level])
                << level << "/" << s;
            EXPECT_FLOAT_EQ(manager->item(s)->localScale.y, base[s] * multipliers[level])
                << level << "/" << s;
        }
        if (level == 8) {
            EXPECT_FLOAT_EQ(manager->item(Game10Manager::Large)->localScale.x, 2.0f);
        }
        if (level == 6) {
            EXPECT_FLOAT_EQ(manager->item(Game10Manager::Large)->localScale.x, 0.7f);
            EXPECT_FLOAT_EQ(manager->item(Game10Manager::Small)->localScale.x, 0.28f);
        }
        // Given in a different order each level, so every order is right.
        for (std::size_t k = 0; k < 3; ++k) {
            // Level 0 gives large, medium, small; level 1 medium, small, large; level 2 small,
            // large, medium; then the cycle repeats.
            const Size s = kSizes[(k + level) % 3];
            Give(s);
            EXPECT_FALSE(manager->item(s)->activeSelf()) << level << "/" << s;
            // The child index on the chick equals the level, so each level reveals a further
            // picture and the earlier ones stay, as the last loop confirms.
            EXPECT_TRUE(manager->chick(s)->Child(level)->activeSelf()) << level << "/" << s;
        }
        EXPECT_FALSE(manager->waiting());
    }
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene applause").empty(); }, 5));
    EXPECT_EQ(FramesOf("play scene springy").size(), 33u);
    EXPECT_TRUE(FramesOf("play scene uhah").empty());
    for (Size s : kSizes)
        for (std::size_t k = 0; k < 11; ++k)
            EXPECT_TRUE(manager->chick(s)->Child(k)->activeSelf()) << "everything stays on the chicks";
    ASSERT_TRUE(StepUntil([&] { return app.scene().name() == "Loading"; }, 60));
    EXPECT_EQ(FramesOf("stop scene chick1").size(), 1u);
    EXPECT_EQ(FramesOf("stop scene Main").size(), 1u);
}

TEST(Game10Content, AListOfMorePicturesThanTheSizeTableIsRefusedAtLoadNamingTheField) {
    TestApp app{TestApp::fixtures() + "/sizes"};
    // The scene is only filled by the loader, not run: the list must be refused while loading,
    // before a level could index past the table.
    engine::Scene twelve("TwelvePictures");
    try {
        app.content->LoadScene("TwelvePictures", twelve);
        FAIL() << "twelve pictures loaded";
    } catch (const engine::ContentError& e) {
        // The message must name the scene, the object, the field and the count found, so that
        // whoever edits the content can find the entry.
        const std::string what = e.what();
        EXPECT_NE(what.find("TwelvePictures"), std::string::npos) << what;
        EXPECT_NE(what.find("GameManager"), std::string::npos) << what;
        EXPECT_NE(what.find("itemSprites"), std::string::npos) << what;
        EXPECT_NE(what.find("12"), std::string::npos) << what;
    }
    // Eleven is the largest list the table covers, so loading it shows that the limit itself is
    // still accepted.
    engine::Scene eleven("ElevenPictures");
    EXPECT_NO_THROW(app.content->LoadScene("ElevenPictures", eleven));
}

} // namespace
} // namespace barnlark::test
