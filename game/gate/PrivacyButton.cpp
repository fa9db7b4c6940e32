#include "gate/PrivacyButton.h"

#include "audio/GlobalAudio.h"
#include "gate/AgeRule.h"
#include "gate/AgeVerifier.h"

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace barnlark {

namespace {
void PlayGlobal(const char* name) {
    if (GlobalAudio* global = GlobalAudio::instance()) global->Play(name);
}
} // namespace

void PrivacyButton::Describe(engine::FieldSet<PrivacyButton>& f) {
    f.Field("ageVerifier", &PrivacyButton::_ageVerifier);
}

void PrivacyButton::OnCreate() {
    OnPressed.Subscribe([this](Button& b) { PrivacyButton_OnPressed(b); });
}

void PrivacyButton::PrivacyButton_OnPressed(Button& /*button*/) {
    PlayGlobal("springy");
    if (_ageVerifier) _ageVerifier->Open([this](int year) { AgeVerifier_OnClose(year); });
}

void PrivacyButton::AgeVerifier_OnClose(int year) {
    if (!AgeRule::Passes(year, engine().platform().LocalYear())) return;
    _interactible = false;
    PlayGlobal("bell");
    engine::Analytics* analytics = engine().analytics();
    if (!analytics) {
        OnFailure("no analytics service");
        return;
    }
    analytics->FetchPrivacyUrl([this](const std::string& url) { OpenUrl(url); },
                               [this](const std::string& reason) { OnFailure(reason); });
}

void PrivacyButton::OpenUrl(const std::string& url) {
    _interactible = true;
    urlOpened = true;
    engine().platform().OpenUrl(url);
}

void PrivacyButton::OnFailure(const std::string& reason) {
    _interactible = true;
    engine::LogWarning("Failed to get data privacy url: %s", reason.c_str());
}

void PrivacyButton::OnFocusRegained() {
    if (!urlOpened) return;
    urlOpened = false;
    if (engine::Analytics* analytics = engine().analytics()) analytics->RefreshRemoteSettings();
}

} // namespace barnlark
