#pragma once
// The corner's play time. Behind the gate it opens a panel of clock faces: off, 10, 20 and 30 minutes
// of play a day (see framework/WindDown.h); the one in force wears a ring. Passing the gate wakes the
// farm, as every pass does; a choice starts a new play time and closes the panel. Its close key and
// the back key close it too, and the quit button stays untouchable while it is open and a second after.
//
// The overlay's child 0 is its close key; children 1 to 4 are the choices, Buttons whose numberValue is
// the minutes (0 off); `ring` is moved onto the choice in force, and hidden when none is (a play time
// from the command line that is none of the corner's).
#include "framework/Button.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class AgeVerifier;

class WindDownButton : public Button {
public:
    static constexpr float kQuitButtonDelay = 1.f;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"springy", "bell"};

    static void Describe(engine::FieldSet<WindDownButton>& f);

protected:
    // Takes the place of the base button's creation step: this button never changes its picture.
    void OnCreate() override;
    void Update() override;

private:
    void WindDownButton_OnPressed(Button& button);
    void AgeVerifier_OnClose(int year);
    void Choice_OnPressed(Button& choice);
    void OverlayQuit_OnPressed(Button& button);
    void OpenOverlay();
    void CloseOverlay();
    void ShowChoice();

    AgeVerifier* _ageVerifier = nullptr;
    engine::SceneObject* _overlay = nullptr;
    engine::SceneObject* _ring = nullptr;
    engine::SceneObject* _quitButton = nullptr;
    bool _holdingQuitButton = false;
};

} // namespace barnlark
