#include "world/Navigation.h"

#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

namespace barnlark {

void Navigation::Describe(engine::FieldSet<Navigation>& f) {
    f.Field("moveTime", &Navigation::moveTime);
    f.Field("acceleration", &Navigation::acceleration);
    f.Field("leftXBound", &Navigation::leftXBound);
    f.Field("rightXBound", &Navigation::rightXBound);
    f.Field("upperYBound", &Navigation::upperYBound);
    f.Field("lowerYBound", &Navigation::lowerYBound);
}

void Navigation::OnCreate() {
    motionHelper = gameObject().GetComponent<MotionHelper>();
}

void Navigation::Update() {
    engine::Input& input = engine().input();
    engine::Camera& camera = engine().mainCamera();

    // Touch: the landscape follows one finger, the last one to come down on it, from where it landed and
    // while it moves over it, until it lifts. A palm resting on the meadow therefore does not keep the
    // finger that plays from dragging, and two fingers never pull the landscape two ways. A finger that
    // lands on something else (a button) never steers: its slide onto the grass would otherwise move
    // the landscape by an offset taken for another finger.
    _finger.Find(input);
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        const engine::Vec3 p = camera.ScreenToWorldPoint(touch.position);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            if (IsOwnColliderAt(p)) {
                const engine::Vec3 here = gameObject().WorldPosition();
                deltaX = p.x - here.x;
                deltaY = p.y - here.y;
                _finger.Take(touch);
            }
            break;
        case engine::TouchPhase::Moved:
            if (_finger.IsHeldBy(touch) && IsOwnColliderAt(p))
                Move(CapBounds({p.x - deltaX, p.y - deltaY, 0}));
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (_finger.IsHeldBy(touch)) _finger.Release();
            break;
        default: break;
        }
    }

    // Pointer: steers for as long as the press that began on the landscape lasts, wherever it goes.
    if (mouseDrag) {
        engine::Vec3 q = camera.ScreenPointToRay(input.mousePosition()).GetPoint(distance);
        Move(CapBounds({q.x - deltaX, q.y - deltaY, 0}));
    }
}

void Navigation::OnPressBegan() {
    engine::Camera& camera = engine().mainCamera();
    engine::Vec3 here = gameObject().WorldPosition();
    distance = engine::Distance(here, camera.position);
    mouseDrag = true;
    engine::Vec3 p = camera.ScreenToWorldPoint(engine().input().mousePosition());
    deltaX = p.x - here.x;
    deltaY = p.y - here.y;
}

void Navigation::OnPressEnded() {
    mouseDrag = false;
}

engine::Vec3 Navigation::CapBounds(engine::Vec3 input) const {
    // The lower bound of each axis is tested first, so crossed bounds settle on the lower one.
    float x = input.x < leftXBound ? leftXBound : (input.x > rightXBound ? rightXBound : input.x);
    float y = input.y < lowerYBound ? lowerYBound : (input.y > upperYBound ? upperYBound : input.y);
    return {x, y, 0};
}

void Navigation::Move(engine::Vec3 target) {
    if (_glide) StopSequence(_glide);
    if (!motionHelper) return;
    _glide = StartSequence(
        motionHelper->AccelerateGameObjectTowardsTarget(&gameObject(), target, moveTime, acceleration));
}

bool Navigation::isGliding() const {
    return IsRunning(_glide);
}

} // namespace barnlark
