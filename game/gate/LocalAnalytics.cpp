/*
 * Answers a privacy address request from the pages on disk, trying the current language first and
 * the default one second. One of the two callbacks is chosen and run before FetchPrivacyUrl
 * returns.
 */
#include "gate/LocalAnalytics.h"

#include "gate/OutsideLinks.h"
#include "languages/GlobalSettings.h"

namespace barnlark {

void LocalAnalytics::FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                                     std::function<void(const std::string& reason)> onFailure) {
    std::string url =
        OutsideLinks::PrivacyPageUrl(_contentRoot, GlobalSettings::CodeOf(_settings.currentLanguage()));
    // An empty address means that the page file was not found.
    if (url.empty())
        url = OutsideLinks::PrivacyPageUrl(_contentRoot,
                                           GlobalSettings::CodeOf(GlobalSettings::defaultLanguage));
    if (url.empty()) {
        if (onFailure) onFailure("no privacy page in " + _contentRoot + "/privacy");
        return;
    }
    if (onSuccess) onSuccess(url);
}

} // namespace barnlark
