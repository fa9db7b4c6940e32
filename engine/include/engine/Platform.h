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
    // Today's date in local time as "YYYY-MM-DD", or "" when unknown: what tells one day's play from
    // the next. The clock may be set wrong or jump; callers take the text as a name for the day.
    virtual std::string LocalDate() = 0;
    // Opens a web address in the browser (no shell is involved). Returns false when it could not.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;

    // Whether the pictures and sounds of a scene are on hand. Where they come over a network (in a
    // browser), the first ask starts fetching them; the loading screen waits while they are Pending
    // and goes home when they Failed. A desktop has them all.
    enum class ContentState { Ready, Pending, Failed };
    virtual ContentState PrepareScene(const std::string& /*scene*/) { return ContentState::Ready; }
    // The same for the spoken words of a language (its two-letter code). Nothing waits for them: a
    // voice whose file has not come plays nothing. A failed fetch is tried again at the next ask.
    virtual ContentState PrepareVoices(const std::string& /*languageCode*/) { return ContentState::Ready; }
};

} // namespace engine
