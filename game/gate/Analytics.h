#pragma once
#include <functional>
#include <string>

namespace barnlark {

// The analytics service the game's outside links talk to: it supplies the address of the data-privacy
// page and refreshes its remote settings. Its answers arrive on the main thread, possibly before the
// call returns; exactly one of the two operations of a fetch is called. The run's AppWide holds it.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                                 std::function<void(const std::string& reason)> onFailure) = 0;
    virtual void RefreshRemoteSettings() = 0;
};

} // namespace barnlark
