#pragma once
// A corner button for a grown-up's choice (the play time, tap-then-tap). Behind the gate it opens a
// panel of pictured choices, the one in force wearing a ring. Passing the gate wakes the farm, as every
// pass does; a choice is made, the panel closes. Its close key and the back key close it too, and the
// quit button stays untouchable while it is open and a second after.
//
// The overlay's child 0 is its close key; the children after it are the choices, Buttons whose
// numberValue is the value chosen; `ring` is moved onto the choice in force, and hidden when none is.
#include "audio/SoundNames.h"
#include "framework/Button.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class AgeVerifier;

class GatedChoiceButton : public Button {
public:
    static constexpr float kQuitButtonDelay = 1.f;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"springy", "bell"};

protected:
    template <class S> static void DescribeChoice(engine::FieldSet<S>& f) {
        f.Field("ageVerifier", &S::_ageVerifier);
        f.Field("overlay", &S::_overlay);
        f.Field("ring", &S::_ring);
        f.Field("quitButton", &S::_quitButton);
        f.Uses(kGlobalSounds, kGlobal);
    }

    // The value in force, and the grown-up's choice of one.
    virtual double Current() = 0;
    virtual void Choose(double value) = 0;

    // Takes the place of the base button's creation step: this button never changes its picture.
    void OnCreate() override;
    void Update() override;

    AgeVerifier* _ageVerifier = nullptr;
    engine::SceneObject* _overlay = nullptr;
    engine::SceneObject* _ring = nullptr;
    engine::SceneObject* _quitButton = nullptr;

private:
    void Self_OnPressed(Button& button);
    // Whether the year passed (the gate rests after wrong ones).
    bool AgeVerifier_OnClose(int year);
    void Choice_OnPressed(Button& choice);
    void OverlayQuit_OnPressed(Button& button);
    void OpenOverlay();
    void CloseOverlay();
    void ShowChoice();

    bool _holdingQuitButton = false;
};

} // namespace barnlark
