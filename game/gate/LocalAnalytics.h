#pragma once
// The analytics service as this game has it: local, silent, and without a network. The address of the
// privacy page comes back at once and names the page shipped with the game in the current language
// (English when there is none in it); there are no remote settings, so refreshing them does nothing.
// Nothing is collected and nothing leaves the device.
#include "engine/Analytics.h"

#include <string>

namespace barnlark {

class LocalAnalytics final : public engine::Analytics {
public:
    explicit LocalAnalytics(std::string contentRoot) : _contentRoot(std::move(contentRoot)) {}

    // Fails only when the game's privacy pages are missing from the content folder.
    void FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                         std::function<void(const std::string& reason)> onFailure) override;
    void RefreshRemoteSettings() override {}

private:
    std::string _contentRoot;
};

} // namespace barnlark
