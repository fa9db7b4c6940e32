#pragma once
// The game's only addresses outside itself: its page in the Google Play store on the web, and the
// privacy pages that come with the game (one per language, in the content folder). The platform
// opens nothing else.
#include <string>
#include <vector>

namespace barnlark {

struct OutsideLinks {
    static constexpr const char* storeHost = "play.google.com";
    static constexpr const char* packageIdentifier = "com.Quillmoor.Barnlark";

    // https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark
    static std::string StorePageUrl();
    // The privacy page in the language of `code` ("en", "dk", ...) under `contentRoot`, as a file
    // address; "" when no such page exists.
    static std::string PrivacyPageUrl(const std::string& contentRoot, const std::string& code);
    // Every address the game may open: the store page and the privacy page of each language.
    static std::vector<std::string> AllowedUrls(const std::string& contentRoot);
    // A local path as a file address, each byte outside letters, digits and "-._~/" written as %XX.
    static std::string FileUrl(const std::string& absolutePath);
    // Where a web page that serves the privacy pages next to itself (in its folder "privacy/") has
    // the page at a privacy page's file address under `contentRoot`: "privacy/en.html"; "" for any
    // other address.
    static std::string ServedPrivacyPage(const std::string& url, const std::string& contentRoot);
};

} // namespace barnlark
