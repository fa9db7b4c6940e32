#pragma once
// The analytics service as this game has it: local, silent, and without a network. The address of the
// privacy page comes back at once and names the page shipped with the game in the current language
// (English when there is none in it); there are no remote settings, so refreshing them does nothing.
// Nothing is collected and nothing leaves the device.
#include "gate/Analytics.h"

#include <string>

namespace barnlark {

class GlobalSettings;

class LocalAnalytics final : public Analytics {
public:
    // The pages in `contentRoot`/privacy, in the language that `settings` hold at each fetch.
    LocalAnalytics(std::string contentRoot, GlobalSettings& settings)
        : _contentRoot(std::move(contentRoot)), _settings(settings) {}

    // Fails only when the game's privacy pages are missing from the content folder.
    void FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                         std::function<void(const std::string& reason)> onFailure) override;
    void RefreshRemoteSettings() override {}

private:
    std::string _contentRoot;
    GlobalSettings& _settings;
};

} // namespace barnlark
