#pragma once

#include "framework/business/EventHistory.h"
#include "framework/business/LifetimeRevenue.h"
#include "framework/business/ThresholdCalculator.h"
#include "framework/business/configuration/BusinessLogicConfigNode.h"
#include "framework/business/purchases/IInAppPurchasesService.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <memory>
#include <string>

namespace Vantrel::Attribution {
class IAttributionService;
}
namespace Vantrel::Facebook {
class IFacebookService;
}

namespace Vantrel::BusinessLogic {

// Sums completed purchases into the lifetime purchase revenue and reports its thresholds to the
// attribution and social streams. Main thread only.
class IapRevenueTracking {
public:
    static constexpr std::string_view PrefsKey = "HC_LIFETIME_IAP_REVENUE";

    explicit IapRevenueTracking(const std::shared_ptr<Configuration::BusinessLogicConfigNode>& node);

    // Remote threshold lists replace the calculators' configurations.
    void SetConfiguration(const Configuration::BusinessLogicConfigNode& node, const Firebase::RemoteConfigValues* remote);
    void TrackPurchase(const InAppPurchases::PurchaseRecord& purchase);
    // Sends "custom_iap_fb_sdk"; the values are not used and the sum does not change.
    void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId);

    // "5", "4_990": the threshold with three decimals, the decimals left out when they are all zero.
    static std::string ThresholdToStringAcceptableAsEventName(float threshold);

    const std::shared_ptr<EventHistory>& History() const { return _eventHistory; }
    const LifetimeRevenue& Lifetime() const { return _lifetimeRevenue; }
    const ThresholdCalculator& MmpCalculator() const { return _mmpThresholdCalculator; }
    const ThresholdCalculator& FacebookCalculator() const { return _facebookThresholdCalculator; }

private:
    static void ReadThresholdList(const Firebase::RemoteConfigValues* remote, std::string_view key,
                                  ThresholdCalculator& calculator);

    std::shared_ptr<EventHistory> _eventHistory;
    LifetimeRevenue _lifetimeRevenue;
    ThresholdCalculator _mmpThresholdCalculator;
    ThresholdCalculator _facebookThresholdCalculator;
    Facebook::IFacebookService* _facebookService = nullptr;
    Attribution::IAttributionService* _attributionService = nullptr;
};

} // namespace Vantrel::BusinessLogic
