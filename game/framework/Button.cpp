#include "framework/Button.h"

#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace barnlark {

void Button::Describe(engine::FieldSet<Button>& f) {
    f.Field("textValue", &Button::textValue);
    f.Field("numberValue", &Button::numberValue);
    f.Field("defaultImage", &Button::_defaultImage);
    f.Field("activeImage", &Button::_activeImage);
}

void Button::OnCreate() {
    if (gameObject().ChildCount() > 0) _background = gameObject().Child(0);
    if (_defaultImage && _background)
        if (auto* sprite = _background->GetComponent<engine::Sprite>()) sprite->picture = _defaultImage;
}

// Any finger that comes down on the button presses it, whatever other fingers rest on the glass. The
// pressed picture shows for the frame of the press: any finger still down afterwards puts the default
// picture back.
void Button::Update() {
    const engine::Input& input = engine().input();
    bool later = false;
    for (int i = 0; i < input.touchCount(); ++i)
        later |= input.GetTouch(i).phase != engine::TouchPhase::Began;
    if (engine::FingerHold::AnyBeganOn(*this))
        Activate();
    else if (later)
        ChangeBackgroundImage(false);
}

void Button::OnPressBegan() {
    Activate();
}

void Button::OnPressEnded() {
    ChangeBackgroundImage(false);
}

void Button::Activate() {
    // A delivery cut short by hiding the button must not leave it deaf for good.
    if (_busy && !IsRunning(_delivery)) _busy = false;
    // One tap can arrive by both routes; the second is dropped while the first is being delivered.
    if (_busy || !_interactible) return;
    _delivery = StartSequence(ActivateAfterTimeout());
}

engine::Sequence Button::ActivateAfterTimeout() {
    _busy = true;
    co_await engine::NextFrame();
    ChangeBackgroundImage(true);
    OnPressed.Raise(*this);
    // Cleared only after the listeners have run, so a listener that activates this button again is
    // refused.
    _busy = false;
}

void Button::Deactivate() {
    ChangeBackgroundImage(false);
}

void Button::ChangeBackgroundImage(bool active) {
    if (!_activeImage || !_defaultImage || !_background) return;
    if (auto* sprite = _background->GetComponent<engine::Sprite>())
        sprite->picture = active ? _activeImage : _defaultImage;
}

} // namespace barnlark
