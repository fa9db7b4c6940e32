/*
 * Builds the addresses the game may open and maps a privacy page's file address back to a relative
 * one. PrivacyPagePath is the single source of the folder layout, and FileUrl of the spelling, so
 * addresses made by PrivacyPageUrl can be compared as plain text in ServedPrivacyPage.
 */
#include "gate/OutsideLinks.h"

#include "languages/GlobalSettings.h"

#include <filesystem>

namespace barnlark {

namespace {
std::filesystem::path PrivacyPagePath(const std::string& contentRoot, const std::string& code) {
    std::error_code ec;
    // The error_code form does not throw on failure.
    std::filesystem::path root = std::filesystem::absolute(contentRoot, ec);
    return (root / "privacy" / (code + ".html")).lexically_normal();
}
} // namespace

std::string OutsideLinks::StorePageUrl() {
    return std::string("https://") + storeHost + "/store/apps/details?id=" + packageIdentifier;
}

std::string OutsideLinks::FileUrl(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The byte must be unsigned: a negative char would give a negative index into kHex below.
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // High half first, then low: a space, 0x20, becomes %20, and a UTF-8 letter becomes
            // one group for each of its bytes.
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

std::string OutsideLinks::PrivacyPageUrl(const std::string& contentRoot, const std::string& code) {
    const std::filesystem::path page = PrivacyPagePath(contentRoot, code);
    std::error_code ec;
    // An empty code would otherwise look for a file named just ".html".
    if (code.empty() || !std::filesystem::is_regular_file(page, ec)) return "";
    return FileUrl(page.string());
}

std::string OutsideLinks::ServedPrivacyPage(const std::string& url, const std::string& contentRoot) {
    // The "x" only fills the file name, which parent_path drops again. The closing slash keeps a
    // folder such as "privacy2" from matching.
    const std::string folder = FileUrl(PrivacyPagePath(contentRoot, "x").parent_path().string()) + "/";
    // An address no longer than the folder has no page name; refusing it here also means
    // page.front() below has a character to read.
    if (url.size() <= folder.size() || url.rfind(folder, 0) != 0) return "";
    const std::string page = url.substr(folder.size());
    // One page of the folder by a plain name: nothing that could lead out of it.
    if (page.find_first_of("/%?#") != std::string::npos || page.front() == '.') return "";
    return "privacy/" + page;
}

std::vector<std::string> OutsideLinks::AllowedUrls(const std::string& contentRoot) {
    std::vector<std::string> urls{StorePageUrl()};
    // A language without a page on disk adds nothing to the list.
    for (const GameLanguage& language : kGameLanguages)
        if (std::string url = PrivacyPageUrl(contentRoot, language.code); !url.empty())
            urls.push_back(url);
    return urls;
}

} // namespace barnlark
