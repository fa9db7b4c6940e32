#pragma once
#include "engine/Platform.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Trace;
}

namespace barnlark::app {

// The browser as the game sees it: the language from the page (or from --lang), web addresses in a
// new tab, and quitting, which ends the run so the page shows its "play" picture again.
class WebPlatform final : public engine::Platform {
public:
    WebPlatform(std::string languageOverride, bool headless)
        : _language(std::move(languageOverride)), _headless(headless) {}
    void SetTrace(engine::Trace* trace) { _trace = trace; }
    // The only addresses it opens: the game's own pages. Anything else is logged and refused.
    void AllowUrls(std::vector<std::string> urls) { _allowed = std::move(urls); }
    // The privacy pages in `contentRoot` are served next to the game's page (in its folder
    // "privacy/"), where the browser opens them instead of their file addresses.
    void ServePagesFrom(const std::string& contentRoot);

    std::string UiLanguage() override;
    int LocalYear() override;
    std::string LocalDate() override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override;
    bool QuitRequested() const override { return _quit; }
    // Asks the page for the scene's package of pictures and music (see web/page.js).
    ContentState PrepareScene(const std::string& scene) override;
    // Asks the page for the voices of a language when they did not come with the game.
    ContentState PrepareVoices(const std::string& languageCode) override;

    // "de-AT" → "de"; "" when the tag names no language.
    static std::string LanguageFromTag(const std::string& tag);

private:
    std::string _language;
    bool _headless;
    bool _quit = false;
    engine::Trace* _trace = nullptr;
    std::vector<std::string> _allowed;
    std::string _contentRoot; // whose privacy pages the page serves
};

} // namespace barnlark::app
