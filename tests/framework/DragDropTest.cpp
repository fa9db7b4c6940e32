// Drag and drop: the square drop rule, dragging by finger and by pointer, a tap that arrives both ways,
// several fingers each with its own piece, a cancelled touch, and the pieces that no hand holds dropping
// when a finger lifts.
#include "Program.h"
#include "TestApp.h"

#include "framework/Droppable.h"
#include "framework/HelpingHand.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using engine::Vec3;
using Lines = std::vector<std::string>;

struct DragFixture : ::testing::Test {
    TestApp app;
    // Tests compare the whole list, so the order of reports counts too. Pieces dropped by the same
    // lift report in the order in which they were created.
    Lines log; // "name status" for drops, "name start" / "name touch" for the other reports
    std::vector<int> dragFrames;

    void SetUp() override { app.EmptyScene(); }

    // The catch area is a square around position plus offset, reaching the radius to each side, so
    // a radius of 1 gives a 2 x 2 area without its edges.
    DropTarget* Target(const std::string& name, Vec3 position, float radius, Vec3 offset = {}) {
        engine::SceneObject* o = app.scene().CreateObject(name);
        o->localPosition = position;
        auto* t = o->AddComponent<DropTarget>();
        t->dropTargetRadius = radius;
        t->dropTargetOffset = offset;
        return t;
    }

    // A 2 x 2 droppable; its reports go to `log` under its name.
    Droppable* Item(const std::string& name, Vec3 position, DropTarget* target,
                    std::vector<DropTarget*> wrong = {},
                    Droppable::Modes mode = Droppable::Modes::Draggable) {
        engine::SceneObject* o = app.scene().CreateObject(name);
        // Inactive until the target, the mode and the collider are set, so the droppable wakes
        // with all of them in place.
        o->SetActive(false);
        o->localPosition = position;
        o->AddComponent<engine::BoxCollider>()->size = {2, 2};
        auto* d = o->AddComponent<Droppable>();
        d->dropTarget = target;
        d->invalidTargets = std::move(wrong);
        d->Mode = mode;
        o->SetActive(true);
        // The name is captured by copy, because the parameter is gone when the reports come. The
        // status is 1 for the own target, 0 for a wrong one and -1 for anywhere else.
        d->OnDrop.Subscribe(
            [this, name](Droppable&, int status) { log.push_back(name + " " + std::to_string(status)); });
        d->OnDragStart.Subscribe([this, name](Droppable&) { log.push_back(name + " start"); });
        d->OnTouch.Subscribe([this, name](Droppable&) { log.push_back(name + " touch"); });
        return d;
    }

    Vec3 At(const Droppable* d) const { return d->gameObject().WorldPosition(); }

    // Input events carry screen positions, so the world point is converted with the camera as it
    // is at this moment. The event waits in the queue until the next Step.
    void PointerMove(float x, float y) {
        engine::InputEvent e{engine::InputEvent::Kind::PointerMove};
        e.position = app.engine->mainCamera().WorldToScreenPoint({x, y, 0});
        app.engine->input().Queue(e);
    }
    // Queued like a lift, but it ends the touch without a drop.
    void Cancel(int finger) {
        engine::InputEvent e{engine::InputEvent::Kind::TouchCanceled};
        e.finger = finger;
        app.engine->input().Queue(e);
    }
    // The first finger slides along y in 17 frames, from fromX to toX.
    void Slide(float fromX, float toX, float y) {
        // Both ends are included, so one step is a sixteenth of the way: 0.5 units for a slide
        // from 0 to 8. It has to stay below half a piece where the finger should keep hold.
        for (int i = 0; i <= 16; ++i) {
            app.TouchMoved(fromX + (toX - fromX) * static_cast<float>(i) / 16, y);
            app.Step();
        }
    }
    // A finger that touches an empty place and lifts again.
    void TapNowhere() {
        // Tests place a piece by hand and call this to have it judged: any lift drops the pieces
        // at rest. The corner must stay clear of pieces, or the finger would take one.
        app.TouchBegan(9, -5);
        app.Step();
        app.TouchEnded(9, -5);
        app.Step();
    }
};

// Positions pass through the screen and back during a drag, so exact equality would fail on
// rounding.
void ExpectAt(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The object is let go at `release`, relative to the centre of its target's catch area (target at
// (4, 0), offset (0, 0.5), radius 1). A wrong target of radius 1 sits at (-4, 0), and a second one
// overlaps the right one.
struct DropCase {
    const char* name;
    // Set as a world position. {4.9, 1.4} is 0.9 to the right of and 0.9 above the catch centre at
    // (4, 0.5).
    Vec3 release;
    int status;
    bool staysWhereLetGo;
};

// The test library finds this by the type of its argument and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropRule : public DragFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRule, StrictSquareAroundTheTargetRightBeforeWrong) {
    const DropCase& c = GetParam();
    DropTarget* right = Target("Right", {4, 0, 0}, 1, {0, 0.5f, 0});
    DropTarget* wrong = Target("Wrong", {-4, 0, 0}, 1);
    // Covers x from 4 to 6 at the same height as the right target, so the strip from 4 to 5
    // belongs to both and shows which one is asked first.
    DropTarget* overlapping = Target("Overlapping", {5, 0.5f, 0}, 1);
    Droppable* d = Item("Egg", {0, -3, 1}, right, {wrong, overlapping});
    // The rest place is known after this frame. Moving the piece earlier could make the release
    // point its home, and a miss could not be told from a hit.
    app.Step();
    const Vec3 release{c.release.x, c.release.y, 7}; // depth never counts
    d->gameObject().SetWorldPosition(release);
    TapNowhere();
    EXPECT_EQ(log, (Lines{"Egg " + std::to_string(c.status)}));
    // A miss restores the full rest place, including its depth of 1, while a hit keeps the piece
    // as it was let go, depth 7 included.
    ExpectAt(At(d), c.staysWhereLetGo ? release : Vec3{0, -3, 1});
    EXPECT_EQ(d->active, c.status != 1) << "a hit, and only a hit, makes the droppable inactive";
}

// An edge belongs to no target. (5, 0.5) is on the edge of the right one but in the middle of the
// overlapping one, so it gives 0; (4, 1.5) is on the edge of both and gives -1.
INSTANTIATE_TEST_SUITE_P(
    Drop, DropRule,
    ::testing::Values(DropCase{"NineTenthsOfTheRadiusInBothAxesHits", {4.9f, 1.4f, 0}, 1, true},
                      DropCase{"NineTenthsBelowAndLeftHits", {3.1f, -0.4f, 0}, 1, true},
                      DropCase{"ExactlyTheRadiusInXMisses", {5, 0.5f, 0}, 0, false},
                      DropCase{"ExactlyTheRadiusInYMisses", {4, 1.5f, 0}, -1, false},
                      DropCase{"TheOffsetCountsNotThePositionOfTheTarget", {4, -0.6f, 0}, -1, false},
                      DropCase{"InsideBothCountsAsRight", {4.8f, 0.6f, 0}, 1, true},
                      DropCase{"InsideAWrongTargetReturnsWithZero", {-3.2f, 0.9f, 0}, 0, false},
                      DropCase{"AtTheEdgeOfTheWrongTargetIsNowhere", {-3, 0, 0}, -1, false},
                      DropCase{"ElsewhereReturnsWithMinusOne", {-8, 4, 0}, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragFixture, AWrongTargetThatIsHiddenCatchesNothing) {
    DropTarget* right = Target("Right", {4, 0, 0}, 1);
    DropTarget* filled = Target("Filled", {-4, 0, 0}, 1);
    Droppable* d = Item("Egg", {0, -3, 0}, right, {filled});
    app.Step();
    d->gameObject().SetWorldPosition({-4, 0, 0});
    TapNowhere();
    filled->gameObject().SetActive(false);
    // The first drop sent the piece home, so it has to be put on the target again for the second.
    d->gameObject().SetWorldPosition({-4, 0, 0});
    TapNowhere();
    EXPECT_EQ(log, (Lines{"Egg 0", "Egg -1"})) << "shown it is a wrong place, hidden it is nowhere";
    ExpectAt(At(d), {0, -3, 0});
}

TEST_F(DragFixture, WithoutWrongTargetsOrTargetAMissReturnsWithMinusOne) {
    DropTarget* right = Target("Right", {4, 0, 0}, 1);
    Droppable* plain = Item("Plain", {0, -3, 0}, right);
    // Neither a missing target nor an empty entry in the wrong list may break the drop. The piece
    // is placed right on another's target below, which does not count for it.
    Droppable* orphan = Item("Orphan", {0, 3, 0}, nullptr, {nullptr});
    app.Step();
    plain->gameObject().SetWorldPosition({-1, -1, 0});
    orphan->gameObject().SetWorldPosition({4, 0, 0});
    TapNowhere();
    EXPECT_EQ(log, (Lines{"Plain -1", "Orphan -1"}));
    ExpectAt(At(plain), {0, -3, 0});
    ExpectAt(At(orphan), {0, 3, 0});
}

TEST_F(DragFixture, FingerDragKeepsTheGrabOffsetAndDropsOnTheTarget) {
    DropTarget* right = Target("Right", {3, 2, 0}, 0.8f);
    Droppable* d = Item("Egg", {-3, 0, 2}, right);
    app.Step();
    // Touched half a unit right of and above the centre. This offset is kept for the whole drag,
    // so the piece does not jump to the finger.
    app.TouchBegan(-2.5f, 0.5f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start"}));
    {
        SCOPED_TRACE("a touch alone does not move it");
        ExpectAt(At(d), {-3, 0, 2});
    }
    // Steps shorter than half the object, so the finger stays on it.
    for (int i = 1; i <= 12; ++i) {
        app.TouchMoved(-2.5f + 0.5f * static_cast<float>(i), 0.5f + 0.1667f * static_cast<float>(i));
        app.Step();
    }
    // The finger is at (3.5, 2.5004), less the offset of 0.5 in both axes. A dragged piece is put
    // at depth 0, though it rested at 2.
    ExpectAt(At(d), {3, 2.0004f, 0});
    app.TouchEnded(3.5f, 2.5f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Egg 1"}));
    EXPECT_FALSE(d->active);
    // After a hit the droppable is inactive, and neither a new touch nor a move on it has any
    // effect.
    app.TouchBegan(3, 2);
    app.Step();
    app.TouchMoved(2, 2);
    app.Step();
    ExpectAt(At(d), {3, 2.0004f, 0});
    EXPECT_EQ(log.size(), 2u) << "an inactive droppable hears nothing";
}

TEST_F(DragFixture, AFastFingerLeavesTheObjectBehindAndLiftingDropsItThere) {
    DropTarget* right = Target("Right", {0, 0, 0}, 1);
    Droppable* d = Item("Egg", {-4, 0, 0}, right);
    app.Step();
    app.TouchBegan(-4, 0);
    app.Step();
    for (int i = 1; i <= 8; ++i) {
        // Half a unit a frame is less than the one unit from the centre of the piece to its edge,
        // so the finger is still on it at each check.
        app.TouchMoved(-4 + 0.5f * static_cast<float>(i), 0.1f);
        app.Step();
    }
    ExpectAt(At(d), {0, 0.1f, 0});
    // A finger has to be on the piece to move it. After this jump the piece stays at the last
    // place it was carried to, and the lift judges that place and not where the finger is.
    app.TouchMoved(7, 3); // off the object in one frame
    app.Step();
    app.TouchMoved(7.2f, 3.1f);
    app.Step();
    ExpectAt(At(d), {0, 0.1f, 0});
    app.TouchEnded(7.2f, 3.1f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Egg 1"}));
    ExpectAt(At(d), {0, 0.1f, 0});
}

TEST_F(DragFixture, PointerDragFollowsThePointerAnywhereAndDropsOnRelease) {
    DropTarget* right = Target("Right", {5, -2, 0}, 1);
    DropTarget* wrong = Target("Wrong", {-5, -2, 0}, 1);
    Droppable* d = Item("Egg", {0, 2, 3}, right, {wrong});
    app.Step();
    app.Press(0.5f, 2.5f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start"}));
    // The pointer path needs no collider under the pointer: one long jump is followed.
    PointerMove(-4.5f, -1.5f);
    app.Step();
    // The pointer is at (-4.5, -1.5) and took the piece 0.5 off its centre, so the piece lands on
    // the centre of the wrong target.
    ExpectAt(At(d), {-5, -2, 0});
    app.Release(-4.5f, -1.5f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Egg 0"}));
    ExpectAt(At(d), {0, 2, 3});
    PointerMove(3, 3);
    app.Step();
    {
        SCOPED_TRACE("after the release the pointer no longer drags");
        ExpectAt(At(d), {0, 2, 3});
    }
    // Taken at its centre this time. The offset must be measured anew, or the piece would end 0.5
    // away from the pointer.
    app.Press(0, 2);
    app.Step();
    PointerMove(5.2f, -1.7f);
    app.Step();
    app.Release(5.2f, -1.7f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Egg 0", "Egg start", "Egg 1"}));
    ExpectAt(At(d), {5.2f, -1.7f, 0});
}

// A phone sends a tap as a touch and as a pointer press, in the same frames.
TEST_F(DragFixture, ATapArrivingAsTouchAndAsPressReportsOneHitAndOneTouch) {
    DropTarget* right = Target("Right", {5, 0, 0}, 1);
    Droppable* egg = Item("Egg", {0, 0, 0}, right);
    Droppable* resting = Item("Resting", {-6, 3, 0}, right);
    Item("Button", {-6, -3, 0}, nullptr, {}, Droppable::Modes::Touch);
    app.Step();
    app.TouchBegan(0.2f, 0.2f);
    app.Press(0.2f, 0.2f);
    // Both ways in start a drag, so the start is reported twice. Code that listens to it must bear
    // being called again for a piece already held.
    app.Step();
    for (int i = 1; i <= 4; ++i) {
        const float x = 0.2f + 0.5f * static_cast<float>(i);
        app.TouchMoved(x, 0.2f);
        PointerMove(x, 0.2f);
        app.Step();
    }
    app.TouchEnded(2.2f, 0.2f);
    app.Release(2.2f, 0.2f);
    app.Step();
    // The release drops first, the end of the touch again from the rest place: a miss is told twice.
    EXPECT_EQ(log, (Lines{"Egg start", "Egg start", "Egg -1", "Egg -1", "Resting -1"}));
    ExpectAt(At(egg), {0, 0, 0});
    ExpectAt(At(resting), {-6, 3, 0});

    // A lift drops resting pieces wherever the tap was, so a tap on the button also brings the
    // misses of the two draggables.
    log.clear();
    app.TouchBegan(-6, -3);
    app.Press(-6, -3);
    app.Step();
    app.TouchEnded(-6, -3);
    app.Release(-6, -3);
    app.Step();
    EXPECT_EQ(log, (Lines{"Button touch", "Egg -1", "Resting -1"})) << "one touch report for the tap";

    // The same tap carried all the way onto the target: one hit.
    log.clear();
    app.TouchBegan(0, 0);
    app.Press(0, 0);
    app.Step();
    for (int i = 1; i <= 10; ++i) {
        const float x = 0.5f * static_cast<float>(i);
        app.TouchMoved(x, 0);
        PointerMove(x, 0);
        app.Step();
    }
    app.TouchEnded(5, 0);
    app.Release(5, 0);
    app.Step();
    // The release makes the hit and turns the egg inactive, so the end of the touch in the same
    // frame passes it over. Without that order a single drop would count twice.
    EXPECT_EQ(log, (Lines{"Egg start", "Egg start", "Egg 1", "Resting -1"}));
    EXPECT_FALSE(egg->active);
}

TEST_F(DragFixture, TheEndOfATouchDropsEveryActiveDraggableThatNoHandHoldsWhereverItRests) {
    DropTarget* a = Target("A", {5, 3, 0}, 1);
    DropTarget* wrong = Target("Wrong", {-5, -3, 0}, 1);
    Droppable* away = Item("Away", {0, 3, 0}, a, {wrong});
    Droppable* onWrong = Item("OnWrong", {-5, -3, 0}, a, {wrong});
    Droppable* onOwn = Item("OnOwn", {5.5f, 3.5f, 0}, a, {wrong});
    Droppable* idle = Item("Idle", {0, -3, 0}, a, {wrong});
    // An inactive piece is left out of both the drag reports and the drops, and so is the button
    // in touch mode, although both have a target.
    idle->active = false;
    Droppable* button = Item("Button", {-5, 3, 0}, a, {wrong}, Droppable::Modes::Touch);
    int drags = 0;
    for (Droppable* d : {away, onWrong, onOwn, idle, button})
        d->OnDrag.Subscribe([&drags](Droppable&) { ++drags; });
    app.Step();
    EXPECT_EQ(drags, 0) << "no touch, no drag reports";
    // The finger comes down where no piece is, so nothing here depends on a grab.
    app.TouchBegan(8, -4);
    app.Step();
    app.Step(4);
    app.TouchEnded(8, -4);
    app.Step();
    // The frames are the one of the touch, the four in which it rests and the one of its lift. The
    // idle piece and the button add nothing, so three pieces make 18 reports.
    EXPECT_EQ(drags, 3 * 6) << "each active draggable, in each of the six frames with a touch";
    EXPECT_EQ(log, (Lines{"Away -1", "OnWrong 0", "OnOwn 1"}));
    ExpectAt(At(away), {0, 3, 0});
    ExpectAt(At(onWrong), {-5, -3, 0});
    // A piece that already lies in its target counts as a hit on the first lift, without having
    // been touched. A game that lays pieces out must keep this in mind.
    ExpectAt(At(onOwn), {5.5f, 3.5f, 0});
    EXPECT_FALSE(onOwn->active);
    EXPECT_TRUE(away->active);
    app.Step(3);
    EXPECT_EQ(drags, 18) << "the ended touch is gone in the next frame";
}

// Every finger plays: each carries the piece it came down on, and its lift drops that piece and the
// ones that no hand holds, never a piece in another finger.
TEST_F(DragFixture, EachFingerCarriesThePieceItTookAndItsLiftDropsOnlyThatAndTheRestingOnes) {
    DropTarget* right = Target("Right", {0, 4, 0}, 1);
    Droppable* a = Item("A", {-4, 0, 0}, right);
    Droppable* b = Item("B", {4, 0, 0}, right);
    Droppable* resting = Item("C", {0, -4, 0}, right);
    app.Step();
    app.TouchBegan(-4, 0, 0);
    app.Step();
    app.TouchBegan(4, 0, 1);
    app.Step();
    for (int i = 1; i <= 4; ++i) {
        const float d = 0.5f * static_cast<float>(i);
        app.TouchMoved(-4 + d, 0, 0);
        app.TouchMoved(4 - d, 0, 1);
        app.Step();
    }
    ExpectAt(At(a), {-2, 0, 0});
    ExpectAt(At(b), {2, 0, 0});
    // B is let go at (2, 0), far from the target, and goes home. The resting C is judged by the
    // same lift, while A stays where the first finger has it.
    app.TouchEnded(2, 0, 1);
    app.Step();
    EXPECT_EQ(log, (Lines{"A start", "B start", "B -1", "C -1"}));
    ExpectAt(At(a), {-2, 0, 0});
    ExpectAt(At(b), {4, 0, 0});
    app.TouchBegan(4, 0, 1); // the second finger again, while the first still holds A
    app.Step();
    // Now the first finger lifts while B is held again. A misses and returns, and B has no report
    // because a hand is on it.
    app.TouchEnded(-2, 0, 0);
    app.Step();
    EXPECT_EQ(log, (Lines{"A start", "B start", "B -1", "C -1", "B start", "A -1", "C -1"}))
        << "B stays in its finger";
    ExpectAt(At(a), {-4, 0, 0});
    app.TouchEnded(4, 0, 1);
    app.Step();
    // With the last lift no piece is held any more, so A, which went home before, is judged again
    // together with B and C.
    EXPECT_EQ(log, (Lines{"A start", "B start", "B -1", "C -1", "B start", "A -1", "C -1", "A -1", "B -1",
                          "C -1"}));
    ExpectAt(At(resting), {0, -4, 0});
}

// A piece carried over another that lies on top of it (made later, drawn above) stays in the finger:
// the finger asks whether it is still on its own piece, not which piece is on top.
TEST_F(DragFixture, APieceCarriedAcrossAnotherStaysInTheFinger) {
    DropTarget* right = Target("Right", {6, 0, 0}, 1);
    Droppable* carried = Item("Carried", {-4, 0, 0}, right);
    Droppable* over = Item("Over", {0, 0.5f, 0}, right);
    // The higher order puts this sprite on top, so a search for the topmost piece under the finger
    // would find Over when Carried passes x = 0.
    over->gameObject().AddComponent<engine::Sprite>()->order = 5;
    app.Step();
    // Ten units in 40 frames are 0.25 a frame, slow enough for the finger to stay on its piece the
    // whole way.
    app.Drag({-4, 0, 0}, {6, 0, 0}, 40);
    EXPECT_EQ(log, (Lines{"Carried start", "Carried 1", "Over -1"}));
    ExpectAt(At(carried), {6, 0, 0});
    ExpectAt(At(over), {0, 0.5f, 0});
}

// Two fingers on one piece, or several lifting in one frame: the piece has one finger and one drop.
TEST_F(DragFixture, ASecondFingerOnAHeldPieceTakesNothingAndFingersLiftingTogetherDropOnce) {
    DropTarget* right = Target("Right", {0, 4, 0}, 1);
    Droppable* d = Item("Egg", {-4, 0, 0}, right);
    Item("Resting", {4, 0, 0}, right);
    app.Step();
    app.TouchBegan(-4, 0, 0);
    // Comes down on the egg in the same frame as finger 0, and finger 2 follows a frame later. The
    // piece belongs to the finger that was first, and the others start nothing.
    app.TouchBegan(-3.8f, 0.2f, 1);
    app.Step();
    app.TouchBegan(-4.2f, -0.2f, 2);
    app.Step();
    for (int i = 1; i <= 4; ++i) {
        // The three fingers go right, up and left. The egg moves one unit to the right, which
        // shows that finger 0 alone carries it.
        app.TouchMoved(-4 + 0.25f * static_cast<float>(i), 0, 0);
        app.TouchMoved(-3.8f, 0.2f + 0.25f * static_cast<float>(i), 1);
        app.TouchMoved(-4.2f - 0.25f * static_cast<float>(i), -0.2f, 2);
        app.Step();
    }
    ExpectAt(At(d), {-3, 0, 0});
    // The two lifts come in one frame and start one round of drops, so the resting piece misses
    // once. The egg is left out since finger 0 still holds it.
    app.TouchEnded(0, 0, 1);
    app.TouchEnded(0, 0, 2);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Resting -1"})) << "one grab, and one rest drop for two lifts";
    ExpectAt(At(d), {-3, 0, 0});
    for (int i = 1; i <= 12; ++i) {
        app.TouchMoved(-3 + 0.25f * static_cast<float>(i), static_cast<float>(i) / 3, 0);
        app.Step();
    }
    app.TouchEnded(0, 4, 0);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Resting -1", "Egg 1", "Resting -1"}));
}

TEST_F(DragFixture, ACancelledTouchLeavesTheObjectWhereItWasAndItCanBeTakenAgain) {
    DropTarget* right = Target("Right", {4, 0, 0}, 1);
    Droppable* d = Item("Egg", {-4, 0, 0}, right);
    app.Step();
    app.TouchBegan(-4, 0);
    app.Step();
    for (int i = 1; i <= 4; ++i) {
        app.TouchMoved(-4 + 0.5f * static_cast<float>(i), 0);
        app.Step();
    }
    // A cancel is not a lift: nothing is dropped or reported, and the piece neither goes home nor
    // turns inactive. Its rest place is still (-4, 0), but it can be picked up from where it lies.
    Cancel(0); // the finger left the window, or the window lost the focus
    app.Step();
    app.Step(3);
    EXPECT_EQ(log, (Lines{"Egg start"}));
    ExpectAt(At(d), {-2, 0, 0});
    EXPECT_TRUE(d->active);
    EXPECT_EQ(app.engine->input().touchCount(), 0);
    app.TouchBegan(-2, 0);
    app.Step();
    for (int i = 1; i <= 12; ++i) {
        app.TouchMoved(-2 + 0.5f * static_cast<float>(i), 0);
        app.Step();
    }
    app.TouchEnded(4, 0);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Egg start", "Egg 1"}));
}

// Each grab has its own offset; a finger moves only what it took when it touched down.
TEST_F(DragFixture, AFingerMovesOnlyThePieceItTookAndOnlyUntilItSlidesOff) {
    DropTarget* right = Target("Right", {0, 4, 0}, 1);
    Droppable* d = Item("Egg", {4, 0, 0}, right);
    app.Step();
    // A drag taken at a corner leaves its offset behind.
    app.TouchBegan(4.8f, 0.8f);
    app.Step();
    app.TouchEnded(4.8f, 0.8f);
    app.Step();
    {
        SCOPED_TRACE("a finger that touched down on the grass and slides across the piece");
        app.TouchBegan(0, 0.3f);
        app.Step();
        // Passes over the piece, which covers x from 3 to 5. Being on it is not enough; the finger
        // must have come down on it.
        Slide(0, 8, 0.3f);
        ExpectAt(At(d), {4, 0, 0});
        app.TouchEnded(8, 0.3f);
        app.Step();
    }
    {
        SCOPED_TRACE("a finger that slid off does not take the piece up again on coming back");
        app.TouchBegan(4, 0);
        app.Step();
        Slide(4, 4.8f, 0);
        ExpectAt(At(d), {4.8f, 0, 0});
        app.TouchMoved(8, 3);
        app.Step();
        // The piece lies at 4.8 and reaches to 5.8, so the finger is over it again, but the jump
        // to (8, 3) has ended its hold.
        app.TouchMoved(5.2f, 0.5f);
        app.Step();
        Slide(5.2f, 6, 0.5f);
        ExpectAt(At(d), {4.8f, 0, 0});
        app.TouchEnded(6, 0.5f);
        app.Step();
    }
    {
        SCOPED_TRACE("a second finger that came down on it while the first rests on the grass");
        app.TouchBegan(-5, -3, 0);
        app.Step();
        app.TouchBegan(4.2f, 0.2f, 1);
        app.Step();
        // The first finger held nothing, and its lift must not drop the piece in the second one.
        app.TouchEnded(-5, -3, 0);
        app.Step();
        for (int i = 1; i <= 8; ++i) {
            app.TouchMoved(4.2f + 0.2f * static_cast<float>(i), 0.2f, 1);
            app.Step();
        }
        // Finger 1 went 1.6 to the right, to 5.8, and took the piece 0.2 off its centre.
        ExpectAt(At(d), {5.6f, 0, 0});
        app.TouchEnded(5.8f, 0.2f, 1);
        app.Step();
        ExpectAt(At(d), {4, 0, 0});
    }
    // The grabs are the one at the corner, the one that slid off and the one by the second finger.
    // The finger that came from the grass adds none.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Egg start"), 3)
        << "three grabs, by the fingers that touched down on it";
}

// --- The lift of a held piece --------------------------------------------------------------------------

struct LiftFixture : DragFixture {
    // A sprite of order 3 on the piece and one of order 1 on its child (a shadow).
    Droppable* Piece(const std::string& name, Vec3 position, DropTarget* target, Droppable::Lift lift) {
        Droppable* d = Item(name, position, target);
        d->gameObject().AddComponent<engine::Sprite>()->order = 3;
        app.scene().CreateObject("Shadow", &d->gameObject())->AddComponent<engine::Sprite>()->order = 1;
        // Set after the piece has become active, which works because the lift is read when a drag
        // starts.
        d->lift = lift;
        return d;
    }
    static int Order(const Droppable* d) { return d->gameObject().GetComponent<engine::Sprite>()->order; }
    static int ShadowOrder(const Droppable* d) {
        return d->gameObject().Child(0)->GetComponent<engine::Sprite>()->order;
    }
};

TEST_F(LiftFixture, AHeldPieceIsDrawnLiftedUntilItIsDroppedAndATapLiftsItOnce) {
    DropTarget* right = Target("Right", {4, 0, 0}, 1);
    Droppable* withShadow = Piece("WithShadow", {-4, 0, 0}, right, {.orders = 5, .children = true});
    Droppable* alone = Piece("Alone", {0, -3, 0}, right, {.orders = 5});
    Droppable* never = Piece("Never", {0, 3, 0}, right, {});
    app.Step();
    // A phone's tap: the touch and the press both start the drag.
    app.TouchBegan(-4, 0);
    app.Press(-4, 0);
    app.Step();
    EXPECT_EQ(log, (Lines{"WithShadow start", "WithShadow start"}));
    // 3 + 5 = 8. The tap starts the drag twice, and lifting again for the second start would give
    // 13, which the put-down would not bring back to 3.
    EXPECT_EQ(Order(withShadow), 8) << "lifted once";
    EXPECT_EQ(ShadowOrder(withShadow), 6) << "its shadow with it";
    app.TouchEnded(-4, 0);
    app.Release(-4, 0);
    app.Step();
    EXPECT_EQ(Order(withShadow), 3) << "a miss puts it down";
    EXPECT_EQ(ShadowOrder(withShadow), 1);

    app.TouchBegan(0, -3);
    app.Step();
    EXPECT_EQ(Order(alone), 8);
    EXPECT_EQ(ShadowOrder(alone), 1) << "only its own sprite";
    for (int i = 1; i <= 8; ++i) {
        // Eight steps lead from (0, -3) to the centre of the target, so this piece is put down by
        // a hit, where the one above was put down by a miss.
        app.TouchMoved(0.5f * static_cast<float>(i), -3 + 0.375f * static_cast<float>(i));
        app.Step();
    }
    app.TouchEnded(4, 0);
    app.Step();
    EXPECT_FALSE(alone->active);
    EXPECT_EQ(Order(alone), 3) << "a hit puts it down too";

    app.TouchBegan(0, 3);
    app.Step();
    EXPECT_EQ(log.back(), "Never start");
    EXPECT_EQ(Order(never), 3) << "no lift asked for, none made";
    app.TouchEnded(0, 3);
    app.Step();
}

TEST_F(LiftFixture, PiecesSharingALiftAreLiftedOneAtATime) {
    DropTarget* right = Target("Right", {4, 4, 0}, 1);
    // Shared by both pieces through liftedOne: it names the piece that is lifted now, so that a
    // new grab can find the old one and put it down.
    Droppable* lifted = nullptr;
    Droppable* a = Piece("A", {-4, 0, 0}, right, {.orders = 2, .liftedOne = &lifted});
    Droppable* b = Piece("B", {4, 0, 0}, right, {.orders = 2, .liftedOne = &lifted});
    app.Step();
    app.Press(-4, 0); // the mouse takes A
    app.Step();
    EXPECT_EQ(lifted, a);
    EXPECT_EQ(Order(a), 5);
    app.TouchBegan(4, 0); // a finger takes B while the mouse still holds A
    app.Step();
    EXPECT_EQ(lifted, b);
    EXPECT_EQ(Order(b), 5);
    EXPECT_EQ(Order(a), 3) << "the piece taken before goes down";
    // A was already put down when B was taken. Its drop must not clear the shared pointer, or B
    // could no longer be put down.
    app.Release(-4, 0);
    app.Step();
    EXPECT_EQ(Order(b), 5) << "A's drop leaves B lifted";
    EXPECT_EQ(Order(a), 3);
    app.TouchEnded(4, 0);
    app.Step();
    EXPECT_EQ(lifted, nullptr);
    EXPECT_EQ(Order(b), 3);
}

// A game freezes its pieces at the end of a level while a finger or the pointer may still hold one; the
// piece must not follow that hand when the next level makes it usable again.
struct FreezeCase {
    const char* name;
    bool pointer;
    // Plain function pointers, so the lambdas in the cases cannot capture and get the piece as
    // their argument.
    void (*freeze)(Droppable&);
    void (*thaw)(Droppable&);
};

void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.name;
}

class Frozen : public DragFixture, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Frozen, APieceFrozenOrPutBackLetsGoOfTheHandThatHeldIt) {
    const FreezeCase& c = GetParam();
    DropTarget* right = Target("Right", {4, 4, 0}, 1);
    Droppable* d = Item("Toy", {-4, 0, 0}, right);
    app.Step();
    if (c.pointer)
        app.Press(-4, 0);
    else
        app.TouchBegan(-4, 0);
    app.Step();
    for (int i = 1; i <= 4; ++i) {
        const float x = -4 + 0.1f * static_cast<float>(i);
        c.pointer ? PointerMove(x, 0) : app.TouchMoved(x, 0);
        app.Step();
    }
    ExpectAt(At(d), {-3.6f, 0, 0});
    // Makes the present place the home. The cases that put the piece back then end at the same
    // spot as those that freeze it, and one expectation fits them all.
    d->UpdateInitialPosition();
    c.freeze(*d);
    // The finger or the pointer button is still down during this half second or so, and nothing
    // tells the piece about the hand while it is out of use.
    app.Step(30);
    c.thaw(*d);
    for (int i = 1; i <= 4; ++i) {
        const float x = -3.6f + 0.1f * static_cast<float>(i);
        // The finger moves across the piece itself, the hardest case, since being over it would be
        // enough to go on with an old grab. The pointer moves far away, because its drag needs no
        // contact.
        c.pointer ? PointerMove(x + 4, 3) : app.TouchMoved(x, 0.1f);
        app.Step();
    }
    ExpectAt(At(d), {-3.6f, 0, 0});
    EXPECT_TRUE(d->active);
}

// Freezing comes in three forms: clearing the flag, Activate with hiding, and putting back with
// hiding. A put-back piece stays active, so its hold has to end by the return or the hiding.
INSTANTIATE_TEST_SUITE_P(
    Drop, Frozen,
    ::testing::Values(FreezeCase{"PointerFrozenByTheFlag", true, [](Droppable& d) { d.active = false; },
                                 [](Droppable& d) { d.active = true; }},
                      FreezeCase{"FingerFrozenByTheFlag", false, [](Droppable& d) { d.active = false; },
                                 [](Droppable& d) { d.active = true; }},
                      FreezeCase{"PointerFrozenByActivateAndHidden", true,
                                 [](Droppable& d) {
                                     d.Activate(false);
                                     d.gameObject().SetActive(false);
                                 },
                                 [](Droppable& d) {
                                     d.gameObject().SetActive(true);
                                     d.Activate(true);
                                 }},
                      FreezeCase{"PointerPutBackAndHidden", true,
                                 [](Droppable& d) {
                                     d.ReturnToInitialPosition();
                                     d.gameObject().SetActive(false);
                                 },
                                 [](Droppable& d) { d.gameObject().SetActive(true); }},
                      FreezeCase{"FingerPutBackAndHidden", false,
                                 [](Droppable& d) {
                                     d.ReturnToInitialPosition();
                                     d.gameObject().SetActive(false);
                                 },
                                 [](Droppable& d) { d.gameObject().SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragFixture, TouchModeReportsTouchesOnItsColliderAndNeverMoves) {
    // Has no target and needs none in this mode: touches are reported, but no drag starts and a
    // lift is not judged.
    Droppable* d = Item("Apple", {2, 2, 0}, nullptr, {}, Droppable::Modes::Touch);
    app.Step();
    app.TouchBegan(2.5f, 2.5f);
    app.Step();
    for (int i = 1; i <= 4; ++i) {
        app.TouchMoved(2.5f + 0.3f * static_cast<float>(i), 2.5f);
        app.Step();
    }
    app.TouchEnded(3.7f, 2.5f);
    app.Step();
    app.TouchBegan(6, 2); // beside it
    app.Step();
    app.TouchEnded(6, 2);
    app.Step();
    // The press is the second report. The finger at (6, 2) made none, since the apple ends at x =
    // 3.
    app.Press(1.5f, 1.5f);
    app.Step();
    PointerMove(-3, -3);
    app.Step();
    app.Release(-3, -3);
    app.Step();
    EXPECT_EQ(log, (Lines{"Apple touch", "Apple touch"}));
    ExpectAt(At(d), {2, 2, 0});
    // From here on neither way in is heard, so the log keeps its two lines.
    d->Activate(false);
    app.TouchBegan(2, 2);
    app.Step();
    app.Press(2, 2);
    app.Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DragFixture, UpdateInitialPositionIsWhereAMissReturns) {
    DropTarget* right = Target("Right", {4, 0, 0}, 1);
    Droppable* d = Item("Fruit", {0, 5, 0}, right);
    app.Step();
    d->gameObject().SetWorldPosition({-2, -1, 0}); // the game drops it into the scene
    // Replaces the home taken at the start, (0, 5). Without this call a miss would send the fruit
    // back up there.
    d->UpdateInitialPosition();
    d->gameObject().SetWorldPosition({7, 3, 0});
    TapNowhere();
    ExpectAt(At(d), {-2, -1, 0});
}

TEST_F(DragFixture, AWindowResizedDuringADragKeepsTheObjectUnderTheFinger) {
    DropTarget* right = Target("Right", {4, 0, 0}, 1);
    Droppable* d = Item("Egg", {-4, 0, 0}, right);
    app.Step();
    app.TouchBegan(-3.6f, 0.4f);
    app.Step();
    app.TouchMoved(-3.2f, 0.4f);
    app.Step();
    // The same screen point now stands for another world point. The resting finger sends no event,
    // so the piece must not be moved by the new view alone.
    app.backend.SetScreenSize({1000, 1000});
    app.Step(); // the finger rests while the window changes shape
    ExpectAt(At(d), {-3.6f, 0, 0});
    for (int i = 1; i <= 16; ++i) {
        app.TouchMoved(-3.2f + 0.45f * static_cast<float>(i), 0.4f);
        app.Step();
    }
    // The finger ends at -3.2 + 16 x 0.45 = 4 and the grab was 0.4 off the centre, so the offset
    // has lasted through the change of shape.
    ExpectAt(At(d), {3.6f, 0, 0});
    app.TouchEnded(4, 0.4f);
    app.Step();
    EXPECT_EQ(log, (Lines{"Egg start", "Egg 1"}));
}

// Many fingers and the pointer at random, many events a frame. Once every finger is lifted and the
// button released, each droppable is either back at its place or, after a hit, inactive in its target.
TEST_F(DragFixture, AFloodOfFingersAndPressesLeavesEveryDroppableInAKnownPlace) {
    std::vector<Droppable*> items;
    std::vector<Vec3> places;
    for (int i = 0; i < 6; ++i) {
        const float x = -7.5f + 3 * static_cast<float>(i);
        const std::string number(1, static_cast<char>('0' + i));
        // The homes are at y = -2 and the targets at y = 3 with radius 1, so a piece at home can
        // never be taken for one in its target.
        DropTarget* t = Target("T" + number, {x, 3, 0}, 1);
        places.push_back({x, -2, 0});
        items.push_back(Item("I" + number, places.back(), t, {},
                             i == 5 ? Droppable::Modes::Touch : Droppable::Modes::Draggable));
    }
    app.Step();
    // A fixed seed makes a failure repeatable. The distributions may differ between standard
    // libraries, so another platform can run another flood, and no check below depends on exact
    // events.
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> rx(-9.5f, 9.5f), ry(-5.3f, 5.3f);
    std::uniform_int_distribution<int> kind(0, 9), finger(0, 6), burst(1, 20);
    bool pressed = false;
    for (int frame = 0; frame < 300; ++frame) {
        for (int n = burst(rng); n > 0; --n) {
            const float x = rx(rng), y = ry(rng);
            // One in ten each for touching, lifting, the button and the pointer; the other six are
            // finger moves. Fingers are picked blindly, so moves and lifts also come for fingers
            // that are not down.
            switch (kind(rng)) {
            case 0: app.TouchBegan(x, y, finger(rng)); break;
            case 1: app.TouchEnded(x, y, finger(rng)); break;
            case 2:
                pressed ? app.Release(x, y) : app.Press(x, y);
                // Keeps press and release in turn, as one real button would send them.
                pressed = !pressed;
                break;
            case 3: PointerMove(x, y); break;
            default: app.TouchMoved(x, y, finger(rng)); break;
            }
        }
        app.Step();
    }
    // Every finger number is lifted, down or not, and the button is released in any case, because
    // the flood may stop in the middle of a drag.
    for (int f = 0; f <= 6; ++f)
        app.TouchEnded(0, 0, f);
    app.Release(0, 0);
    // The touch list takes one change per finger and frame, so the flood drains over many frames.
    const engine::Input& input = app.engine->input();
    // The limit keeps a touch that never ends from hanging the test; the two asserts after the
    // loop then report it.
    for (int frame = 0; frame < 20000 && (input.touchCount() > 0 || input.mouseHeld()); ++frame)
        app.Step();
    ASSERT_EQ(input.touchCount(), 0);
    ASSERT_FALSE(input.mouseHeld());
    app.Step();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Droppable* d = items[i];
        SCOPED_TRACE(d->gameObject().name);
        // An active piece has missed or was never taken, so it must be home; an inactive one has
        // had its hit. Anything in between means a drag that ended without a drop.
        if (d->active)
            ExpectAt(At(d), places[i]);
        else
            EXPECT_TRUE(d->dropTarget->Contains(At(d)));
    }
    ExpectAt(At(items[5]), places[5]);
    for (const std::string& l : log)
        EXPECT_TRUE(l.ends_with(" start") || l.ends_with(" touch") || l.ends_with(" 1") ||
                    l.ends_with(" -1") || l.ends_with(" 0"))
            << l;
}

// The demo scene stops the hint on OnDrag and restarts it on a missed drop. On a phone the release of
// the pointer drops first, before the frame's OnDrag; the drop at the end of the touch, after it, is the
// one that brings the hint back.
TEST(DragDemo, AMissedTapThatComesAsTouchAndPressBringsTheHintBack) {
    TestApp app;
    ASSERT_TRUE(app.Load("DragDemo"));
    app.Step(120);
    auto* hand = app.scene().FindFirst<HelpingHand>();
    Droppable* toy = app.scene().Find("Toy")->GetComponent<Droppable>();
    ASSERT_NE(hand, nullptr);
    // Read after the two seconds of play above, and used both as the place to touch and as the
    // place a miss must return to.
    const Vec3 rest = toy->gameObject().WorldPosition();
    app.TouchBegan(rest.x, rest.y);
    app.Press(rest.x, rest.y);
    app.Step();
    engine::InputEvent move{engine::InputEvent::Kind::PointerMove};
    for (int i = 1; i <= 10; ++i) {
        const float x = rest.x + 0.3f * static_cast<float>(i);
        app.TouchMoved(x, 2);
        move.position = app.engine->mainCamera().WorldToScreenPoint({x, 2, 0});
        app.engine->input().Queue(move);
        app.Step();
        // Each dragged frame reports OnDrag, so the hint has to stay away for the whole drag.
        EXPECT_FALSE(hand->IsShown());
    }
    ASSERT_GT(toy->gameObject().WorldPosition().x, rest.x + 2.5f) << "the toy was dragged";
    app.TouchEnded(rest.x + 3, 2);
    app.Release(rest.x + 3, 2);
    app.Step();
    // The return is immediate: the toy is home in the frame of the lift, without a glide.
    EXPECT_NEAR(toy->gameObject().WorldPosition().x, rest.x, 1e-4f);
    // 3 s are 180 frames at 60 a second. Checking after 179 and then after one more shows that the
    // wait starts at the miss, and not at an earlier or a later frame.
    app.Step(179);
    EXPECT_FALSE(hand->IsShown());
    app.Step();
    EXPECT_TRUE(hand->IsShown()) << "the wait of 3 s after the miss";
}

// The demo played by the program, as by a child's finger: first onto the red nest, then, as a touch
// that is also a pointer press (a repeated press moves the pointer), onto the blue one.
TEST(DragDemo, ThePlayedDemoAnswersAWrongNestAndTheRightOne) {
    std::string script;
    char line[80];
    // Writes one script line: the time in seconds, the event and a world place. The time is an
    // argument, so callers can move t on within the call.
    auto add = [&](double t, const char* event, float x, float y) {
        std::snprintf(line, sizeof line, "%.4f %s %.2f %.2f\n", t, event, static_cast<double>(x),
                      static_cast<double>(y));
        script += line;
    };
    double t = 0.5;
    add(t, "touch-began", -5.6f, -2.2f);
    // Steps of 0.3 from -5.3 end at -0.2, the last one below the limit, where the red nest is. The
    // small margin in the limit absorbs the rounding that builds up in x.
    for (float x = -5.3f; x <= 0.05f; x += 0.3f)
        add(t += 1.0 / 60, "touch-moved", x, -2.2f);
    std::snprintf(line, sizeof line, "%.4f touch-ended\n", t += 0.1);
    script += line;
    // Well after the first drop at about 0.9 s, so the toy is home again and its answer has been
    // given.
    t = 3;
    add(t, "press", -5.6f, -2.2f);
    add(t, "touch-began", -5.6f, -2.2f);
    for (float x = -5.3f; x <= 5.65f; x += 0.3f) {
        add(t += 1.0 / 60, "touch-moved", x, -2.2f);
        add(t, "press", x, -2.2f);
    }
    // Both lifts carry the same time, as for one finger on a phone, so this also shows that the
    // right nest answers once for the two of them.
    std::snprintf(line, sizeof line, "%.4f touch-ended\n%.4f release\n", t + 0.1, t + 0.1);
    script += line;

    // The last event is at about 3.7 s, so 4.4 s leave time for the drop before the scene is
    // written out.
    auto run = RunProgram({"--scene", "DragDemo", "--seconds", "4.4", "--dump-scene", "--seed", "3"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The full list of sounds: one for the wrong nest and then one for the right nest. A second
    // drop of the same tap would add a line.
    EXPECT_EQ(Events(run.trace, "play"), (Lines{"play global uhah -", "play global plop -"}));
    bool found = false;
    for (const DumpedObject& o : ParseDump(run.out))
        if (o.path == "Toy") {
            found = true;
            // The finger stops at about 5.5, the last step of 0.3 below 5.65, so the toy need not
            // lie exactly in the middle of the nest.
            EXPECT_NEAR(o.x, 5.6f, 0.35f) << "lies in the blue nest";
            EXPECT_NEAR(o.y, -2.3f, 0.15f);
        }
    // Without this, a dump that has no toy in it would skip both checks and pass.
    EXPECT_TRUE(found);
}

} // namespace
} // namespace barnlark::test
