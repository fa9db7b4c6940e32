#pragma once
// Things the child touches or drags: items, fruit, toys, icons, apples, eggs.
//
// In Touch mode a droppable only reports touches. In Draggable mode it follows the finger (or the
// mouse) while held; let go, it is tested against its drop target and its wrong targets, and the
// result goes to the game as a status: 1 on its own target, 0 on a wrong one, -1 anywhere else. The
// game decides what happens next; the droppable only moves itself while held and goes back to its
// rest place after a miss.
//
// Every finger plays: a finger that comes down on a piece takes it, whichever finger came first, and
// only that finger moves it, over the other pieces too, until it slides off or lifts; then the piece is
// dropped. One finger takes one piece, a piece has one finger. A finger that came down elsewhere (a palm
// resting on the grass) moves nothing, and its lifting drops only the pieces that no hand holds.
//
// With tap-then-tap on (TapToMove), a finger or the pointer that comes down on a piece and lifts again
// without carrying it is a tap: the piece is lifted (it grows a little and wobbles, with a soft sound)
// and waits, one piece of a scene at a time. The next tap on a place moves it there and drops it,
// exactly as a drag let go there would; a tap on the same piece puts it back (dropped where it rests); a
// tap on another piece lifts that one instead. Dragging works as before.
//
// Content:
//   { "type": "DropTarget", "dropTargetRadius": 0.8, "dropTargetOffset": [0, 0.3, 0] }
//   { "type": "Droppable", "dropTarget": "@basket", "invalidTargets": ["@bin"], "mode": 0, "active": true }
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/FingerHold.h"
#include "engine/Math.h"
#include "engine/Names.h"

#include <cstdint>
#include <vector>

namespace barnlark {

// A place where a droppable may be let go: a square of half side `dropTargetRadius` around the
// target's position plus `dropTargetOffset`.
class DropTarget : public engine::Component {
public:
    float dropTargetRadius = 0;
    engine::Vec3 dropTargetOffset;

    engine::Vec3 GetDropTargetPosition() const;
    // Strict on every side, and only x and y count.
    bool Contains(engine::Vec3 position) const;

    static void Describe(engine::FieldSet<DropTarget>& f);
};

class Droppable : public engine::Component {
public:
    enum class Modes { Draggable = 0, Touch = 1 };

    DropTarget* dropTarget = nullptr;
    // Wrong places; one whose object is hidden catches nothing.
    std::vector<DropTarget*> invalidTargets;
    Modes Mode = Modes::Draggable;

    engine::Event<Droppable&> OnTouch;
    engine::Event<Droppable&> OnDragStart;
    engine::Event<Droppable&> OnDrag;
    // 1: on its own target; 0: on one of its wrong targets; -1: anywhere else.
    engine::Event<Droppable&, int> OnDrop;

    // Where a missed drop goes back to: taken when the scene starts and by UpdateInitialPosition.
    engine::Vec3 initialPosition;
    // An inactive droppable ignores every input and does not move. A hit makes it inactive.
    bool active = true;

    // While a finger or the pointer holds it, the piece may be drawn lifted over the pieces around it,
    // so that the finger, which finds the piece on top, keeps it when it passes over another: up when
    // a drag starts, down again when it is dropped. Set by the game, not by content.
    struct Lift {
        // Sorting orders added to the piece's sprite while held; 0: it is not lifted.
        int orders = 0;
        // Its children's sprites go up with it (a shadow, a disc).
        bool children = false;
        // Pieces given the same place are lifted one at a time: taking one puts the one before down.
        Droppable** liftedOne = nullptr;
    };
    Lift lift;

    // Lifted by a tap, waiting for the tap on its place.
    bool tapLifted() const { return _tapLifted; }
    // How far a finger may wander between coming down and lifting for a tap, in world units.
    static constexpr float kTapSlop = 0.3f;
    // The lifted piece grows by this much and rocks by this many degrees, this many times a second.
    static constexpr float kLiftGrowth = 0.12f;
    static constexpr float kWobbleDegrees = 6.f;
    static constexpr float kWobblesPerSecond = 1.5f;

    // Played on the global catalogue when a tap lifts a piece.
    static constexpr engine::NameTable kGlobal{"lift"};

    // For games that bring a droppable into place after the scene has started.
    void UpdateInitialPosition();
    // Also lets go of a finger or pointer that still holds it: a piece put back is no longer in a hand.
    void ReturnToInitialPosition();
    void Activate(bool activate);

    static void Describe(engine::FieldSet<Droppable>& f);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnPressBegan() override;
    void OnPressEnded() override;

    // The drop rule: the object's own position, not the finger's, is tested; the right target first.
    // A tap that comes as a touch and as a pointer press drops twice in the frame it ends: first on the
    // release (before the updates), then on the end of the touch, after OnDrag. A miss is reported
    // twice, the second time from the rest place; a hit once, since it makes the droppable inactive.
    // Games that stop the hint on OnDrag restart it on the second report, so both are kept.
    void Drop();

private:
    // A drag by finger, step by step: a finger that came down on the piece takes it (the grab offset,
    // the lift, OnDragStart), carries it while it moves over it, and drops it when it lifts.
    void TouchUpdate(const engine::Input& input);
    void Take(const engine::Touch& touch, engine::Vec3 at);
    void Carry(engine::Vec3 at);
    // Tap-then-tap: a tap on the piece while none is lifted lifts it; then its own update waits for
    // the second tap.
    bool TapToMoveOn() const;
    bool IsTap(engine::Vec3 from, engine::Vec3 to) const;
    void TapLift();
    void WaitForThePlace(const engine::Input& input);
    void SecondTap(engine::Vec3 at, int on);
    int WhatIsAt(engine::Vec3 at) const;
    void Wobble();
    // The piece lifted by a tap elsewhere in the scene goes back, as a finger or the pointer takes this one.
    void PutBackTheLiftedOne();
    // Its look back to how it was; no drop.
    void EndTapLift();
    void RaiseTouch();
    void RaiseDragStart();
    void RaiseDrop(int status);
    void LiftUp();
    void PutDown();
    void ShiftOrders(int by);
    void MoveTo(float x, float y);
    // Forget any finger or pointer holding the object, so that it waits for a new grab.
    void LetGo();

    bool _mouseDrag = false;
    // The finger that came down on the object; no other finger moves it.
    engine::FingerHold _finger;
    float _distance = 0;
    float _deltaX = 0;
    float _deltaY = 0;
    // The orders the piece is lifted by now.
    int _liftedBy = 0;
    // A tap on a phone arrives as a touch and as a pointer press in the same frame; in Touch mode it is
    // reported once, so that a game counting touches counts the tap once.
    std::uint64_t _touchFrame = 0;
    // Pieces that no hand holds drop when a finger lifts, once a frame however many lift.
    std::uint64_t _restDropFrame = 0;

    // Where the finger or the pointer came down on the piece, and the piece then.
    engine::Vec3 _grabPoint, _grabPosition;
    bool _tapLifted = false;
    float _liftedFor = 0;
    engine::Vec3 _restScale{1, 1, 1};
    float _restRotation = 0;
    // A tap and its pointer press come in one frame; each is taken once.
    std::uint64_t _tapFrame = 0;
    // The last frame the lifted piece was updated in: a gap means the game hid it meanwhile.
    std::uint64_t _liftSeenFrame = 0;
    // The second tap, from the finger or the pointer coming down to its lifting: where, and on what.
    int _placeFinger = -1;
    engine::Vec3 _placeStart;
    int _placeOn = 0;
    bool _placePointer = false;
    engine::Vec3 _placePointerStart;
    int _placePointerOn = 0;
};

} // namespace barnlark
