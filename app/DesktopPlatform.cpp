#include "DesktopPlatform.h"

#include "LocalClock.h"

#include "engine/Trace.h"
#include "sdl/SdlBackend.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace barnlark::app {

std::string DesktopPlatform::LanguageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "";
    return code;
}

std::string DesktopPlatform::UiLanguage() {
    if (!_language.empty()) return LanguageFromLocale(_language);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string code = LanguageFromLocale(value);
            if (!code.empty()) return code;
        }
    }
    return "";
}

int DesktopPlatform::LocalYear() { return LocalClock::Year(); }

std::string DesktopPlatform::LocalDate() { return LocalClock::Date(); }

bool DesktopPlatform::OpenUrl(const std::string& url) {
    // A short list of the game's own pages, compared whole: nothing a content mistake or a damaged
    // setting could slip in (another host, a script address, a local file elsewhere) leaves the app.
    if (std::find(_allowed.begin(), _allowed.end(), url) == _allowed.end()) {
        engine::LogWarning("refusing to open \"%s\": not one of the game's own pages", url.c_str());
        return false;
    }
    if (_trace) _trace->Event("open-url %s", url.c_str());
    if (_headless) return true;
    return engine::SdlBackend::OpenUrlWithSdl(url);
}

void DesktopPlatform::Quit() {
    if (!_quit && _trace) _trace->Event("quit");
    _quit = true;
}

} // namespace barnlark::app
