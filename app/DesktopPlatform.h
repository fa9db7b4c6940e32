#pragma once
#include "engine/Platform.h"

#include <string>

namespace engine {
class Trace;
}

namespace barnlark::app {

// The operating system as the game sees it on a desktop: the language from the environment (or from
// --lang), the local year, the browser through xdg-open (no shell), quitting. Headless, web addresses
// are only traced, never opened.
class DesktopPlatform final : public engine::Platform {
public:
    DesktopPlatform(std::string languageOverride, bool headless)
        : _language(std::move(languageOverride)), _headless(headless) {}
    void SetTrace(engine::Trace* trace) { _trace = trace; }

    std::string UiLanguage() override;
    int LocalYear() override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override;
    bool QuitRequested() const override { return _quit; }

    // "de_AT.UTF-8" → "de"; "" when the value names no language ("C", "POSIX").
    static std::string LanguageFromLocale(const std::string& locale);

private:
    std::string _language;
    bool _headless;
    bool _quit = false;
    engine::Trace* _trace = nullptr;
};

} // namespace barnlark::app
