#pragma once

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/Asset.h"
#include "framework/crosspromo/waterfallsource/CampaignServerRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource {

// What both campaign sources need to know about the platform and the server's records.
class CrossPromoWaterfallSourceUtils {
public:
    static constexpr const char* AmazonAppStoreBundleId = "com.amazon.venezia";
    static constexpr const char* GooglePlayStoreBundleId = "com.android.vending";
    static constexpr const char* SamsungGalaxyStoreBundleId = "com.sec.android.app.samsungapps";

    // "android", "amazon" (installed by the Amazon store) or, only under store emulation, "samsung".
    static std::string GetPlatformID();
    static std::vector<std::string> GetSupportedClickTargets();
    // The server's name of a format; "unknown" for more games.
    static std::string GetAdUnitTypeString(AdUnit adUnitType);
    // The first queue of the format, or null.
    static const CrossPromoQueue* GetQueueForAdUnit(const CrossPromoWaterfallResponse& response, AdUnit adUnitType);
    static std::shared_ptr<Asset> CreateFromQueueModel(const QueueAsset& queueAsset);
};

} // namespace Vantrel::CrossPromo::WaterfallSource
