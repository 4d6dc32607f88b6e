#pragma once

#include "framework/ads/IAdUnitController.h"
#include "framework/business/AdImpressionTracking.h"
#include "framework/business/BasicAnalyticsTracking.h"
#include "framework/business/IBusinessLogicService.h"
#include "framework/business/IapRevenueTracking.h"
#include "framework/business/configuration/BusinessLogicConfigNode.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Advertisements {
class IAdvertisementsService;
}
namespace Vantrel::Attribution {
class IAttributionService;
}
namespace Vantrel::Firebase {
class IFirebaseRemoteConfigService;
}
namespace Vantrel::InAppPurchases {
class IInAppPurchasesService;
}

namespace Vantrel::BusinessLogic {

// Binds the revenue and analytics trackers to the ads service and its controllers, the purchases, the
// attribution conversion data and the remote values. It only reacts to events of other services.
class BusinessLogicService final : public CoreService, public IBusinessLogicService {
public:
    static constexpr const char* RewardedAdType = "rewarded";
    static constexpr const char* InterstitialAdType = "interstitial";
    static constexpr const char* BannerAdType = "banner";

    ~BusinessLogicService() override;

    void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& info) override;
    void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) override;

    // Looked up on first use and kept; a lookup that finds nothing is repeated at the next use.
    Advertisements::IAdvertisementsService* AdService();
    Advertisements::IInterstitialController* InterstitialController();
    Advertisements::IRewardedController* RewardedController();
    Advertisements::IBannerController* BannerController();

    // The trackers of the current initialization; null before the first.
    IapRevenueTracking* IapTracking() const { return _iapRevenueTracking.get(); }
    AdImpressionTracking* ImpressionTracking() const { return _adImpressionTracking.get(); }
    BasicAnalyticsTracking* AnalyticsTracking() const { return _analyticsTracking.get(); }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void BindEvents();
    void UnbindEvents();

    void RemoteConfigFetched(const Firebase::RemoteConfigValues& values);
    void RemoteConfigFailed();
    void RemoteConfigUpdated(const Firebase::RemoteConfigValues& values, const std::vector<std::string>& changedKeys);
    void SetConfiguration();

    void PurchaseUpdated(const InAppPurchases::PurchaseRecord& purchase);
    void SubscriptionUpdated(const InAppPurchases::PurchaseRecord& purchase);
    void ConversionDataReceived(Attribution::ConversionMap data);
    void ConversionDataFail(std::string error);

    void RewardedReady();
    void RewardedWillShow();
    void RewardedFinished(std::shared_ptr<Advertisements::IRewardedAdResult> result);
    void RewardedClicked();
    void InterstitialWillShow();
    void InterstitialFinished(std::shared_ptr<Advertisements::IInterstitialAdResult> result);
    void InterstitialClicked();
    void BannerClicked();
    template <class T> void TrackClick(const char* handler, const Advertisements::IAdUnitController<T>& controller);

    std::shared_ptr<IapRevenueTracking> _iapRevenueTracking;
    std::shared_ptr<AdImpressionTracking> _adImpressionTracking;
    std::shared_ptr<BasicAnalyticsTracking> _analyticsTracking;
    std::shared_ptr<Configuration::BusinessLogicConfigNode> _configNode;
    std::optional<Firebase::RemoteConfigValues> _remoteConfig;

    Advertisements::IAdvertisementsService* _adService = nullptr;
    Advertisements::IInterstitialController* _interstitialController = nullptr;
    Advertisements::IRewardedController* _rewardedController = nullptr;
    Advertisements::IBannerController* _bannerController = nullptr;
    InAppPurchases::IInAppPurchasesService* _inAppPurchasesService = nullptr;
    Firebase::IFirebaseRemoteConfigService* _firebaseRemoteConfigService = nullptr;
    Attribution::IAttributionService* _attributionService = nullptr;
    // What the binding attached to, so that it is detached from exactly those.
    Advertisements::IAdvertisementsService* _boundAdService = nullptr;
    Advertisements::IInterstitialController* _boundInterstitial = nullptr;
    Advertisements::IRewardedController* _boundRewarded = nullptr;
    Advertisements::IBannerController* _boundBanner = nullptr;
    // Guards the remote callbacks of a fetch that ends after this service stopped.
    std::shared_ptr<bool> _alive;
};

// Hands the attribution service the versions of the framework's ads and attribution modules, once per
// initialization.
class AttributionLogicService final : public CoreService {
public:
    void SendAdditionalData();
    // "ads", "af" and "plexo".
    static Attribution::StringMap GetAdditionalData();

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    Attribution::IAttributionService* _attributionService = nullptr;
};

} // namespace Vantrel::BusinessLogic
