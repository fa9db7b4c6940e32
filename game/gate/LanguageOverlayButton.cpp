/*
 * Opens the language chooser and applies the language whose slot is pressed, with no age gate in
 * between. The slots are filled by LanguagePager, which writes a language code into each slot
 * button's textValue; this class reads that code at the press. A choice, the close key and the
 * back key all go through CloseOverlay, which also releases the quit button.
 */
#include "gate/LanguageOverlayButton.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/QuitButtonGuard.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace barnlark {

namespace {
void PlaySpringy(const engine::Engine& engine) {
    if (GlobalAudio* global = GlobalAudio::Running(engine))
        global->Play(LanguageOverlayButton::kGlobal("springy"));
}
} // namespace

void LanguageOverlayButton::Describe(engine::FieldSet<LanguageOverlayButton>& f) {
    f.Field("languageOverlay", &LanguageOverlayButton::_languageOverlay);
    f.Field("quitButton", &LanguageOverlayButton::_quitButton);
    f.Uses(kGlobalSounds, kGlobal);
}

void LanguageOverlayButton::OnCreate() {
    if (_languageOverlay) {
        if (engine::SceneObject* close = _languageOverlay->Child(0))
            if (auto* button = close->GetComponent<Button>())
                button->OnPressed.Subscribe([this](Button& b) { OverlayQuit_OnPressed(b); });
        // Children 1 to 9 are the slots LanguagePager fills, so this bound has to change together
        // with its kSlots. Subscribing once is enough for all pages, as paging changes the slots'
        // contents and not the buttons.
        for (std::size_t i = 1; i <= 9; ++i)
            if (engine::SceneObject* slot = _languageOverlay->Child(i))
                if (auto* button = slot->GetComponent<Button>())
                    button->OnPressed.Subscribe([this](Button& b) { LanguageOverlayButton_OnPressed(b); });
    }
    OnPressed.Subscribe([this](Button& b) { Activate(b); });
}

void LanguageOverlayButton::Update() {
    Button::Update();
    // Without the check for a showing overlay, each back key press would play the sound here.
    if (_languageOverlay && _languageOverlay->ActiveInHierarchy() &&
        engine().input().GetKeyDown(engine::Key::Escape))
        OverlayQuit_OnPressed(*this);
}

void LanguageOverlayButton::Activate(Button& /*button*/) {
    PlaySpringy(engine());
    if (_languageOverlay) _languageOverlay->SetActive(true);
    // A second press while the overlay is open must not hold the quit button twice, since closing
    // releases it once.
    if (!_holdingQuitButton)
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) {
            guard->Hold();
            _holdingQuitButton = true;
        }
}

void LanguageOverlayButton::LanguageOverlayButton_OnPressed(Button& button) {
    PlaySpringy(engine());
    // The code is taken now and not when subscribing, because the same slot stands for another
    // language on another page.
    GlobalSettings::Of(engine()).SwitchLanguage(button.textValue);
    CloseOverlay();
}

void LanguageOverlayButton::OverlayQuit_OnPressed(Button& /*button*/) {
    PlaySpringy(engine());
    CloseOverlay();
}

void LanguageOverlayButton::CloseOverlay() {
    if (_languageOverlay) _languageOverlay->SetActive(false);
    // Releases only a hold this button took; closing an overlay it never held the quit button for
    // leaves the guard alone.
    if (_holdingQuitButton) {
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) guard->Release(kQuitButtonDelay);
        _holdingQuitButton = false;
    }
}

} // namespace barnlark
