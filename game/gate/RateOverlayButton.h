#pragma once
// The rating button: shows its overlay at once (its words and its own store button are content) and
// keeps the quit button untouchable until a second after the overlay has closed. The overlay's child 0
// is its close button; the back key closes it too.
#include "framework/Button.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class RateOverlayButton : public Button {
public:
    static constexpr float kQuitButtonDelay = 1.f;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"springy"};

    static void Describe(engine::FieldSet<RateOverlayButton>& f);

protected:
    // Takes the place of the base button's creation step: this button never changes its picture.
    void OnCreate() override;
    void Update() override;

private:
    void Activate(Button& button);
    void OverlayQuit_OnPressed(Button& button);

    engine::SceneObject* _rateOverlay = nullptr;
    engine::SceneObject* _quitButton = nullptr;
    bool _holdingQuitButton = false;
};

} // namespace barnlark
