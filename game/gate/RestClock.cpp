/*
 * Each frame asks the gate's rest whether the clock should show, switches clock and tint only when
 * the answer changes, and turns the hand by the rest's progress.
 */
#include "gate/RestClock.h"

#include "framework/LeaveGuard.h"
#include "gate/GateRest.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void RestClock::Describe(engine::FieldSet<RestClock>& f) {
    f.Field("clock", &RestClock::_clock);
    f.Field("whenKeptIn", &RestClock::whenKeptIn);
}

void RestClock::OnCreate() {
    _picture = gameObject().GetComponent<engine::Sprite>();
    if (_picture) _tint = _picture->tint;
    // _shown starts false and Show returns early without a change, so a clock that content left
    // active has to be hidden here.
    if (_clock) _clock->SetActive(false);
}

void RestClock::Update() {
    const GateRest& rest = GateRest::Of(engine());
    Show(rest.resting() && (!whenKeptIn || LeaveGuard::Of(engine()).keptIn()));
    if (!_shown) return;
    // Clockwise from twelve, once round in the rest; rotation is counter-clockwise.
    if (engine::SceneObject* hand = _clock ? _clock->Child(0) : nullptr)
        hand->localRotation = -360.f * rest.Progress();
}

void RestClock::Show(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    if (_clock) _clock->SetActive(shown);
    if (!_picture) return;
    // Starting from the tint saved in OnCreate keeps the dimming from adding up: a red of 0.5
    // becomes 0.35 at every showing. Alpha stays as it was.
    _picture->tint = _tint;
    if (!shown) return;
    _picture->tint.r *= kDim;
    _picture->tint.g *= kDim;
    _picture->tint.b *= kDim;
}

} // namespace barnlark
