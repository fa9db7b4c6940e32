#include "gate/WindDownButton.h"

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

void WindDownButton::Describe(engine::FieldSet<WindDownButton>& f) {
    f.Field("ageVerifier", &WindDownButton::_ageVerifier);
    f.Field("overlay", &WindDownButton::_overlay);
    f.Field("ring", &WindDownButton::_ring);
    f.Field("quitButton", &WindDownButton::_quitButton);
    f.Uses(kGlobalSounds, kGlobal);
}

void WindDownButton::OnCreate() {
    if (_overlay) {
        if (engine::SceneObject* close = _overlay->Child(0))
            if (auto* button = close->GetComponent<Button>())
                button->OnPressed.Subscribe([this](Button& b) { OverlayQuit_OnPressed(b); });
        for (std::size_t i = kFirstChoice; i < _overlay->ChildCount(); ++i)
            if (auto* choice = _overlay->Child(i)->GetComponent<Button>())
                choice->OnPressed.Subscribe([this](Button& b) { Choice_OnPressed(b); });
    }
    OnPressed.Subscribe([this](Button& b) { WindDownButton_OnPressed(b); });
}

void WindDownButton::Update() {
    Button::Update();
    if (_overlay && _overlay->ActiveInHierarchy() && engine().input().GetKeyDown(engine::Key::Escape))
        OverlayQuit_OnPressed(*this);
}

void WindDownButton::WindDownButton_OnPressed(Button& /*button*/) {
    PlayGlobal(engine(), kGlobal("springy"));
    if (_ageVerifier) _ageVerifier->Open([this](int year) { AgeVerifier_OnClose(year); });
}

void WindDownButton::AgeVerifier_OnClose(int year) {
    if (!AgeRule::Passes(year, engine().platform().LocalYear())) return;
    PlayGlobal(engine(), kGlobal("bell"));
    WindDown::Of(engine()).GatePassed();
    OpenOverlay();
}

void WindDownButton::OpenOverlay() {
    if (!_overlay) return;
    _overlay->SetActive(true);
    ShowChoice();
    if (!_holdingQuitButton)
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) {
            guard->Hold();
            _holdingQuitButton = true;
        }
}

void WindDownButton::ShowChoice() {
    if (!_overlay || !_ring) return;
    const double minutes = WindDown::Of(engine()).minutes();
    for (std::size_t i = kFirstChoice; i < _overlay->ChildCount(); ++i)
        if (auto* choice = _overlay->Child(i)->GetComponent<Button>();
            choice && std::abs(choice->numberValue - minutes) < 1e-6) {
            const engine::Vec3 at = choice->gameObject().WorldPosition();
            _ring->SetWorldPosition({at.x, at.y, _ring->WorldPosition().z});
            _ring->SetActive(true);
            return;
        }
    _ring->SetActive(false);
}

void WindDownButton::Choice_OnPressed(Button& choice) {
    PlayGlobal(engine(), kGlobal("springy"));
    WindDown::Of(engine()).Choose(static_cast<int>(std::lround(choice.numberValue)));
    ShowChoice();
    CloseOverlay();
}

void WindDownButton::OverlayQuit_OnPressed(Button& /*button*/) {
    PlayGlobal(engine(), kGlobal("springy"));
    CloseOverlay();
}

void WindDownButton::CloseOverlay() {
    if (_overlay) _overlay->SetActive(false);
    if (_holdingQuitButton) {
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) guard->Release(kQuitButtonDelay);
        _holdingQuitButton = false;
    }
}

} // namespace barnlark
