#pragma once
// The few values that the whole app shares for one run: the language in which voices, pictures and
// texts are chosen, and the music volume with the direction of its next change. Only the language
// outlives the run, as a two-letter code under "language" in the settings store. The run's AppWide
// holds them (see AppWide.h); components reach them through their engine.
#include "AppWide.h"
#include "languages/Language.h"

#include <array>
#include <string>

namespace engine {
class Engine;
class Platform;
class Settings;
} // namespace engine

namespace barnlark {

// One of the game's languages and the two-letter code under which the store keeps it.
struct GameLanguage {
    const char* code;
    Language language;
};

// The game's languages, in the order of the language chooser: every one speaks the colours and the
// numbers and has a privacy page. Adding a language starts here (see CONTRIBUTING.md). Danish and
// Swedish go by "dk" and "se" (not "da" and "sv"): these are the codes the store holds.
inline constexpr std::array kGameLanguages{
    GameLanguage{"en", Language::English}, GameLanguage{"de", Language::German},
    GameLanguage{"fr", Language::French},  GameLanguage{"es", Language::Spanish},
    GameLanguage{"it", Language::Italian}, GameLanguage{"pt", Language::Portuguese},
    GameLanguage{"nl", Language::Dutch},   GameLanguage{"dk", Language::Danish},
    GameLanguage{"se", Language::Swedish}, GameLanguage{"pl", Language::Polish},
    GameLanguage{"ru", Language::Russian},
};

class GlobalSettings {
public:
    // Binds the store and the device (either may be absent); the language is read on first use.
    GlobalSettings(engine::Settings* settings, engine::Platform* platform)
        : _settings(settings), _platform(platform) {}
    GlobalSettings(const GlobalSettings&) = delete;
    GlobalSettings& operator=(const GlobalSettings&) = delete;

    // Those of the run this engine belongs to.
    static GlobalSettings& Of(const engine::Engine& engine) { return AppWide::Of(engine).settings(); }

    // The fallback of every choice by language.
    static constexpr Language defaultLanguage = Language::English;

    // Read from the store on first use (see Initialise).
    Language currentLanguage();

    // The language of one of the app's eleven codes; any other text (empty, unknown, other case)
    // gives the device language.
    Language ConvertStringToSystemLanguage(const std::string& languageString) const;
    // Changes the language for this run and stores the text as given, even when it is no code.
    void SwitchLanguage(const std::string& languageString);
    // The app's two-letter code of a language ("dk" for Danish), or "" when it has none.
    static const char* CodeOf(Language language);

    // The music of every scene starts at this volume, and the music button moves it; the button
    // also flips the direction. Both are plain fields because their users read and write them
    // directly; neither is stored, so every run starts at 0.5 and "down".
    bool _adjustMusicVolumeDown = true;
    float _musicVolume = 0.5f;

    // Asks the platform for the voices of the current language (a browser fetches them when they did
    // not come with the game). Done when the language is first read and when it changes; the loading
    // screen asks again, so that a fetch that failed is tried once more.
    void PrepareVoices();

private:
    void Initialise();
    Language DeviceLanguage() const;

    Language _currentLanguage = Language::Unknown;
    bool _initialised = false;
    engine::Settings* _settings = nullptr;
    engine::Platform* _platform = nullptr;
};

} // namespace barnlark
