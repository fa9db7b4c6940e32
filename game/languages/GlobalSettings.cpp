/*
 * Settles the run's language once, on first use, from the stored text or else from the device, and
 * asks the platform for its voices. Reading, switching and preparing voices each pass through
 * Initialise first, so callers need no set order.
 */
#include "languages/GlobalSettings.h"

#include "engine/Platform.h"
#include "engine/Settings.h"


namespace barnlark {

namespace {
constexpr const char* kLanguageKey = "language";
} // namespace

Language GlobalSettings::DeviceLanguage() const {
    return _platform ? LanguageFromIsoCode(_platform->UiLanguage()) : Language::Unknown;
}

void GlobalSettings::Initialise() {
    if (_initialised) return;
    // Set before the work, because PrepareVoices calls Initialise again and would otherwise
    // recurse without end.
    _initialised = true;
    std::string stored;
    try {
        if (_settings)
            if (auto value = _settings->Get(kLanguageKey)) stored = *value;
    } catch (...) {
        // A store that cannot be read is no store: the device decides.
        stored.clear();
    }
    _currentLanguage = stored.empty() ? DeviceLanguage() : ConvertStringToSystemLanguage(stored);
    PrepareVoices();
}

void GlobalSettings::PrepareVoices() {
    Initialise();
    if (_platform) _platform->PrepareVoices(CodeOf(_currentLanguage));
}

Language GlobalSettings::currentLanguage() {
    Initialise();
    return _currentLanguage;
}

Language GlobalSettings::ConvertStringToSystemLanguage(const std::string& languageString) const {
    for (const GameLanguage& c : kGameLanguages)
        if (languageString == c.code) return c.language;
    return DeviceLanguage();
}

void GlobalSettings::SwitchLanguage(const std::string& languageString) {
    // Has to come before the assignment: otherwise the first read after the switch would put the
    // stored language back over the new one.
    Initialise();
    _currentLanguage = ConvertStringToSystemLanguage(languageString);
    PrepareVoices();
    // By now the switch is in force, so without a store it simply lasts for this run.
    if (!_settings) return;
    try {
        _settings->Set(kLanguageKey, languageString); // a failed write keeps the language for this run
    } catch (...) {
    }
}

const char* GlobalSettings::CodeOf(Language language) {
    for (const GameLanguage& c : kGameLanguages)
        if (c.language == language) return c.code;
    return "";
}

} // namespace barnlark
