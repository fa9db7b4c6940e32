#pragma once
// The few values that the whole app shares for one run: the language in which voices, pictures and
// texts are chosen, and the music volume with the direction of its next change. Only the language
// outlives the run, as a two-letter code under "language" in the settings store.
#include "languages/Language.h"

#include <string>

namespace engine {
class Platform;
class Settings;
} // namespace engine

namespace barnlark {

class GlobalSettings {
public:
    GlobalSettings() = delete;

    // The fallback of every choice by language.
    static constexpr Language defaultLanguage = Language::English;

    // Read from the store on first use (see Initialise).
    static Language currentLanguage();

    // The language of one of the app's eleven codes; any other text (empty, unknown, other case)
    // gives the device language.
    static Language ConvertStringToSystemLanguage(const std::string& languageString);
    // Changes the language for this run and stores the text as given, even when it is no code.
    static void SwitchLanguage(const std::string& languageString);
    // The app's two-letter code of a language ("dk" for Danish), or "" when it has none.
    static const char* CodeOf(Language language);

    // The music of every scene starts at this volume, and the music button moves it; the button
    // also flips the direction. Both are plain fields because their users read and write them
    // directly; neither is stored, so every run starts at 0.5 and "down".
    static inline bool _adjustMusicVolumeDown = true;
    static inline float _musicVolume = 0.5f;

    // Asks the platform for the voices of the current language (a browser fetches them when they did
    // not come with the game). Done when the language is first read and when it changes; the loading
    // screen asks again, so that a fetch that failed is tried once more.
    static void PrepareVoices();

    // Starts a new run: forgets the language read so far and binds the store and the device.
    static void Reset(engine::Settings* settings, engine::Platform* platform);

private:
    static void Initialise();
    static Language DeviceLanguage();

    static inline Language _currentLanguage = Language::Unknown;
    static inline bool _initialised = false;
    static inline engine::Settings* _settings = nullptr;
    static inline engine::Platform* _platform = nullptr;
};

} // namespace barnlark
