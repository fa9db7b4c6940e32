#include "web/WebPlatform.h"

#include "LocalClock.h"

#include "gate/OutsideLinks.h"

#include "engine/Trace.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace barnlark::app {

namespace {
// The browser's first preferred language tag, in memory the caller frees.
EM_JS(char*, BrowserLanguage, (), {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return stringToNewUTF8(String(tag));
});

// With "noopener" the browser hands back no window, so there is nothing to check. A relative
// address is taken from the game's page.
EM_JS(void, OpenInNewTab, (const char* url),
      { window.open(new URL(UTF8ToString(url), document.baseURI).href, "_blank", "noopener,noreferrer"); });
// 0: on hand, 1: on its way, 2: failed (said once; the next ask tries again).
EM_JS(int, PageScenePackage, (const char* scene),
      { return Module.barnlarkScenePackage ? Module.barnlarkScenePackage(UTF8ToString(scene)) : 0; });
EM_JS(int, PageVoicesPackage, (const char* code),
      { return Module.barnlarkVoicesPackage ? Module.barnlarkVoicesPackage(UTF8ToString(code)) : 0; });

engine::Platform::ContentState StateOf(int answer) {
    switch (answer) {
    case 0: return engine::Platform::ContentState::Ready;
    case 1: return engine::Platform::ContentState::Pending;
    default: return engine::Platform::ContentState::Failed;
    }
}
} // namespace

engine::Platform::ContentState WebPlatform::PrepareScene(const std::string& scene) {
    return StateOf(PageScenePackage(scene.c_str()));
}

engine::Platform::ContentState WebPlatform::PrepareVoices(const std::string& languageCode) {
    if (languageCode.empty()) return ContentState::Ready;
    return StateOf(PageVoicesPackage(languageCode.c_str()));
}

void WebPlatform::ServePagesFrom(const std::string& contentRoot) {
    _contentRoot = contentRoot;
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

int WebPlatform::LocalYear() { return LocalClock::Year(); }

std::string WebPlatform::LocalDate() { return LocalClock::Date(); }

bool WebPlatform::OpenUrl(const std::string& url) {
    if (std::find(_allowed.begin(), _allowed.end(), url) == _allowed.end()) {
        engine::LogWarning("refusing to open \"%s\": not one of the game's own pages", url.c_str());
        return false;
    }
    if (_trace) _trace->Event("open-url %s", url.c_str());
    std::string address = url;
    if (url.rfind("https://", 0) != 0) {
        // The browser opens no file addresses; the privacy pages are served with the game's page.
        address = _contentRoot.empty() ? "" : OutsideLinks::ServedPrivacyPage(url, _contentRoot);
        if (address.empty()) return false;
    }
    if (_headless) return true;
    OpenInNewTab(address.c_str());
    return true;
}

void WebPlatform::Quit() {
    if (!_quit && _trace) _trace->Event("quit");
    _quit = true;
}

} // namespace barnlark::app
