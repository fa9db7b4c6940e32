/*
 * Gives the base button another action: its touch and press checks call Activate at most once a
 * frame.
 */
#include "framework/EnterSceneButton.h"

#include "audio/SoundNames.h"
#include "framework/SceneLoader.h"

namespace barnlark {

void EnterSceneButton::Describe(engine::FieldSet<EnterSceneButton>& f) {
    f.Field("sound", &EnterSceneButton::sound);
    f.Field("quit", &EnterSceneButton::quit);
    f.Field("sceneName", &EnterSceneButton::sceneName);
    f.Uses(kGlobalSounds, "sound", &EnterSceneButton::sound);
}

// Escape never leads here: the base answers it only for its own exact type.
void EnterSceneButton::Activate() {
    if (_closed) {
        OnTappedWhileClosed.Raise(*this);
        return;
    }
    Playsound();
    SceneLoader::Of(engine()).ChangeScene(sceneName.name);
}

} // namespace barnlark
