#include "framework/Droppable.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/TapToMove.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"

#include <cmath>
#include <numbers>

namespace barnlark {

namespace {
// What a second tap came down on.
constexpr int kOnNothing = 0, kOnItself = 1, kOnAnotherPiece = 2;
// The lifted piece grows over this long, not at once.
constexpr float kGrowSeconds = 0.15f;
} // namespace

void DropTarget::Describe(engine::FieldSet<DropTarget>& f) {
    f.Field("dropTargetRadius", &DropTarget::dropTargetRadius);
    f.Field("dropTargetOffset", &DropTarget::dropTargetOffset);
}

engine::Vec3 DropTarget::GetDropTargetPosition() const {
    return gameObject().WorldPosition() + dropTargetOffset;
}

bool DropTarget::Contains(engine::Vec3 position) const {
    const engine::Vec3 c = GetDropTargetPosition();
    return std::fabs(c.x - position.x) < dropTargetRadius && std::fabs(c.y - position.y) < dropTargetRadius;
}

void Droppable::Describe(engine::FieldSet<Droppable>& f) {
    f.Field("dropTarget", &Droppable::dropTarget);
    f.Field("invalidTargets", &Droppable::invalidTargets);
    f.Field("mode", &Droppable::Mode);
    f.Field("active", &Droppable::active);
    f.Uses(kGlobalSounds, kGlobal);
}

void Droppable::OnCreate() {
    // Without a target every drop misses; say so to whoever builds the scene, the child sees nothing.
    if (Mode == Modes::Draggable && !dropTarget)
        engine::LogWarning("%s: Droppable.dropTarget: a draggable droppable needs a drop target",
                           gameObject().Path().c_str());
}

void Droppable::OnStart() {
    initialPosition = gameObject().WorldPosition();
}

void Droppable::UpdateInitialPosition() {
    initialPosition = gameObject().WorldPosition();
}

void Droppable::ReturnToInitialPosition() {
    LetGo();
    gameObject().SetWorldPosition(initialPosition);
}

void Droppable::Activate(bool activate) {
    active = activate;
    if (!activate) LetGo();
}

void Droppable::LetGo() {
    _mouseDrag = false;
    _finger.Release();
    EndTapLift();
}

// Dragging always brings the object to depth 0.
void Droppable::MoveTo(float x, float y) {
    gameObject().SetWorldPosition({x, y, 0});
}

void Droppable::RaiseTouch() {
    const std::uint64_t frame = engine().time().frame;
    if (_touchFrame == frame) return;
    _touchFrame = frame;
    OnTouch.Raise(*this);
}

void Droppable::OnPressBegan() {
    if (!active) return;
    if (Mode == Modes::Touch) {
        RaiseTouch();
        return;
    }
    // A piece that a finger carries is not taken from it by a press (a phone reports its first finger
    // as the pointer too: a palm landing on the piece). The press of the carrying finger itself comes
    // in the frame that finger came down, before the finger takes the piece.
    engine::Engine& e = engine();
    if (_finger.Find(e.input())) return;
    // The lifted piece itself waits for its second tap in its update.
    if (_tapLifted) return;
    PutBackTheLiftedOne();
    const engine::Vec3 position = gameObject().WorldPosition();
    _distance = engine::Distance(position, e.mainCamera().position);
    _mouseDrag = true;
    const engine::Vec3 p = e.mainCamera().ScreenToWorldPoint(e.input().mousePosition());
    _deltaX = p.x - position.x;
    _deltaY = p.y - position.y;
    _grabPoint = p;
    _grabPosition = position;
    RaiseDragStart();
}

void Droppable::OnPressEnded() {
    // The drag ends with the press even while inactive, so that a droppable made active again later
    // does not jump to the pointer without being pressed.
    const bool pointerHeld = _mouseDrag;
    _mouseDrag = false;
    // A droppable that the game hid while it was held is not dropped: it reports nothing for a place
    // that the child cannot see.
    if (!active || Mode != Modes::Draggable || !IsActive()) return;
    // Nor is one that a finger carries and this press never took.
    if (!pointerHeld && _finger.held()) return;
    if (_tapLifted) return;
    if (pointerHeld && TapToMoveOn()) {
        engine::Engine& e = engine();
        if (IsTap(_grabPoint, e.mainCamera().ScreenToWorldPoint(e.input().mousePosition()))) {
            TapLift();
            return;
        }
    }
    Drop();
}

void Droppable::Update() {
    // The games also freeze a droppable by its flag; a frozen one lets go too, or a finger or pointer
    // still down when it is made active again (the next level) would pull it across the screen.
    if (!active) {
        LetGo();
        return;
    }
    engine::Engine& e = engine();
    // A lifted piece the game hid for a while (the level changed) comes back put down.
    if (_tapLifted && e.time().frame > _liftSeenFrame + 1) EndTapLift();
    if (_tapLifted) {
        _liftSeenFrame = e.time().frame;
        Wobble();
        if (e.input().touchCount() > 0) OnDrag.Raise(*this);
        WaitForThePlace(e.input());
        return;
    }
    if (_mouseDrag && Mode == Modes::Draggable) {
        const engine::Ray ray = e.mainCamera().ScreenPointToRay(e.input().mousePosition());
        const engine::Vec3 point = ray.GetPoint(_distance);
        MoveTo(point.x - _deltaX, point.y - _deltaY);
        OnDrag.Raise(*this);
    }

    const engine::Input& input = e.input();
    if (input.touchCount() == 0) {
        _finger.Release();
        return;
    }
    if (Mode == Modes::Touch) {
        if (engine::FingerHold::AnyBeganOn(*this)) RaiseTouch();
        return;
    }
    // Every draggable hears every frame with a touch, held or not; the games use it to stop hints.
    OnDrag.Raise(*this);
    TouchUpdate(input);
}

// Each finger in the order it came down, so that a finger lifting and another coming down on the piece
// in one frame hand it over: the drop first, then the new grab.
void Droppable::TouchUpdate(const engine::Input& input) {
    _finger.Find(input);
    for (int i = 0; i < input.touchCount() && active; ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        const engine::Vec3 p = engine::FingerHold::WorldPoint(*this, touch);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            // The top piece under the finger, and only one not in a finger yet: a second finger on it
            // takes nothing.
            if (!_finger.held() && IsOwnColliderAt(p)) Take(touch, p);
            break;
        case engine::TouchPhase::Moved:
            if (!_finger.IsHeldBy(touch)) break;
            // Carried over other pieces, it stays in the finger. A fast finger that slides off it leaves
            // it behind, and does not take it up again on coming back.
            if (OwnColliderContains(p))
                Carry(p);
            else
                _finger.Release();
            break;
        case engine::TouchPhase::Ended:
            if (_finger.IsHeldBy(touch)) {
                _finger.Release();
                if (TapToMoveOn() && IsTap(_grabPoint, p)) {
                    TapLift();
                    return;
                }
                Drop();
            } else if (!_finger.held() && !_mouseDrag) {
                // A piece that no hand holds is dropped where it rests, whichever finger lifted, once
                // however many lift in the frame.
                const std::uint64_t frame = engine().time().frame;
                if (_restDropFrame == frame) break;
                _restDropFrame = frame;
                Drop();
            }
            break;
        case engine::TouchPhase::Canceled:
            if (_finger.IsHeldBy(touch)) _finger.Release();
            break;
        default: break;
        }
    }
}

void Droppable::Take(const engine::Touch& touch, engine::Vec3 at) {
    PutBackTheLiftedOne();
    const engine::Vec3 position = gameObject().WorldPosition();
    _grabPoint = at;
    _grabPosition = position;
    _deltaX = at.x - position.x;
    _deltaY = at.y - position.y;
    _finger.Take(touch);
    RaiseDragStart();
}

void Droppable::Carry(engine::Vec3 at) {
    MoveTo(at.x - _deltaX, at.y - _deltaY);
}

void Droppable::Drop() {
    EndTapLift();
    const engine::Vec3 position = gameObject().WorldPosition();
    if (dropTarget && dropTarget->Contains(position)) {
        active = false;
        RaiseDrop(1);
        return;
    }
    bool onWrongTarget = false;
    for (DropTarget* target : invalidTargets) {
        // A wrong place that the game has hidden (a marker already filled) is not there to the child.
        if (target && target->IsActive() && target->Contains(position)) {
            onWrongTarget = true;
            break;
        }
    }
    ReturnToInitialPosition();
    RaiseDrop(onWrongTarget ? 0 : -1);
}

void Droppable::RaiseDragStart() {
    LiftUp();
    OnDragStart.Raise(*this);
}

void Droppable::RaiseDrop(int status) {
    PutDown();
    OnDrop.Raise(*this, status);
}

void Droppable::LiftUp() {
    if (lift.orders == 0) return;
    if (lift.liftedOne) {
        if (*lift.liftedOne == this) return;
        if (Droppable* before = *lift.liftedOne) before->PutDown();
        *lift.liftedOne = this;
    }
    // A second start of the same drag (a tap comes as a touch and as a press) lifts it once.
    if (_liftedBy != 0) return;
    _liftedBy = lift.orders;
    ShiftOrders(_liftedBy);
}

void Droppable::PutDown() {
    if (lift.liftedOne && *lift.liftedOne == this) *lift.liftedOne = nullptr;
    if (_liftedBy == 0) return;
    ShiftOrders(-_liftedBy);
    _liftedBy = 0;
}

void Droppable::ShiftOrders(int by) {
    if (auto* sprite = gameObject().GetComponent<engine::Sprite>()) sprite->order += by;
    if (!lift.children) return;
    for (engine::SceneObject* child : gameObject().children())
        if (auto* sprite = child->GetComponent<engine::Sprite>()) sprite->order += by;
}

// ---- tap-then-tap ----

bool Droppable::TapToMoveOn() const {
    return Mode == Modes::Draggable && TapToMove::Of(engine()).on();
}

bool Droppable::IsTap(engine::Vec3 from, engine::Vec3 to) const {
    return std::hypot(to.x - from.x, to.y - from.y) <= kTapSlop;
}

void Droppable::TapLift() {
    engine::Engine& e = engine();
    _tapFrame = e.time().frame;
    _liftSeenFrame = _tapFrame;
    _mouseDrag = false;
    _finger.Release();
    // Back where the finger found it: a tap is no drag, however little the piece followed.
    gameObject().SetWorldPosition(_grabPosition);
    PutBackTheLiftedOne();
    TapHand::Of(scene(), true)->lifted = this;
    _tapLifted = true;
    _liftedFor = 0;
    _restScale = gameObject().localScale;
    _restRotation = gameObject().localRotation;
    _placeFinger = -1;
    _placePointer = false;
    if (GlobalAudio* global = GlobalAudio::Running(e)) global->Play(kGlobal("lift"));
}

void Droppable::Wobble() {
    _liftedFor += engine().time().delta;
    const float grown = 1 + kLiftGrowth * std::min(1.f, _liftedFor / kGrowSeconds);
    gameObject().localScale = {_restScale.x * grown, _restScale.y * grown, _restScale.z};
    gameObject().localRotation =
        _restRotation + kWobbleDegrees * std::sin(2 * std::numbers::pi_v<float> * kWobblesPerSecond * _liftedFor);
}

void Droppable::EndTapLift() {
    if (!_tapLifted) return;
    _tapLifted = false;
    gameObject().localScale = _restScale;
    gameObject().localRotation = _restRotation;
    PutDown();
    if (TapHand* hand = TapHand::Of(scene(), false); hand && hand->lifted == this) hand->lifted = nullptr;
}

void Droppable::PutBackTheLiftedOne() {
    TapHand* hand = TapHand::Of(scene(), false);
    Droppable* other = hand ? hand->lifted : nullptr;
    if (!other || other == this) return;
    hand->lifted = nullptr;
    // A piece the game has hidden or frozen meanwhile reports nothing for a place the child cannot see.
    if (!other->IsActive() || !other->active) {
        other->EndTapLift();
        return;
    }
    other->Drop();
}

int Droppable::WhatIsAt(engine::Vec3 at) const {
    const engine::Collider* hit = engine().OverlapPoint({at.x, at.y});
    if (!hit) return kOnNothing;
    if (&hit->gameObject() == &gameObject()) return kOnItself;
    for (const auto& c : hit->gameObject().components())
        if (const auto* d = engine::ComponentAs<Droppable>(c.get()))
            if (d->active && d->Mode == Modes::Draggable) return kOnAnotherPiece;
    return kOnNothing;
}

// The second tap: a finger or the pointer that comes down and lifts without wandering. The frame of the
// lifting tap itself is not one: its pointer release and its touch's end come together.
void Droppable::WaitForThePlace(const engine::Input& input) {
    engine::Engine& e = engine();
    if (_tapFrame == e.time().frame) return;
    for (int i = 0; i < input.touchCount() && _tapLifted; ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        const engine::Vec3 p = engine::FingerHold::WorldPoint(*this, touch);
        if (touch.phase == engine::TouchPhase::Began && _placeFinger < 0) {
            _placeFinger = touch.fingerId;
            _placeStart = p;
            _placeOn = WhatIsAt(p);
        } else if (touch.fingerId == _placeFinger && touch.phase == engine::TouchPhase::Ended) {
            _placeFinger = -1;
            if (IsTap(_placeStart, p)) SecondTap(p, _placeOn);
        } else if (touch.fingerId == _placeFinger && touch.phase == engine::TouchPhase::Canceled) {
            _placeFinger = -1;
        }
    }
    if (!_tapLifted) return;
    const engine::Vec3 mouse = e.mainCamera().ScreenToWorldPoint(input.mousePosition());
    if (input.pressBeganThisFrame()) {
        _placePointer = true;
        _placePointerStart = mouse;
        _placePointerOn = WhatIsAt(mouse);
    } else if (input.pressEndedThisFrame() && _placePointer) {
        _placePointer = false;
        if (IsTap(_placePointerStart, mouse)) SecondTap(mouse, _placePointerOn);
    }
}

void Droppable::SecondTap(engine::Vec3 at, int on) {
    const std::uint64_t frame = engine().time().frame;
    if (_tapFrame == frame) return; // the same tap, as a touch and as the pointer
    _tapFrame = frame;
    // Another piece tapped takes the lift itself, putting this one back.
    if (on == kOnAnotherPiece) return;
    if (on == kOnNothing) MoveTo(at.x, at.y);
    Drop();
}

} // namespace barnlark
