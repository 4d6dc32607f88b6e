/*
 * Turns events of the ads, purchase, attribution and remote config services into calls on three
 * trackers, and separately hands module versions to the attribution service. Initialize makes the
 * configuration node and the trackers before it binds, because the event handlers use them without
 * null checks. Remote values, once fetched, are kept beside the node and both are passed to the
 * trackers together. UnbindEvents mirrors BindEvents: a handler added in one has to be removed in
 * the other with the same object and method.
 */
#include "framework/business/BusinessLogicService.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/business/purchases/IInAppPurchasesService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/metadata/CoreModuleInfo.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

#include <exception>
#include <utility>

namespace Vantrel::BusinessLogic {

ENGINE_REFLECT_INTERFACE(IBusinessLogicService, "Vantrel.BusinessLogic.IBusinessLogicService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));
// Initialize looks these services up and binds to them a single time, so they have to come first;
// one that appeared later would stay unbound until the next initialization.
ENGINE_REFLECT_BASES(BusinessLogicService, "Vantrel.BusinessLogic.BusinessLogicService", BASES(CoreService, IBusinessLogicService),
                     ATTR(InitializeAfterServicesAttribute({ServiceTypeName::Of<Attribution::IAttributionService>(),
                                                            ServiceTypeName::Of<Facebook::IFacebookService>(),
                                                            ServiceTypeName::Of<Firebase::IFirebaseRemoteConfigService>(),
                                                            ServiceTypeName(std::string(InAppPurchases::IInAppPurchasesService::FullName)),
                                                            ServiceTypeName::Of<Advertisements::IAdvertisementsService>()}),
                          ServiceInitializationConfigurationAttribute(true)));
ENGINE_REFLECT_BASES(AttributionLogicService, "Vantrel.BusinessLogic.AttributionLogicService", BASES(CoreService),
                     ATTR(InitializeAfterServicesAttribute({ServiceTypeName::Of<Attribution::IAttributionService>()})));

namespace {

using namespace Advertisements;
using Configuration::BusinessLogicConfigNode;

constexpr const char* ServiceName = "BusinessLogicService";

using VoidHandler = Engine::Event<>::Handler;

} // namespace

// The other services may already be gone when the framework drops its service objects: nothing is
// detached here.
BusinessLogicService::~BusinessLogicService() = default;

// Each initialization makes new trackers, so histories start over. The order matters: node,
// trackers, services and the alive token all have to be in place before BindEvents, which uses
// every one of them.
void BusinessLogicService::Initialize() {
    if (std::shared_ptr<Config::Config> config = CoreSeam::Config())
        _configNode = config->GetDeserializedPropertyTree<BusinessLogicConfigNode>(BusinessLogicConfigNode::ConfigKey);
    // A missing configuration or section falls back to a default node, so _configNode is non-null
    // for everything that follows.
    if (!_configNode) _configNode = std::make_shared<BusinessLogicConfigNode>();
    _iapRevenueTracking = std::make_shared<IapRevenueTracking>(_configNode);
    _adImpressionTracking = std::make_shared<AdImpressionTracking>(_configNode);
    _analyticsTracking = std::make_shared<BasicAnalyticsTracking>(*_configNode);
    _inAppPurchasesService = CoreSeam::GetService<InAppPurchases::IInAppPurchasesService>();
    _firebaseRemoteConfigService = CoreSeam::GetService<Firebase::IFirebaseRemoteConfigService>();
    _attributionService = CoreSeam::GetService<Attribution::IAttributionService>();
    // Has to precede BindEvents, which copies it into a weak pointer for the fetch callbacks; made
    // later, it would leave them an empty pointer and every fetch answer would be dropped.
    _alive = std::make_shared<bool>(true);
    BindEvents();
}

// Removes the bindings but leaves the trackers, the node and the fetched values in place, so the
// tracker accessors still answer after a stop.
void BusinessLogicService::Deinitialize() {
    UnbindEvents();
}

IAdvertisementsService* BusinessLogicService::AdService() {
    if (!_adService) _adService = CoreSeam::GetService<IAdvertisementsService>();
    return _adService;
}

IInterstitialController* BusinessLogicService::InterstitialController() {
    if (!_interstitialController)
        if (IAdvertisementsService* ads = AdService())
            _interstitialController = AdvertisementsServiceExtensions::GetInterstitialController(*ads);
    return _interstitialController;
}

IRewardedController* BusinessLogicService::RewardedController() {
    if (!_rewardedController)
        if (IAdvertisementsService* ads = AdService()) _rewardedController = AdvertisementsServiceExtensions::GetRewardedController(*ads);
    return _rewardedController;
}

IBannerController* BusinessLogicService::BannerController() {
    if (!_bannerController)
        if (IAdvertisementsService* ads = AdService()) _bannerController = AdvertisementsServiceExtensions::GetBannerController(*ads);
    return _bannerController;
}

// Attaches to whichever services were found; a null one is skipped without affecting the rest.
// Must be paired with UnbindEvents before the next call, or events would be handled twice.
void BusinessLogicService::BindEvents() {
    // With the import switched off no remote callback is registered, so SetConfiguration does not
    // run and the trackers keep what their constructors set up.
    if (_configNode->importFirebaseConfig && _firebaseRemoteConfigService) {
        // The fetch callbacks hold a raw this and cannot be detached like an event handler. They
        // test the token before touching this. The capture is weak on purpose: a shared one would
        // keep the token alive and the test would pass after a stop.
        std::weak_ptr<bool> alive = _alive;
        _firebaseRemoteConfigService->FetchRemoteConfig(
            [this, alive](const Firebase::RemoteConfigValues& values) {
                if (alive.lock()) RemoteConfigFetched(values);
            },
            [this, alive] {
                if (alive.lock()) RemoteConfigFailed();
            });
        _firebaseRemoteConfigService->RemoteConfigUpdated().Add(
            Engine::Event<const Firebase::RemoteConfigValues&, const std::vector<std::string>&>::Handler(
                this, &BusinessLogicService::RemoteConfigUpdated));
    }
    if (_inAppPurchasesService) {
        _inAppPurchasesService->PurchaseUpdated().Add(
            Engine::Event<const InAppPurchases::PurchaseRecord&>::Handler(this, &BusinessLogicService::PurchaseUpdated));
        _inAppPurchasesService->SubscriptionRenewed().Add(
            Engine::Event<const InAppPurchases::PurchaseRecord&>::Handler(this, &BusinessLogicService::SubscriptionUpdated));
    }
    if (_attributionService) {
        // An outcome reached before this binding is taken from the status, as the handlers are
        // added only afterwards. A received status without data becomes an empty map. Any status
        // other than received or failed is passed on as a failure, and a later event can still
        // deliver the data.
        switch (_attributionService->ConversionDataStatus()) {
        case Attribution::ConversionStatus::Failed:
            _analyticsTracking->ConversionDataFail("Error conversion status have status failed.");
            break;
        case Attribution::ConversionStatus::Received:
            _analyticsTracking->ConversionDataReceived(_attributionService->ConversionData().value_or(Attribution::ConversionMap()));
            break;
        default: _analyticsTracking->ConversionDataFail("Unexpected conversion status encountered."); break;
        }
        _attributionService->ConversionDataReceived().Add(
            Engine::Event<Attribution::ConversionMap>::Handler(this, &BusinessLogicService::ConversionDataReceived));
        _attributionService->ConversionDataFailed().Add(
            Engine::Event<std::string>::Handler(this, &BusinessLogicService::ConversionDataFail));
    }
    if (IAdvertisementsService* ads = AdService()) {
        // The callback is read, combined and set back, so callbacks that others placed there are
        // kept. The handler is the tracker's own method and bypasses this service, which is why
        // removing it needs the same tracker object.
        ads->SetAdImpression(CombinedCallback<const IAdImpressionInfo&>::Combine(
            ads->AdImpression(),
            CombinedCallback<const IAdImpressionInfo&>::Handler(_adImpressionTracking.get(), &AdImpressionTracking::TrackAdImpression),
            _adImpressionTracking));
        _boundAdService = ads;
        // Clicked is not bound here: InterstitialWillShow adds it for each showing.
        if (IInterstitialController* interstitial = InterstitialController()) {
            interstitial->WillShow().Add(VoidHandler(this, &BusinessLogicService::InterstitialWillShow));
            interstitial->Finished().Add(Engine::Event<std::shared_ptr<IInterstitialAdResult>>::Handler(
                this, &BusinessLogicService::InterstitialFinished));
            _boundInterstitial = interstitial;
        }
        if (IRewardedController* rewarded = RewardedController()) {
            rewarded->WillShow().Add(VoidHandler(this, &BusinessLogicService::RewardedWillShow));
            // Ready is bound for rewarded ads alone, so they are the one ad type whose fills are
            // tracked here.
            rewarded->Ready().Add(VoidHandler(this, &BusinessLogicService::RewardedReady));
            rewarded->Finished().Add(
                Engine::Event<std::shared_ptr<IRewardedAdResult>>::Handler(this, &BusinessLogicService::RewardedFinished));
            _boundRewarded = rewarded;
        }
        if (IBannerController* banner = BannerController()) {
            // Unlike the other two formats, the banner has no showing to tie its clicks to, so
            // this handler stays attached until UnbindEvents.
            banner->Clicked().Add(VoidHandler(this, &BusinessLogicService::BannerClicked));
            _boundBanner = banner;
        }
    }
}

void BusinessLogicService::UnbindEvents() {
    // From here on a fetch that ends late finds the token gone and returns without using this
    // service.
    _alive.reset();
    // Runs whether or not the import was switched on, so it relies on Remove accepting a handler
    // that was not added.
    if (_firebaseRemoteConfigService)
        _firebaseRemoteConfigService->RemoteConfigUpdated().Remove(
            Engine::Event<const Firebase::RemoteConfigValues&, const std::vector<std::string>&>::Handler(
                this, &BusinessLogicService::RemoteConfigUpdated));
    if (_inAppPurchasesService) {
        _inAppPurchasesService->PurchaseUpdated().Remove(
            Engine::Event<const InAppPurchases::PurchaseRecord&>::Handler(this, &BusinessLogicService::PurchaseUpdated));
        _inAppPurchasesService->SubscriptionRenewed().Remove(
            Engine::Event<const InAppPurchases::PurchaseRecord&>::Handler(this, &BusinessLogicService::SubscriptionUpdated));
    }
    if (_attributionService) {
        _attributionService->ConversionDataReceived().Remove(
            Engine::Event<Attribution::ConversionMap>::Handler(this, &BusinessLogicService::ConversionDataReceived));
        _attributionService->ConversionDataFailed().Remove(
            Engine::Event<std::string>::Handler(this, &BusinessLogicService::ConversionDataFail));
    }
    // Done before the check for a running ads service below, so the impression callback is taken
    // out of a stopped one too. The tracker must still be the one that was bound, so this has to
    // run before Initialize replaces it.
    if (_boundAdService && _adImpressionTracking)
        _boundAdService->SetAdImpression(CombinedCallback<const IAdImpressionInfo&>::Remove(
            _boundAdService->AdImpression(),
            CombinedCallback<const IAdImpressionInfo&>::Handler(_adImpressionTracking.get(), &AdImpressionTracking::TrackAdImpression)));
    // An ads service that has stopped (at the application's quit too) has dropped its controllers with
    // their handlers: only those of a running one are detached.
    if (!_boundAdService || !_boundAdService->IsInitialized()) {
        _boundInterstitial = nullptr;
        _boundRewarded = nullptr;
        _boundBanner = nullptr;
    }
    if (_boundInterstitial) {
        _boundInterstitial->WillShow().Remove(VoidHandler(this, &BusinessLogicService::InterstitialWillShow));
        _boundInterstitial->Finished().Remove(
            Engine::Event<std::shared_ptr<IInterstitialAdResult>>::Handler(this, &BusinessLogicService::InterstitialFinished));
        // Still attached when the service stops between WillShow and Finished.
        _boundInterstitial->Clicked().Remove(VoidHandler(this, &BusinessLogicService::InterstitialClicked));
    }
    if (_boundRewarded) {
        _boundRewarded->WillShow().Remove(VoidHandler(this, &BusinessLogicService::RewardedWillShow));
        _boundRewarded->Ready().Remove(VoidHandler(this, &BusinessLogicService::RewardedReady));
        _boundRewarded->Finished().Remove(
            Engine::Event<std::shared_ptr<IRewardedAdResult>>::Handler(this, &BusinessLogicService::RewardedFinished));
        _boundRewarded->Clicked().Remove(VoidHandler(this, &BusinessLogicService::RewardedClicked));
    }
    if (_boundBanner) _boundBanner->Clicked().Remove(VoidHandler(this, &BusinessLogicService::BannerClicked));
    // Cleared last, as the removals above need them. The null bound pointers make late click
    // handlers return early, and the emptied caches force a fresh lookup at the next
    // initialization.
    _boundAdService = nullptr;
    _boundInterstitial = nullptr;
    _boundRewarded = nullptr;
    _boundBanner = nullptr;
    _inAppPurchasesService = nullptr;
    _firebaseRemoteConfigService = nullptr;
    _attributionService = nullptr;
    _adService = nullptr;
    _interstitialController = nullptr;
    _rewardedController = nullptr;
    _bannerController = nullptr;
}

void BusinessLogicService::TrackCustomAdImpression(const IAdImpressionInfo& info) {
    // Null until the first initialization; an impression reported before then is dropped without a
    // log entry.
    if (_adImpressionTracking) _adImpressionTracking->TrackAdImpression(info);
}

void BusinessLogicService::TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) {
    if (_iapRevenueTracking) _iapRevenueTracking->TrackCustomPurchase(revenue, currency, contentId);
}

void BusinessLogicService::RemoteConfigFetched(const Firebase::RemoteConfigValues& values) {
    // Holding a value also marks that a fetch has succeeded, which RemoteConfigUpdated tests
    // before it takes over new values.
    _remoteConfig = values;
    SetConfiguration();
}

// A failed fetch still configures the trackers: from the node alone, or together with the values
// of an earlier successful fetch if there are any.
void BusinessLogicService::RemoteConfigFailed() {
    SetConfiguration();
}

void BusinessLogicService::RemoteConfigUpdated(const Firebase::RemoteConfigValues& values, const std::vector<std::string>&) {
    // The remote values are one set updated in place: once a fetch has succeeded, the update's values
    // are the fetched ones as they now stand. Before that an update applies no remote value.
    if (_remoteConfig) _remoteConfig = values;
    SetConfiguration();
}

void BusinessLogicService::SetConfiguration() {
    // Null until a fetch has succeeded. The pointer leads into the member, whose contents the next
    // fetch or update overwrites.
    const Firebase::RemoteConfigValues* remote = _remoteConfig ? &*_remoteConfig : nullptr;
    _iapRevenueTracking->SetConfiguration(*_configNode, remote);
    _adImpressionTracking->SetConfiguration(*_configNode, remote);
    _analyticsTracking->SetConfiguration(*_configNode, remote);
}

void BusinessLogicService::PurchaseUpdated(const InAppPurchases::PurchaseRecord& purchase) {
    using InAppPurchases::ProductType;
    using InAppPurchases::PurchaseState;
    // Subscriptions are left to SubscriptionUpdated, so one record is not counted by both
    // handlers. Restored purchases are skipped because they bring no new revenue. For example, a
    // succeeded consumable is tracked, while the same record with restored set returns here.
    if (purchase.restored || purchase.state != PurchaseState::Succeeded || purchase.productType == ProductType::Subscription)
        return;
    Log::InfoFormat("{0} :: {1} :: PurchaseUpdated {2}, BaseCost => {3}", ServiceName, "PurchaseUpdated", purchase.productId,
                    purchase.baseCost);
    _iapRevenueTracking->TrackPurchase(purchase);
}

void BusinessLogicService::SubscriptionUpdated(const InAppPurchases::PurchaseRecord& purchase) {
    using InAppPurchases::ProductType;
    using InAppPurchases::PurchaseState;
    // The counterpart of the filter in PurchaseUpdated: just succeeded subscriptions pass, and the
    // restored flag is not consulted.
    if (purchase.state != PurchaseState::Succeeded || purchase.productType != ProductType::Subscription) return;
    Log::InfoFormat("{0} :: {1} :: SubscriptionUpdated {2}, BaseCost => {3}", ServiceName, "SubscriptionUpdated",
                    purchase.productId, purchase.baseCost);
    _iapRevenueTracking->TrackPurchase(purchase);
}

void BusinessLogicService::ConversionDataReceived(Attribution::ConversionMap data) {
    _analyticsTracking->ConversionDataReceived(data);
}

void BusinessLogicService::ConversionDataFail(std::string error) {
    _analyticsTracking->ConversionDataFail(error);
}

void BusinessLogicService::RewardedReady() {
    Log::InfoFormat("{0} :: {1}", ServiceName, "RewardedReady");
    // Every Ready event counts as one fill, whether or not the ad is shown later.
    _analyticsTracking->TrackAdFill(RewardedAdType);
}

void BusinessLogicService::RewardedWillShow() {
    Log::InfoFormat("{0} :: {1}", ServiceName, "RewardedWillShow");
    if (_boundRewarded) {
        // One click handler per showing.
        _boundRewarded->Clicked().Remove(VoidHandler(this, &BusinessLogicService::RewardedClicked));
        _boundRewarded->Clicked().Add(VoidHandler(this, &BusinessLogicService::RewardedClicked));
    }
}

// Displays are tracked here, at the end of the showing, and not at WillShow, because success is
// known only now. A null result counts as a failure at the default placement.
void BusinessLogicService::RewardedFinished(std::shared_ptr<IRewardedAdResult> result) {
    Log::InfoFormat("{0} :: {1}", ServiceName, "RewardedFinished");
    // Ends the click window opened by RewardedWillShow, in case the ad was not clicked.
    if (_boundRewarded) _boundRewarded->Clicked().Remove(VoidHandler(this, &BusinessLogicService::RewardedClicked));
    const std::string placement = result ? result->Placement() : std::string(DefaultPlacement);
    if (result && result->WasSuccess())
        _analyticsTracking->TrackAdDisplay(RewardedAdType, placement);
    else
        _analyticsTracking->TrackAdFail(RewardedAdType, placement);
}

void BusinessLogicService::RewardedClicked() {
    if (!_boundRewarded) return;
    // The handler removes itself before tracking, so a showing yields at most one click: three
    // taps on one ad give a single TrackAdClick, and the next WillShow arms it again.
    _boundRewarded->Clicked().Remove(VoidHandler(this, &BusinessLogicService::RewardedClicked));
    TrackClick("RewardedClicked", *_boundRewarded);
}

void BusinessLogicService::InterstitialWillShow() {
    Log::InfoFormat("{0} :: {1}", ServiceName, "InterstitialWillShow");
    if (_boundInterstitial) {
        // Same remove-then-add as for rewarded ads, for the same reason.
        _boundInterstitial->Clicked().Remove(VoidHandler(this, &BusinessLogicService::InterstitialClicked));
        _boundInterstitial->Clicked().Add(VoidHandler(this, &BusinessLogicService::InterstitialClicked));
    }
}

// Follows RewardedFinished: the click handler goes first, then one display or one failure is
// tracked, never both.
void BusinessLogicService::InterstitialFinished(std::shared_ptr<IInterstitialAdResult> result) {
    Log::InfoFormat("{0} :: {1}", ServiceName, "InterstitialFinished");
    if (_boundInterstitial) _boundInterstitial->Clicked().Remove(VoidHandler(this, &BusinessLogicService::InterstitialClicked));
    const std::string placement = result ? result->Placement() : std::string(DefaultPlacement);
    if (result && result->WasSuccess())
        _analyticsTracking->TrackAdDisplay(InterstitialAdType, placement);
    else
        _analyticsTracking->TrackAdFail(InterstitialAdType, placement);
}

void BusinessLogicService::InterstitialClicked() {
    if (!_boundInterstitial) return;
    // Limits an interstitial to one tracked click per showing.
    _boundInterstitial->Clicked().Remove(VoidHandler(this, &BusinessLogicService::InterstitialClicked));
    TrackClick("InterstitialClicked", *_boundInterstitial);
}

void BusinessLogicService::BannerClicked() {
    // Every click event counts, with no limit per showing.
    if (_boundBanner) TrackClick("BannerClicked", *_boundBanner);
}

// The provider is read at the time of the click, and its type alone decides between cross
// promotion and mediation. With no current provider the cast gives null, so the click counts as
// mediation and the log shows an empty type name. The handler name serves the log only.
template <class T> void BusinessLogicService::TrackClick(const char* handler, const IAdUnitController<T>& controller) {
    const ProviderPtr<T> provider = controller.CurrentProvider();
    const bool isCrossPromotion = dynamic_cast<const ICrossPromoProvider*>(provider.get()) != nullptr;
    _analyticsTracking->TrackAdClick(isCrossPromotion);
    Log::InfoFormat("{0} :: {1} :: Current Provider Type => {2}", ServiceName, handler,
                    provider ? ClassNameOf(*provider) : std::string());
}

void AttributionLogicService::Initialize() {
    _attributionService = CoreSeam::GetService<Attribution::IAttributionService>();
    // Sent once per initialization; without an attribution service nothing is computed or logged.
    if (_attributionService) SendAdditionalData();
}

void AttributionLogicService::Deinitialize() {
    _attributionService = nullptr;
}

void AttributionLogicService::SendAdditionalData() {
    Log::InfoFormat("{0} :: {1}", "AttributionLogicService", "SendAdditionalData");
    // Tested again because this method is public and may be called before Initialize or after
    // Deinitialize.
    if (_attributionService) _attributionService->SetAdditionalData(GetAdditionalData());
}

// Static and free of service state, so the tester page can show the data without an instance. The
// map is filled step by step, and a failure part way returns the entries made so far: if reading
// the "af" version throws, "ads" is already present.
Attribution::StringMap AttributionLogicService::GetAdditionalData() {
    using ModuleInfo::CoreModuleInfo;
    Attribution::StringMap data;
    try {
        // Looks the module up by key, so each use below comes after a HasKey test for the same id.
        const auto version = [](const char* id) { return CoreModuleInfo::Modules().at(id).Version().ToString(); };
        // When both modules are present "ironsource" wins, here and in the mediation suffix below,
        // so the two entries agree. With neither, "ads" is empty and the suffix is still "AL".
        if (CoreModuleInfo::HasKey("ironsource"))
            data["ads"] = version("ironsource");
        else if (CoreModuleInfo::HasKey("applovin_max"))
            data["ads"] = version("applovin_max");
        else
            data["ads"] = "";
        data["af"] = CoreModuleInfo::HasKey("appsflyer_sdk") ? version("appsflyer_sdk") : "";
        const std::string mediation = CoreModuleInfo::HasKey("ironsource") ? "IS" : "AL";
        // Version and suffix are joined by a space: facade version 2.1.0 with "ironsource" present
        // gives "2.1.0 IS", and no facade and no "ironsource" gives "- AL".
        data["plexo"] = CoreModuleInfo::HasKey("plexo_facade") ? version("plexo_facade") + " " + mediation : "- " + mediation;
        Log::InfoFormat("{0} :: {1} :: plexo :: {2}", "AttributionLogicService", "SendAdditionalData", data["plexo"]);
    } catch (const std::exception& error) {
        // The error is logged and not passed on, so a module without a readable version does not
        // stop the service's initialization.
        Log::ErrorFormat("{0} :: {1} :: Error while sending AppsFlyer Additional Metadata.\n{2}\n{3}", "AttributionLogicService",
                         "SendAdditionalData", error.what(), "");
    }
    return data;
}

} // namespace Vantrel::BusinessLogic
