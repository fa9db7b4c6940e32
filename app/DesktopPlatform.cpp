#include "DesktopPlatform.h"

#include "engine/Trace.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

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

int DesktopPlatform::LocalYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

bool DesktopPlatform::OpenUrl(const std::string& url) {
    if (_trace) _trace->Event("open-url %s", url.c_str());
    // Only web addresses leave the app, and the address is one argument to xdg-open: no shell ever
    // sees it.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    if (_headless) return true;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open may stay until the browser has taken the address; a thread of its own waits for it, so
    // the child is always reaped and the frame never waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void DesktopPlatform::Quit() {
    if (!_quit && _trace) _trace->Event("quit");
    _quit = true;
}

} // namespace barnlark::app
