/*
 * Opening shows the overlay and takes one hold on the quit button; closing hides the overlay and
 * gives that hold back with a delay. The overlay's close button and the back key end in the same
 * handler, and _holdingQuitButton pairs each release with an earlier hold.
 */
#include "gate/RateOverlayButton.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/QuitButtonGuard.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace barnlark {

void RateOverlayButton::Describe(engine::FieldSet<RateOverlayButton>& f) {
    f.Field("rateOverlay", &RateOverlayButton::_rateOverlay);
    f.Field("quitButton", &RateOverlayButton::_quitButton);
    f.Uses(kGlobalSounds, kGlobal);
}

void RateOverlayButton::OnCreate() {
    if (engine::SceneObject* close = _rateOverlay ? _rateOverlay->Child(0) : nullptr)
        if (auto* button = close->GetComponent<Button>())
            button->OnPressed.Subscribe([this](Button& b) { OverlayQuit_OnPressed(b); });
    OnPressed.Subscribe([this](Button& b) { Activate(b); });
}

void RateOverlayButton::Update() {
    Button::Update();
    // ActiveInHierarchy is asked first, so the back key does nothing here while the overlay or a
    // parent of it is hidden.
    if (_rateOverlay && _rateOverlay->ActiveInHierarchy() && engine().input().GetKeyDown(engine::Key::Escape))
        OverlayQuit_OnPressed(*this);
}

void RateOverlayButton::Activate(Button& /*button*/) {
    if (GlobalAudio* global = GlobalAudio::Running(engine())) global->Play(kGlobal("springy"));
    if (_rateOverlay) _rateOverlay->SetActive(true);
    // A second activation while the hold is out takes no further one, so a single Release is
    // enough. The flag is set only if a guard was found.
    if (!_holdingQuitButton)
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) {
            guard->Hold();
            _holdingQuitButton = true;
        }
}

void RateOverlayButton::OverlayQuit_OnPressed(Button& /*button*/) {
    if (GlobalAudio* global = GlobalAudio::Running(engine())) global->Play(kGlobal("springy"));
    if (_rateOverlay) _rateOverlay->SetActive(false);
    if (_holdingQuitButton) {
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) guard->Release(kQuitButtonDelay);
        // Cleared even when the guard is no longer found, so that the next opening can take a new
        // hold.
        _holdingQuitButton = false;
    }
}

} // namespace barnlark
