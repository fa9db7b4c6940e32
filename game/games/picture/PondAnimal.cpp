/*
 * Compares each animation event with the cue set in content and plays the matching sound, so one
 * component serves different animals; other events are ignored.
 */
#include "games/picture/PondAnimal.h"

#include "audio/AudioManager.h"

#include "engine/Scene.h"

namespace barnlark {

void PondAnimal::Describe(engine::FieldSet<PondAnimal>& f) {
    f.Field("cue", &PondAnimal::cue);
    f.Field("sound", &PondAnimal::sound);
    f.Uses(kSceneSounds, "sound", &PondAnimal::sound);
}

void PondAnimal::OnStart() {
    _audioManager = scene().FindFirst<AudioManager>();
}

void PondAnimal::OnAnimationEvent(const std::string& name) {
    if (name == cue && _audioManager) _audioManager->Play(sound);
}

} // namespace barnlark
