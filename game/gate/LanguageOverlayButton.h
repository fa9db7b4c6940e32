#pragma once
// The language button: opens the chooser overlay; a language slot switches the game's language (and
// stores it), the close button (child 0 of the overlay) or the back key closes it without a change.
// The quit button stays untouchable while the overlay is open and for a second after it closes.
#include "framework/Button.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class LanguageOverlayButton : public Button {
public:
    static constexpr float kQuitButtonDelay = 1.f;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"springy"};

    static void Describe(engine::FieldSet<LanguageOverlayButton>& f);

protected:
    // Takes the place of the base button's creation step: this button never changes its picture.
    void OnCreate() override;
    void Update() override;

private:
    void Activate(Button& button);
    void LanguageOverlayButton_OnPressed(Button& button);
    void OverlayQuit_OnPressed(Button& button);
    void CloseOverlay();

    engine::SceneObject* _languageOverlay = nullptr;
    engine::SceneObject* _quitButton = nullptr;
    bool _holdingQuitButton = false;
};

} // namespace barnlark
