#pragma once
// The store button: opens the game's page in the Google Play store on the web, but only after the
// gate has been given a grown-up's year of birth. It keeps the touch and pointer triggers of the
// scene buttons and, like every button that opens something, does not answer the back key.
#include "framework/ExitSceneButton.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class AgeVerifier;

class GooglePlayButton : public ExitSceneButton {
public:
    // Played on the global catalogue (see audio/SoundNames.h), besides its authored `sound`.
    static constexpr engine::NameTable kGlobal{"bell"};

    static void Describe(engine::FieldSet<GooglePlayButton>& f);

protected:
    void Activate() override;

private:
    // Whether the year was taken.
    bool AgeVerifier_OnClose(int year);

    AgeVerifier* _ageVerifier = nullptr;
    // Hidden while the gate is open (the buttons around this one, this one too).
    engine::SceneObject* _canvas = nullptr;
};

} // namespace barnlark
