#pragma once
// The privacy button: after the gate has been given a grown-up's year, asks the analytics service for
// the address of the privacy page and opens it. While the address is on its way the button ignores
// presses, so one request runs at a time. Coming back to the app after the page was opened, it asks
// the service to refresh its remote settings.
#include "framework/Button.h"

#include <string>

namespace barnlark {

class AgeVerifier;

class PrivacyButton : public Button {
public:
    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"springy", "bell"};

    static void Describe(engine::FieldSet<PrivacyButton>& f);

    // True from the opening of the page until the app next gets the focus back.
    bool urlOpened = false;
    bool waiting() const { return !_interactible; }

    void OpenUrl(const std::string& url);
    void OnFailure(const std::string& reason);

protected:
    // Takes the place of the base button's creation step: this button never changes its picture.
    void OnCreate() override;
    void OnFocusRegained() override;

private:
    void PrivacyButton_OnPressed(Button& button);
    bool AgeVerifier_OnClose(int year); // whether the year was taken

    AgeVerifier* _ageVerifier = nullptr;
};

} // namespace barnlark
