/*
 * Puts a request to leave the game before the birth-year gate. The request comes either directly
 * through AskGrownUp or from LeaveGuard's pending one at the start, and goes back to LeaveGuard
 * once a year passes.
 */
#include "gate/LeaveGate.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "gate/AgeRule.h"
#include "gate/AgeVerifier.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace barnlark {

void LeaveGate::Describe(engine::FieldSet<LeaveGate>& f) {
    f.Field("ageVerifier", &LeaveGate::_ageVerifier);
    f.Field("canvas", &LeaveGate::_canvas);
    f.Uses(kGlobalSounds, kGlobal);
}

void LeaveGate::OnStart() {
    if (auto way = LeaveGuard::Of(engine()).TakePending()) AskGrownUp(*way);
}

void LeaveGate::AskGrownUp(LeaveGuard::Way way) {
    // An open gate keeps the callback it was opened with, and the canvas is not touched for a
    // request that is dropped.
    if (!_ageVerifier || _ageVerifier->resting() || _ageVerifier->gameObject().activeSelf()) return;
    if (_canvas) _canvas->SetActive(false);
    _ageVerifier->Open([this, way](int year) { return AgeVerifier_OnClose(way, year); });
}

bool LeaveGate::AgeVerifier_OnClose(LeaveGuard::Way way, int year) {
    // Comes before the year check, so a refused year brings the buttons back too.
    if (_canvas) _canvas->SetActive(true);
    if (!AgeRule::Passes(year, engine().platform().LocalYear())) return false;
    if (GlobalAudio* global = GlobalAudio::Running(engine())) global->Play(kGlobal("bell"));
    LeaveGuard::Of(engine()).Leave(way);
    return true;
}

} // namespace barnlark
