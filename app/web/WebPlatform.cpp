#include "web/WebPlatform.h"

#include "engine/Trace.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

namespace barnlark::app {

namespace {
// The browser's first preferred language tag, in memory the caller frees.
EM_JS(char*, BrowserLanguage, (), {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return stringToNewUTF8(String(tag));
});

// With "noopener" the browser hands back no window, so there is nothing to check.
EM_JS(void, OpenInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
// 0: on hand, 1: on its way, 2: failed (said once; the next ask tries again).
EM_JS(int, PageScenePackage, (const char* scene),
      { return Module.barnlarkScenePackage ? Module.barnlarkScenePackage(UTF8ToString(scene)) : 0; });
} // namespace

engine::Platform::ContentState WebPlatform::PrepareScene(const std::string& scene) {
    switch (PageScenePackage(scene.c_str())) {
    case 0: return ContentState::Ready;
    case 1: return ContentState::Pending;
    default: return ContentState::Failed;
    }
}

std::string WebPlatform::LanguageFromTag(const std::string& tag) {
    std::string code;
    for (char c : tag) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3) return "";
    return code;
}

std::string WebPlatform::UiLanguage() {
    if (!_language.empty()) return LanguageFromTag(_language);
    char* tag = BrowserLanguage();
    std::string code = tag ? LanguageFromTag(tag) : "";
    std::free(tag);
    return code;
}

int WebPlatform::LocalYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

bool WebPlatform::OpenUrl(const std::string& url) {
    if (std::find(_allowed.begin(), _allowed.end(), url) == _allowed.end()) {
        engine::LogWarning("refusing to open \"%s\": not one of the game's own pages", url.c_str());
        return false;
    }
    if (_trace) _trace->Event("open-url %s", url.c_str());
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    if (_headless) return true;
    OpenInNewTab(url.c_str());
    return true;
}

void WebPlatform::Quit() {
    if (!_quit && _trace) _trace->Event("quit");
    _quit = true;
}

} // namespace barnlark::app
