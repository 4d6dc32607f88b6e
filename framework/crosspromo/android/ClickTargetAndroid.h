#pragma once

#include "framework/crosspromo/ClickTarget.h"

namespace Vantrel::CrossPromo::Android {

// The Android store's click target: stops a click's redirects at the first address on the store's
// host and opens it; without one opens the campaign's store address, else the store page of the
// promoted app, or the app itself when it is installed. Any failure is logged and answers false, so
// that the next target takes the click.
class ClickTargetAndroid final : public ClickTarget {
public:
    int Priority() const override { return 100; }
    // The address holds the Android store's host followed by "/store".
    bool MatchStoreUrl(const std::string& url) const override;
    Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    // A click a web creative reports for one of its apps: the store page of that app (or the app), with
    // no tracking request.
    Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                         std::vector<std::string> trackingEndpoints) override;
};

} // namespace Vantrel::CrossPromo::Android
