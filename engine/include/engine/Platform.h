#pragma once
#include <string>

namespace engine {

// Operating-system services the game may use.
class Platform {
public:
    virtual ~Platform() = default;
    // The user-interface language as an ISO 639-1 code ("de"), or "" when unknown.
    virtual std::string UiLanguage() = 0;
    virtual int LocalYear() = 0;
    // Opens a web address in the browser (no shell is involved). Returns false when it could not.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

} // namespace engine
