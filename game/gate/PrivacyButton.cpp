/*
 * Takes a press through the gate, asks the analytics service for the privacy address and opens it.
 * The button is switched off while the answer is awaited, and both OpenUrl and OnFailure switch it
 * on again. An opened page is remembered in urlOpened, so that the next return of focus refreshes
 * the remote settings.
 */
#include "gate/PrivacyButton.h"

#include "AppWide.h"
#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/WindDown.h"
#include "gate/AgeRule.h"
#include "gate/AgeVerifier.h"
#include "gate/Analytics.h"

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace barnlark {

namespace {
void PlayGlobal(const engine::Engine& engine, const char* name) {
    if (GlobalAudio* global = GlobalAudio::Running(engine)) global->Play(name);
}
} // namespace

void PrivacyButton::Describe(engine::FieldSet<PrivacyButton>& f) {
    f.Field("ageVerifier", &PrivacyButton::_ageVerifier);
    f.Uses(kGlobalSounds, kGlobal);
}

void PrivacyButton::OnCreate() {
    OnPressed.Subscribe([this](Button& b) { PrivacyButton_OnPressed(b); });
}

void PrivacyButton::PrivacyButton_OnPressed(Button& /*button*/) {
    if (!_ageVerifier || _ageVerifier->resting()) return; // the button shows its clock meanwhile
    PlayGlobal(engine(), kGlobal("springy"));
    _ageVerifier->Open([this](int year) { return AgeVerifier_OnClose(year); });
}

bool PrivacyButton::AgeVerifier_OnClose(int year) {
    if (!AgeRule::Passes(year, engine().platform().LocalYear())) return false;
    WindDown::Of(engine()).GatePassed(); // a grown-up is here: the farm wakes
    // Must come before the fetch: the answer can arrive inside the call, and switching off
    // afterwards would leave the button dead.
    _interactible = false;
    PlayGlobal(engine(), kGlobal("bell"));
    Analytics* analytics = AppWide::Of(engine()).analytics();
    if (!analytics) {
        // Goes through OnFailure so that the button is switched on again.
        OnFailure("no analytics service");
        // The year was right even though no page opens, so the gate must not take it for a wrong
        // one.
        return true;
    }
    analytics->FetchPrivacyUrl([this](const std::string& url) { OpenUrl(url); },
                               [this](const std::string& reason) { OnFailure(reason); });
    return true;
}

void PrivacyButton::OpenUrl(const std::string& url) {
    _interactible = true;
    // Set before the platform is called, so the mark is already there when focus comes back.
    urlOpened = true;
    engine().platform().OpenUrl(url);
}

void PrivacyButton::OnFailure(const std::string& reason) {
    _interactible = true;
    engine::LogWarning("Failed to get data privacy url: %s", reason.c_str());
}

void PrivacyButton::OnFocusRegained() {
    // Focus also returns for other reasons; only a return after an opened page counts, and
    // clearing the mark gives one refresh for it.
    if (!urlOpened) return;
    urlOpened = false;
    if (Analytics* analytics = AppWide::Of(engine()).analytics()) analytics->RefreshRemoteSettings();
}

} // namespace barnlark
