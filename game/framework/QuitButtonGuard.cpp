/*
 * Counts the holders that keep the quit button untouchable. Hold switches the collider off, the
 * last Release only sets a time, and Update switches the collider on again once that time has
 * come.
 */
#include "framework/QuitButtonGuard.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

namespace barnlark {

QuitButtonGuard* QuitButtonGuard::Of(engine::SceneObject* quitButton) {
    return quitButton ? quitButton->GetComponent<QuitButtonGuard>() : nullptr;
}

void QuitButtonGuard::Hold() {
    ++_holds;
    // A new hold cancels a pending return, which Update would otherwise carry out under the new
    // overlay.
    _waiting = false;
    SetColliderEnabled(false);
}

void QuitButtonGuard::Release(float seconds) {
    if (_holds == 0) return; // a release without its hold changes nothing
    if (--_holds > 0) return;
    _waiting = true;
    _touchableAt = engine().time().now + seconds;
}

void QuitButtonGuard::Update() {
    // The tiny margin accepts a frame time that rounding left just short of the goal.
    if (!_waiting || engine().time().now < _touchableAt - 1e-9) return;
    _waiting = false;
    SetColliderEnabled(true);
}

void QuitButtonGuard::SetColliderEnabled(bool enabled) {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->enabled = enabled;
}

} // namespace barnlark
