#pragma once
#include "engine/Platform.h"

#include <string>
#include <vector>

namespace engine {
class Trace;
}

namespace barnlark::app {

// The operating system as the game sees it on a desktop: the language from the environment (or from
// --lang), the local year, the browser through SDL's URL opener (no shell), quitting. Only the game's own few addresses are ever opened; headless they are only traced.
class DesktopPlatform final : public engine::Platform {
public:
    DesktopPlatform(std::string languageOverride, bool headless)
        : _language(std::move(languageOverride)), _headless(headless) {}
    void SetTrace(engine::Trace* trace) { _trace = trace; }
    // The addresses that may be opened, exactly as written; any other is logged and refused.
    void AllowUrls(std::vector<std::string> urls) { _allowed = std::move(urls); }

    std::string UiLanguage() override;
    int LocalYear() override;
    std::string LocalDate() override;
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
    std::vector<std::string> _allowed;
};

} // namespace barnlark::app
