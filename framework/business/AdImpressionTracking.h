#pragma once

#include "framework/ads/AdImpressionInfo.h"
#include "framework/business/EventHistory.h"
#include "framework/business/LifetimeRevenue.h"
#include "framework/business/ThresholdCalculator.h"
#include "framework/business/configuration/BusinessLogicConfigNode.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <memory>
#include <set>
#include <string>

namespace Vantrel::Firebase {
class IFirebaseService;
}
namespace Vantrel::Attribution {
class IAttributionService;
}
namespace Vantrel::Facebook {
class IFacebookService;
}

namespace Vantrel::BusinessLogic {

// Reports each paid impression to the Firebase and attribution streams and sums its revenue into the
// install's lifetime ad revenue, with threshold events on the Firebase, attribution and social streams
// and a one-off dynamic revenue event.
class AdImpressionTracking : public std::enable_shared_from_this<AdImpressionTracking> {
public:
    static constexpr std::string_view PrefsKey = "HC_LIFETIME_REVENUE";
    static constexpr std::string_view AdSourceKey = "PLEXO_ad_source";
    static constexpr double DefaultDynamicThreshold = 0.05;

    // The node's ad revenue threshold records are shared with the calculators.
    explicit AdImpressionTracking(std::shared_ptr<Configuration::BusinessLogicConfigNode> node);

    // Any thread. The sum and the threshold events follow on the main thread; "ad_impression" and the
    // attribution ad revenue go out on the calling thread.
    void TrackAdImpression(const Advertisements::IAdImpressionInfo& info);
    void SetConfiguration(const Configuration::BusinessLogicConfigNode& node, const Firebase::RemoteConfigValues* remote);

    bool IsFbWhitelisted() const;
    bool IsMmpWhitelisted() const;

    const std::shared_ptr<EventHistory>& History() const { return _eventHistory; }
    const LifetimeRevenue& Lifetime() const { return _lifetimeRevenue; }
    const ThresholdCalculator& FirebaseCalculator() const { return _firebaseThresholdCalculator; }
    const ThresholdCalculator& MmpCalculator() const { return _mmpThresholdCalculator; }
    const ThresholdCalculator& FacebookCalculator() const { return _facebookThresholdCalculator; }
    const std::set<std::string>& MmpWhitelist() const { return _mmpWhitelist; }
    const std::set<std::string>& MmpBlacklist() const { return _mmpBlacklist; }
    const std::set<std::string>& FacebookWhitelist() const { return _facebookWhitelist; }
    const std::set<std::string>& FacebookBlacklist() const { return _facebookBlacklist; }
    double DynamicAdRevenueThreshold() const { return _dynamicAdRevenueThreshold; }
    bool DynamicAdRevenueReached() const { return _dynamicAdRevenueReached; }

private:
    void SendEventsWithAdRevenue(double revenue);
    void PrepareDynamicAdRevenue(const Firebase::RemoteConfigValues* remote);
    void SendDynamicAdRevenueEvent();
    static bool IsWhitelisted(const char* operation, const std::set<std::string>& whitelist,
                              const std::set<std::string>& blacklist);

    std::shared_ptr<Configuration::BusinessLogicConfigNode> _node;
    std::shared_ptr<EventHistory> _eventHistory;
    std::set<std::string> _mmpWhitelist, _mmpBlacklist, _facebookWhitelist, _facebookBlacklist;
    LifetimeRevenue _lifetimeRevenue;
    ThresholdCalculator _firebaseThresholdCalculator;
    ThresholdCalculator _mmpThresholdCalculator;
    ThresholdCalculator _facebookThresholdCalculator;
    bool _dynamicAdRevenueFacebook = false;
    bool _dynamicAdRevenueMmp = false;
    double _dynamicAdRevenueThreshold = DefaultDynamicThreshold;
    bool _dynamicAdRevenueReached = false;
    Attribution::IAttributionService* _attributionService = nullptr;
    Firebase::IFirebaseService* _firebaseService = nullptr;
    Facebook::IFacebookService* _facebookService = nullptr;
};

} // namespace Vantrel::BusinessLogic
