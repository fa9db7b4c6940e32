/*
 * Takes a press through the gate to the store page. Activate hides the canvas and opens the gate;
 * AgeVerifier_OnClose shows the canvas again, and only for a passing year wakes the farm, plays
 * the bell and opens the address.
 */
#include "gate/GooglePlayButton.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/WindDown.h"
#include "gate/AgeRule.h"
#include "gate/AgeVerifier.h"
#include "gate/OutsideLinks.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace barnlark {

void GooglePlayButton::Describe(engine::FieldSet<GooglePlayButton>& f) {
    f.Field("sound", &GooglePlayButton::sound);
    f.Field("ageVerifier", &GooglePlayButton::_ageVerifier);
    f.Field("canvas", &GooglePlayButton::_canvas);
    f.Uses(kGlobalSounds, "sound", &GooglePlayButton::sound);
    f.Uses(kGlobalSounds, kGlobal);
}

void GooglePlayButton::Activate() {
    if (!_ageVerifier || _ageVerifier->resting()) return; // the button shows its clock meanwhile
    // Hidden only after the early return above: the gate's answer is what shows the canvas again,
    // so without an opened gate the buttons would stay hidden.
    if (_canvas) _canvas->SetActive(false);
    Playsound();
    _ageVerifier->Open([this](int year) { return AgeVerifier_OnClose(year); });
}

bool GooglePlayButton::AgeVerifier_OnClose(int year) {
    if (_canvas) _canvas->SetActive(true); // whatever the year
    if (!AgeRule::Passes(year, engine().platform().LocalYear())) return false;
    WindDown::Of(engine()).GatePassed(); // a grown-up is here: the farm wakes
    if (GlobalAudio* global = GlobalAudio::Running(engine())) global->Play(kGlobal("bell"));
    engine().platform().OpenUrl(OutsideLinks::StorePageUrl());
    return true;
}

} // namespace barnlark
