// Game 5's staging in its real scene: the glass's fill steps and its emptying, one pressing of the
// juicer, and the hen's visit after the last fruit of a level, with her beak behind the straw.
#include "Game5Scene.h"

#include "framework/Droppable.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace barnlark::test {
namespace {

// Starts each test after the arrivals, with the fruits touchable, and then measures the staging by
// the frames at which sounds start and stop in the trace, at 60 frames a second. The first test
// runs the glass's sequences directly, without a fruit. The second follows one pressing, and the
// third plays a whole level up to the change of level. PressOne also waits out the sinking, so
// calls can follow one another directly.
struct Staging : Game5Scene {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(2));
        // The glass and the juicer have landed and the fruits hang ready.
        ASSERT_TRUE(StepUntil([&] { return Touchable(); }, 10));
    }
    // nth counts from 0. The result 0 means that the event has not happened that often yet, which
    // the waiting loops below rely on.
    std::uint64_t FrameOf(const std::string& event, std::size_t nth = 0) const {
        auto lines = trace->Lines(event);
        return nth < lines.size() ? lines[nth].frame : 0;
    }
    float TopRise() const {
        return glass->contentTop()->WorldPosition().y - glass->contentTopStartPosition().y;
    }
    // The lower edge of the juice's column: it must not move while the glass fills.
    float ColumnFloor() const {
        const engine::SceneObject* m = glass->contentMiddle();
        // Stretching works from the column's middle, so the middle must rise by half the added
        // height for the lower edge to stay put.
        const float h = m->GetComponent<engine::Sprite>()->size.y * m->localScale.y;
        return m->WorldPosition().y - h / 2;
    }
    // Touches a fruit on the tree, waits for it to land and carries it into its opening.
    void PressOne() {
        // The loop does not stop at a match, so the last touchable fruit in the list is taken.
        Fruit* f = nullptr;
        for (Fruit* c : fruits->fruits())
            if (c->gameObject().activeSelf() && c->active && c->Mode == Droppable::Modes::Touch) f = c;
        ASSERT_NE(f, nullptr);
        const engine::Vec3 at = f->gameObject().WorldPosition();
        app.TouchBegan(at.x, at.y);
        app.Step();
        app.TouchEnded(at.x, at.y);
        // Long enough for the fall; the mode check that follows fails if the fruit has not landed
        // by then.
        app.StepSeconds(1.6f);
        ASSERT_EQ(f->Mode, Droppable::Modes::Draggable);
        const engine::Vec3 from = f->gameObject().WorldPosition();
        Carry(f, f->dropTarget->GetDropTargetPosition(), 40);
        ASSERT_FALSE(f->active) << f->gameObject().name << " from " << from.x << "," << from.y << " at "
                                << f->gameObject().WorldPosition().x << ","
                                << f->gameObject().WorldPosition().y;
        // Just over the three seconds of sinking, after which the tree answers again.
        app.StepSeconds(3.1f);
    }
};

TEST_F(Staging, EachFillWaitsTwoSecondsThenRaisesTheJuiceOneStepAndEmptyingPutsEverythingBack) {
    EXPECT_FALSE(glass->content()->activeSelf()) << "an empty glass shows no juice";
    const float floor = ColumnFloor();
    // Started on the glass itself, so the two-second wait belongs to Fill and not to the juicer.
    // The checks at 1.95 and 2.05 seconds enclose its end.
    const engine::SequenceHandle fill = glass->StartSequence(glass->Fill());
    app.StepSeconds(1.95f);
    EXPECT_FALSE(glass->content()->activeSelf()) << "nothing in the first two seconds";
    EXPECT_FLOAT_EQ(TopRise(), 0);
    app.StepSeconds(0.1f);
    EXPECT_TRUE(glass->content()->activeSelf());
    while (glass->IsRunning(fill))
        app.Step();
    EXPECT_NEAR(TopRise(), GlassManager::_topDeltaY, GlassManager::_topDeltaY / 100);
    EXPECT_NEAR(glass->contentMiddle()->localScale.y, 1 + GlassManager::_middleDeltaScaleY, 0.1f);
    EXPECT_NEAR(ColumnFloor(), floor, 1e-3f) << "the column grows from its lower edge";
    // With a fixed lower edge, the column's top rises twice as far as its middle. If it grew by 2,
    // the surface would rise 2 and the middle 1, and the difference of 1 is the middle's own step.
    EXPECT_NEAR(TopRise() -
                    (glass->contentMiddle()->WorldPosition().y - glass->contentMiddleStartPosition().y),
                GlassManager::_middleDeltaY, 1e-3f)
        << "the surface rides on the column's upper edge";

    // Fills go on from where the last one stopped.
    for (int n = 2; n <= 4; ++n) {
        // Each fill must end before the next starts, and the rise is compared with the total, so
        // an error carried from one fill to the next would show.
        const engine::SequenceHandle more = glass->StartSequence(glass->Fill());
        while (glass->IsRunning(more))
            app.Step();
        EXPECT_NEAR(TopRise(), n * GlassManager::_topDeltaY, n * GlassManager::_topDeltaY / 100) << n;
    }
    const engine::SequenceHandle drink = glass->StartSequence(glass->Empty());
    app.Step();
    EXPECT_LT(TopRise(), 4 * GlassManager::_topDeltaY) << "the drinking starts in the frame it is started";
    app.StepSeconds(1.5f);
    // Emptying takes three seconds at an even pace, so half the time leaves two of the four steps.
    EXPECT_NEAR(TopRise(), 2 * GlassManager::_topDeltaY, 0.01f);
    while (glass->IsRunning(drink))
        app.Step();
    // Exact equality: the parts are back at their recorded start, with no rounding left over from
    // the fills.
    EXPECT_EQ(glass->contentTop()->WorldPosition(), glass->contentTopStartPosition());
    EXPECT_EQ(glass->contentMiddle()->WorldPosition(), glass->contentMiddleStartPosition());
    EXPECT_EQ(glass->contentMiddle()->localScale, (engine::Vec3{1, 1, 0}));
    EXPECT_FALSE(glass->content()->activeSelf());
}

TEST_F(Staging, OnePressingHumsRumblesAndPoursFromTwoToFiveSeconds) {
    PressOne();
    // PressOne has waited 3.1 seconds after the accepted drop; find that frame again.
    const std::uint64_t accepted = FrameOf("play scene machine");
    ASSERT_GT(accepted, 0u);
    // Indexes 0 to 14 are the fifteen fruits popping up and 15 is one more plop before the drop,
    // so the accepted fruit's is 16.
    EXPECT_EQ(FrameOf("play scene plop", 15 + 1), accepted) << "the plop of the accepted fruit";
    EXPECT_NEAR(static_cast<double>(FrameOf("play scene rumble") - accepted), 1.5 * 60, 1);
    EXPECT_NEAR(static_cast<double>(FrameOf("play scene waterpour") - accepted), 2 * 60, 1);
    EXPECT_NEAR(static_cast<double>(FrameOf("stop scene machine") - accepted), 3 * 60, 2) << "hum faded out";
    EXPECT_TRUE(juicer->flow()->activeSelf()) << "pouring at 3.1 seconds";
    EXPECT_FALSE(juicer->mask(0)->activeSelf()) << "the covers go at 3 seconds";
    // Brings the time to 4.9 seconds after the drop, and the 0.2 below to 5.1, one on each side of
    // the stream's end.
    app.StepSeconds(1.8f);
    EXPECT_NEAR(static_cast<double>(FrameOf("stop scene rumble") - accepted), 4 * 60, 2)
        << "rumble faded out";
    EXPECT_TRUE(juicer->flow()->activeSelf());
    app.StepSeconds(0.2f);
    EXPECT_FALSE(juicer->flow()->activeSelf()) << "the stream ends at 5 seconds";
    // The tint can still be read here, because hiding the stream leaves its sprite as it was.
    EXPECT_EQ(juicer->flow()->GetComponent<engine::Sprite>()->tint, manager->config().levels[0].color);
}

TEST_F(Staging, AfterTheLastFruitTheHenWalksInDrinksBehindTheStrawAndWalksOff) {
    engine::SceneObject* hen = manager->chicken;
    engine::Sprite* beak = hen->Child(Game5Manager::kStrawSideChild)->GetComponent<engine::Sprite>();
    engine::Animator* animator = hen->GetComponent<engine::Animator>();
    for (int n = 0; n < 15; ++n) {
        PressOne();
        // A failed assertion inside PressOne leaves only PressOne, so the test has to stop itself
        // here.
        if (HasFailure()) return;
    }
    // The last fill ends 5 seconds after the last accepted drop; the visit starts then.
    for (int i = 0; i < 60 * 3 && FrameOf("play scene chicken-clucking") == 0; ++i)
        app.Step();
    // PressOne has used 3.1 of the five seconds, so about 1.9 remain, and the loop above allows
    // three. A 0 here means that she never came.
    const std::uint64_t start = FrameOf("play scene chicken-clucking");
    ASSERT_GT(start, 0u);
    // Index 14 is the fifteenth pressing.
    EXPECT_NEAR(static_cast<double>(start - FrameOf("play scene machine", 14)), 5 * 60, 2);
    EXPECT_EQ(manager->levelIndex(), 0);
    EXPECT_TRUE(manager->waiting());
    EXPECT_NEAR(hen->WorldPosition().x, Game5Manager::kChickenStart.x, 0.1f) << "in from the right";
    EXPECT_EQ(beak->layer, "Foreground");

    while (FrameOf("play scene gulp") == 0)
        app.Step();
    EXPECT_NEAR(static_cast<double>(frame() - start), 3.5 * 60, 2);
    EXPECT_EQ(hen->WorldPosition(), Game5Manager::kChickenAtStraw);
    // Only this one part of her changes layer, so the straw can be drawn over the beak while the
    // rest of her stays as it was.
    EXPECT_EQ(beak->layer, "Background");
    EXPECT_EQ(beak->order, 8);
    EXPECT_TRUE(animator->GetBool("idle"));
    // Standing still is signalled by "idle" alone; "isWalking" stays set through the stop.
    EXPECT_TRUE(animator->GetBool("isWalking"));
    EXPECT_EQ(FrameOf("stop scene chicken-clucking"), FrameOf("play scene gulp"));

    // Halfway through the three seconds of drinking, so juice must still be showing.
    app.StepSeconds(1.5f);
    EXPECT_TRUE(glass->content()->activeSelf()) << "still drinking";
    while (FrameOf("stop scene gulp") == 0)
        app.Step();
    const std::uint64_t drunk = frame();
    EXPECT_NEAR(static_cast<double>(drunk - FrameOf("play scene gulp")), 3 * 60, 2);
    EXPECT_EQ(FrameOf("play scene applause"), drunk);
    app.Step(); // the drinking, started a step later in her arrival frame, ends a frame after the pause
    EXPECT_FALSE(glass->content()->activeSelf()) << "the glass is empty";
    // Index 1 is her second clucking, which starts in the frame the gulping stops.
    EXPECT_EQ(FrameOf("play scene chicken-clucking", 1), drunk);
    EXPECT_EQ(beak->layer, "Foreground");
    EXPECT_EQ(beak->order, 5);
    EXPECT_FALSE(animator->GetBool("idle"));

    app.StepSeconds(Game5Manager::kStepBackTime);
    EXPECT_NEAR(hen->WorldPosition().x, Game5Manager::kChickenStepBack.x, 0.2f);
    EXPECT_FLOAT_EQ(hen->WorldPosition().y, Game5Manager::kChickenStepBack.y);
    EXPECT_EQ(manager->levelIndex(), 0) << "the next level waits until she has gone";
    // The extra 0.05 seconds are three frames of slack for her to reach the exact end point and
    // for the level to change.
    app.StepSeconds(Game5Manager::kWalkOffTime + 0.05f);
    EXPECT_EQ(hen->WorldPosition(), Game5Manager::kChickenEnd);
    EXPECT_EQ(manager->levelIndex(), 1);
    app.StepSeconds(2.1f);
    // One stop came when she began to drink; the second comes only after the level has changed,
    // when the fade is over.
    EXPECT_EQ(trace->Lines("stop scene chicken-clucking").size(), 2u) << "her clucking fades out";
}

} // namespace
} // namespace barnlark::test
