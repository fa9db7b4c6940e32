/*
 * Runs a choice from the press to the closed panel: the press opens the gate, a passing year opens
 * the overlay, and a pressed choice goes to the derived class through Choose. Current is read back
 * to place the ring, so this class keeps no copy of the value. The close key, the back key and a
 * choice all end in CloseOverlay, which also gives the quit button back.
 */
#include "gate/GatedChoiceButton.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/QuitButtonGuard.h"
#include "framework/WindDown.h"
#include "gate/AgeRule.h"
#include "gate/AgeVerifier.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace barnlark {

namespace {
constexpr std::size_t kFirstChoice = 1;

void PlayGlobal(const engine::Engine& engine, const char* name) {
    if (GlobalAudio* global = GlobalAudio::Running(engine)) global->Play(name);
}
} // namespace

void GatedChoiceButton::OnCreate() {
    if (_overlay) {
        if (engine::SceneObject* close = _overlay->Child(0))
            if (auto* button = close->GetComponent<Button>())
                button->OnPressed.Subscribe([this](Button& b) { OverlayQuit_OnPressed(b); });
        // One handler serves all the choices, since the pressed button brings its own numberValue
        // along.
        for (std::size_t i = kFirstChoice; i < _overlay->ChildCount(); ++i)
            if (auto* choice = _overlay->Child(i)->GetComponent<Button>())
                choice->OnPressed.Subscribe([this](Button& b) { Choice_OnPressed(b); });
    }
    OnPressed.Subscribe([this](Button& b) { Self_OnPressed(b); });
}

void GatedChoiceButton::Update() {
    Button::Update();
    // The overlay must be showing, or the back key would play the sound with nothing to close. The
    // button passed on is ignored by the handler.
    if (_overlay && _overlay->ActiveInHierarchy() && engine().input().GetKeyDown(engine::Key::Escape))
        OverlayQuit_OnPressed(*this);
}

void GatedChoiceButton::Self_OnPressed(Button& /*button*/) {
    if (!_ageVerifier || _ageVerifier->resting()) return; // the button shows its clock meanwhile
    PlayGlobal(engine(), kGlobal("springy"));
    _ageVerifier->Open([this](int year) { return AgeVerifier_OnClose(year); });
}

bool GatedChoiceButton::AgeVerifier_OnClose(int year) {
    // False reports a wrong year to the gate; nothing has been played or opened by then.
    if (!AgeRule::Passes(year, engine().platform().LocalYear())) return false;
    PlayGlobal(engine(), kGlobal("bell"));
    WindDown::Of(engine()).GatePassed();
    OpenOverlay();
    return true;
}

void GatedChoiceButton::OpenOverlay() {
    if (!_overlay) return;
    _overlay->SetActive(true);
    // The ring is placed at each opening, because the value in force is not tracked between
    // openings.
    ShowChoice();
    // The flag pairs one Hold with one Release, even if the panel is opened again while it is
    // open. It stays false when the quit button has no guard.
    if (!_holdingQuitButton)
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) {
            guard->Hold();
            _holdingQuitButton = true;
        }
}

void GatedChoiceButton::ShowChoice() {
    if (!_overlay || !_ring) return;
    const double current = Current();
    // Values within a millionth count as equal, so a rounding error such as 30.0000001 for 30
    // still finds its choice. The first match ends the search.
    for (std::size_t i = kFirstChoice; i < _overlay->ChildCount(); ++i)
        if (auto* choice = _overlay->Child(i)->GetComponent<Button>();
            choice && std::abs(choice->numberValue - current) < 1e-6) {
            const engine::Vec3 at = choice->gameObject().WorldPosition();
            // Only x and y come from the choice; the ring keeps its own z.
            _ring->SetWorldPosition({at.x, at.y, _ring->WorldPosition().z});
            _ring->SetActive(true);
            return;
        }
    _ring->SetActive(false);
}

void GatedChoiceButton::Choice_OnPressed(Button& choice) {
    PlayGlobal(engine(), kGlobal("springy"));
    Choose(choice.numberValue);
    // Reads Current again rather than trusting the pressed button, so the ring shows what Choose
    // really put in force.
    ShowChoice();
    CloseOverlay();
}

void GatedChoiceButton::OverlayQuit_OnPressed(Button& /*button*/) {
    PlayGlobal(engine(), kGlobal("springy"));
    CloseOverlay();
}

void GatedChoiceButton::CloseOverlay() {
    if (_overlay) _overlay->SetActive(false);
    if (_holdingQuitButton) {
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) guard->Release(kQuitButtonDelay);
        _holdingQuitButton = false;
    }
}

} // namespace barnlark
