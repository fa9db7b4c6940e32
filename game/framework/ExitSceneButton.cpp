#include "framework/ExitSceneButton.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/LeaveGuard.h"
#include "framework/SceneLoader.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

#include <typeinfo>

namespace barnlark {

void ExitSceneButton::Describe(engine::FieldSet<ExitSceneButton>& f) {
    f.Field("sound", &ExitSceneButton::sound);
    f.Field("quit", &ExitSceneButton::quit);
    f.Uses(kGlobalSounds, "sound", &ExitSceneButton::sound);
}

bool ExitSceneButton::AnswersBackKey() const {
    // The back key means "leave this scene". Buttons derived from this one open something (a game, a
    // store page), and a back key must never do that.
    if (typeid(*this) != typeid(ExitSceneButton)) return false;
    // A button made untouchable (an overlay lies over it) is deaf to the back key too: the key that
    // closes the overlay must not also leave the scene behind it.
    const auto* box = gameObject().GetComponent<engine::BoxCollider>();
    return !box || box->enabled;
}

void ExitSceneButton::Update() {
    engine::Engine& e = engine();
    const engine::Input& input = e.input();
    // Any finger that comes down on the button, whatever other fingers rest on the glass.
    if (engine::FingerHold::AnyBeganOn(*this)) ActivateOncePerFrame();
    // Once per press: a held key would otherwise leave "World" again right after arriving there.
    if (AnswersBackKey() && input.GetKeyDown(engine::Key::Escape)) ActivateOncePerFrame();
}

void ExitSceneButton::OnPressBegan() {
    ActivateOncePerFrame();
}

void ExitSceneButton::ActivateOncePerFrame() {
    const std::uint64_t frame = engine().time().frame;
    if (frame == _activatedFrame) return;
    _activatedFrame = frame;
    Activate();
}

void ExitSceneButton::Activate() {
    Playsound();
    if (quit)
        LeaveGuard::Of(engine()).Ask(LeaveGuard::Way::Quit); // full screen: a grown-up is asked first
    else
        SceneLoader::Of(engine()).ReturnToMainScreen();
}

void ExitSceneButton::Playsound() {
    if (sound.empty()) return;
    if (GlobalAudio* global = GlobalAudio::Running(engine()))
        global->Play(sound, GlobalSettings::Of(engine()).currentLanguage());
}

} // namespace barnlark
