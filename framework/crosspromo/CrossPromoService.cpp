/*
 * Runs cross-promotion as a core service and routes requests for ads, clicks and impressions to
 * the objects that carry them out. The constructor makes one controller for each format;
 * InitializeService reads the configuration, creates the source, filter and targets by type, and
 * then starts the controllers. PrepareQueues starts the source, which reaches the controllers
 * through GetAdUnitController. Requests for ads pass through ResolvePlacement, which sends them to
 * the offline queue when there is no connection. Clicks and impressions walk a list of targets
 * until one accepts. DeinitializeService clears the state so that the service can start again.
 */
#include "framework/crosspromo/CrossPromoService.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/consent/IConsentService.h"
#include "framework/crosspromo/BannerController.h"
#include "framework/crosspromo/BaseUnitController.h"
#include "framework/crosspromo/Interstitial.h"
#include "framework/crosspromo/MoreGames.h"
#include "framework/crosspromo/Rewarded.h"
#include "framework/crosspromo/CachedAdvertisingId.h"
#include "framework/crosspromo/EmbeddedSquareController.h"
#include "framework/crosspromo/interactiveicons/InteractiveIconsController.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/assets/IAssetsService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <exception>
#include <set>

namespace Vantrel::CrossPromo {

// The assets service is required, while the other three only have to start earlier if they are
// there; GetAdvertisingId copes with a missing identifier service.
ENGINE_REFLECT_BASES(CrossPromoService, "Vantrel.CrossPromo.CrossPromoService", BASES(ICoreService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<Assets::IAssetsService>()}),
                          InitializeAfterServicesAttribute(
                              {ServiceTypeName::Of<Privacy::IConsentService>(),
                               ServiceTypeName::Of<AdvertisingId::IAdvertisingIdService>(),
                               ServiceTypeName::Of<Metadata::IApplicationMetadataService>()})));

namespace {

constexpr const char* ServiceName = "CrossPromoService";

// Holds the replacement type listing for the whole process; while it is empty, ListTypes searches
// by reflection.
CrossPromoService::TypeListing& Listing() {
    static CrossPromoService::TypeListing listing;
    return listing;
}

std::string PlatformName(Engine::RuntimePlatform platform) {
    switch (platform) {
    case Engine::RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case Engine::RuntimePlatform::Android:
        return "Android";
    case Engine::RuntimePlatform::Headless:
        return "Headless";
    }
    return "Unknown";
}

// Rethrows the stored exception to get at its text. The pointer must not be null, which is why the
// callers test it first.
std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Serves both as the default factory and as the fallback when a given factory makes nothing. It
// runs inside the service's constructor, so it may use only what is already set up there, such as
// QueueServices().
std::unique_ptr<IAdUnitController> MakeBaseController(AdUnit adUnit, CrossPromoService& service) {
    if (adUnit == AdUnit::MoreGames) return std::make_unique<MoreGamesController>();
    // The web-view formats.
    if (adUnit == AdUnit::Banner) return std::make_unique<BannerController>(service);
    if (adUnit == AdUnit::Interstitial) return std::make_unique<InterstitialController>(service);
    if (adUnit == AdUnit::Rewarded) return std::make_unique<RewardedController>(service);
    if (adUnit == AdUnit::EmbeddedSquare) return std::make_unique<EmbeddedSquareController>(service.QueueServices());
    if (adUnit == AdUnit::InteractiveIcon)
        return std::make_unique<InteractiveIcons::InteractiveIconsController>(service.QueueServices());
    return std::make_unique<BaseUnitController>(adUnit, service);
}

// Goes through the impression targets in order until one reports the impression; each failure is
// logged and the next target tried.
Engine::Awaitable<void> ReportWebImpression(std::vector<std::shared_ptr<IImpressionTarget>> targets,
                                            std::shared_ptr<IAdInfo> info, std::vector<std::string> endpoints,
                                            bool processUrls) {
    // The list is the coroutine's own copy, so a service stopped during an await neither empties
    // it nor destroys the targets.
    for (const auto& target : targets) {
        std::exception_ptr failure;
        try {
            if (co_await target->ExecuteImpression(info, endpoints, processUrls)) co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Log::WarningFormat("[CP] Error when processing impression: {0}.", ErrorText(failure));
    }
}

// The same as one guarded block: the first failure ends it.
Engine::Awaitable<void> ReportImpression(std::vector<std::shared_ptr<IImpressionTarget>> targets, AdUnit adUnit,
                                         std::shared_ptr<IAdInfo> info, IAdUnitController* controller,
                                         bool doAdvanceQueue) {
    std::exception_ptr failure;
    try {
        if (doAdvanceQueue) {
            // The placement to advance comes from the info. A missing one ends the report before
            // any target is asked, and the error is logged below.
            if (!info) throw ArgumentNullException("info");
            // The queue moves on before the targets are asked, so it has advanced even if each of
            // them fails or declines.
            controller->AdvanceQueue(info->PlacementIdentifier());
        }
        for (const auto& target : targets) {
            if (co_await target->ExecuteImpression(adUnit, info)) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::WarningFormat("[cp] Error when processing impression: {0}.", ErrorText(failure));
}

} // namespace

CrossPromoService::CrossPromoService() : CrossPromoService(ControllerFactory(&MakeBaseController)) {}

CrossPromoService::CrossPromoService(const ControllerFactory& makeController)
    : _assetsDownloadManager(std::make_unique<CrossPromo::AssetsDownloadManager>()),
      _queueServices(std::make_shared<AdQueueServices>()) {
    // The queue services are shared with controllers and call back into this object through the
    // captured pointer; the destructor clears these members for that reason.
    _queueServices->canShowAd = [this](const AdData& adData) { return CanShowAd(adData); };
    _queueServices->downloadManager = _assetsDownloadManager.get();
    _queueServices->adsDownloadedInAdvance = [this](AdUnit adUnit) {
        const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
        // No configuration is loaded before the start or after a stop; one campaign fetched ahead
        // is assumed then.
        return configuration ? configuration->adsDownloadedInAdvance : 1;
    };
    // An empty factory, or one that gives null for a format, falls back to the built-in
    // controller. The six members are therefore set from here on, and the rest of the class uses
    // them without a null check.
    auto make = [&](AdUnit adUnit) {
        std::unique_ptr<IAdUnitController> controller = makeController ? makeController(adUnit, *this) : nullptr;
        return controller ? std::move(controller) : MakeBaseController(adUnit, *this);
    };
    embeddedSquareController = make(AdUnit::EmbeddedSquare);
    interstitialController = make(AdUnit::Interstitial);
    bannerController = make(AdUnit::Banner);
    rewardedController = make(AdUnit::Rewarded);
    moreGamesController = make(AdUnit::MoreGames);
    interactiveIconsController = make(AdUnit::InteractiveIcon);
}

CrossPromoService::~CrossPromoService() {
    // Queues still holding the seam must not reach a destroyed service.
    _queueServices->canShowAd = nullptr;
    _queueServices->adsDownloadedInAdvance = nullptr;
    _queueServices->downloadManager = nullptr;
}

void CrossPromoService::SetTypeListing(TypeListing listing) { Listing() = std::move(listing); }

std::vector<const Engine::TypeInfo*> CrossPromoService::ListTypes(const Engine::TypeInfo& contract) {
    // A listing that has been set replaces the reflection search completely, even when it returns
    // no types.
    if (Listing()) return Listing()(contract);
    return Utility::ReflectionUtility::GetInheritingTypes(contract, false, false).ToVector();
}

// The steps build on each other: configuration, filter, source, targets, controllers, queues. A
// return before the end leaves _isInitialized false, so a later call runs the whole start again.
void CrossPromoService::InitializeService() {
    if (_isInitialized) {
        Log::Warning("Cannot initialize service of type 'Vantrel.CrossPromo.CrossPromoService'. It's already initialized.");
        return;
    }
    // A document without the section gives the defaults; only a missing document gives no node.
    const std::shared_ptr<Config::Config> config = CoreSeam::Config();
    configNode = config ? config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey)
                        : nullptr;
    if (!configNode) {
        Log::ErrorFormat("Config {0} was null. This breaks {1} initialization.", std::string("CrossPromoConfigNode"),
                         std::string(ServiceName));
        return;
    }
    _assetsDownloadManager->SetMaximumActiveDownloads(configNode->maximumConcurrentDownloads);
    if (configNode->waterfallsSource.empty()) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source is not set!");
        return;
    }

    _adFilter.reset();
    if (const Engine::TypeInfo* filterContract = Engine::TypeOf<IAdFilter>()) {
        for (const Engine::TypeInfo* type : ListTypes(*filterContract)) {
            _adFilter = type->CreateAs<IAdFilter>();
            // Only the first listed type is tried; if it cannot be created, the next is not used
            // in its place.
            break;
        }
    }
    // The start goes on without a filter, and CanShowAd then lets each ad through.
    if (!_adFilter) Log::Error("Could not find IAdFilter type in cross promotion service.");

    // Unlike the filter, the source is indispensable, so failing to create it ends the start
    // before any target is made.
    _waterfallsSource = Utility::ReflectionUtility::CreateInstance<IWaterfallsSource>(configNode->waterfallsSource);
    if (!_waterfallsSource) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source instance type is not "
                   "assignable to IWaterfallsSource!");
        return;
    }

    impressionTargets.clear();
    if (const Engine::TypeInfo* contract = Engine::TypeOf<IImpressionTarget>()) {
        for (const Engine::TypeInfo* type : ListTypes(*contract)) {
            std::shared_ptr<IImpressionTarget> target = type->CreateAs<IImpressionTarget>();
            // A type that cannot be created is skipped and does not stop the others.
            if (!target) continue;
            impressionTargets.push_back(target);
            target->Initialize();
        }
    }
    // The highest priority comes first. The stable sort keeps the listing order among equals, so
    // the order in which they are tried does not change from one sort to the next.
    std::stable_sort(impressionTargets.begin(), impressionTargets.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });

    if (_adFilter) _adFilter->Initialize();

    clickTargets.Clear();
    if (const Engine::TypeInfo* contract = Engine::TypeOf<IClickTarget>()) {
        for (const Engine::TypeInfo* type : ListTypes(*contract)) {
            std::shared_ptr<IClickTarget> target = type->CreateAs<IClickTarget>();
            // The sign is turned so that a larger Priority becomes a smaller key: 99 is queued as
            // -99 and 0 stays 0.
            if (target) clickTargets.Enqueue(target, -static_cast<float>(target->Priority()));
        }
    }
    // This is logged but does not stop the start; without click targets, ExecuteClickAsync simply
    // gives false.
    if (clickTargets.Empty())
        Log::ErrorFormat("The platform {0} does not have a proper implementation of IClickTarget!",
                         PlatformName(Engine::Application::platform()));
    for (const auto& target : clickTargets)
        target->Initialize();

    // Comes after the click targets, because the more-games controller is given the first of them.
    InitializeControllers();

    _isInitialized = true;
    if (configNode->prepareQueuesOnInit) {
        Log::Info("[CP] Initialized.");
        // The service counts as started from here: the queues may be asked for at once.
        PrepareQueues();
    } else {
        Log::Info("[CP] Initialized without queues.");
    }
}

void CrossPromoService::InitializeControllers() {
    embeddedSquareController->Initialize();
    bannerController->Initialize();
    interstitialController->Initialize();
    rewardedController->Initialize();
    // The click target is set before Initialize so that the controller has it when it starts; it
    // is null when there are no targets.
    if (auto* moreGames = dynamic_cast<IMoreGamesController*>(moreGamesController.get()))
        moreGames->SetClickTarget(clickTargets.Empty() ? nullptr : clickTargets.First());
    moreGamesController->Initialize();
    interactiveIconsController->Initialize();
}

void CrossPromoService::DeinitializeControllers() {
    embeddedSquareController->Deinitialize();
    bannerController->Deinitialize();
    interstitialController->Deinitialize();
    rewardedController->Deinitialize();
    moreGamesController->Deinitialize();
    interactiveIconsController->Deinitialize();
}

void CrossPromoService::PrepareQueues() {
    // Does nothing without a source, with a source that is already running, or when the queues
    // were asked for since the last stop.
    if (!_waterfallsSource || _waterfallsSource->IsInitialized() || areQueuesPrepared) return;
    Log::Info("[CP] Queues preparation has been requested...");
    // Set before the source is called, so that a call coming back here during its start returns at
    // once.
    areQueuesPrepared = true;
    // The source gets a lookup and not the controllers themselves; the lookup captures this object
    // and throws for a format out of range.
    _waterfallsSource->Initialize([this](AdUnit adUnit) { return GetAdUnitController(adUnit); });
    // Drops repeated names from the configuration: for "a", "b", "a" the source is asked for "a"
    // and "b" once each.
    std::set<std::string> asked;
    if (configNode) {
        for (const std::string& name : configNode->additionalQueues)
            if (asked.insert(name).second) _waterfallsSource->PrepareQueueByName(name, false);
    }
    _waterfallsSource->PrepareQueueByName(CrossPromoConfigNode::OfflineQueueName, true);
    if (auto* moreGamesSource = dynamic_cast<IMoreGamesWaterfallSource*>(_waterfallsSource.get())) {
        // The cast gives null for a controller that takes no more-games data, and the source is
        // handed that null.
        moreGamesSource->AttachMoreGamesController(dynamic_cast<IMoreGamesController*>(moreGamesController.get()));
    } else {
        Log::Info("[CP] current waterfallSource does not support MoreGames.");
    }
}

void CrossPromoService::DeinitializeService() {
    // The source goes first, while the controllers it can look up are still running. The pointer
    // is kept until the next start replaces it.
    if (_waterfallsSource) _waterfallsSource->Deinitialize();
    // A start that stopped early created nothing else.
    if (!_isInitialized) return;
    for (const auto& target : impressionTargets)
        target->Deinitialize();
    impressionTargets.clear();
    for (const auto& target : clickTargets)
        target->Deinitialize();
    clickTargets.Clear();
    DeinitializeControllers();
    if (_adFilter) _adFilter->Deinitialize();
    _assetsDownloadManager->StopAllDownloads();
    // Released after the controllers have stopped, so they can still read their settings while
    // stopping. From here on GetAdUnitConfiguration gives null.
    configNode.reset();
    _isInitialized = false;
    // A framework started again asks for its queues again.
    areQueuesPrepared = false;
}

// A cast can put any number into the enum, so the range is checked before use: -1 and AdUnitCount
// itself both throw.
void CrossPromoService::CheckAdUnit(AdUnit adUnit) {
    const auto value = static_cast<std::int32_t>(adUnit);
    if (value < 0 || value >= static_cast<std::int32_t>(AdUnitCount))
        throw ArgumentOutOfRangeException("adUnit", std::to_string(value));
}

IAdUnitController& CrossPromoService::Controller(AdUnit adUnit) const {
    CheckAdUnit(adUnit);
    switch (adUnit) {
    case AdUnit::EmbeddedSquare:
        return *embeddedSquareController;
    case AdUnit::Banner:
        return *bannerController;
    case AdUnit::Interstitial:
        return *interstitialController;
    case AdUnit::Rewarded:
        return *rewardedController;
    case AdUnit::MoreGames:
        return *moreGamesController;
    case AdUnit::InteractiveIcon:
        // Leaves the switch for the return below it, so each path of the function gives a
        // controller.
        break;
    }
    return *interactiveIconsController;
}

// The pointer is not null and stays owned by the service; a format out of range throws instead.
IAdUnitController* CrossPromoService::GetAdUnitController(AdUnit adUnit) const { return &Controller(adUnit); }

const AdUnitConfiguration* CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const {
    // Comes before the configuration test, so a bad format throws even when nothing is loaded.
    CheckAdUnit(adUnit);
    if (!configNode) return nullptr;
    switch (adUnit) {
    case AdUnit::EmbeddedSquare:
        // Points into configNode, so the result must not be kept past DeinitializeService or
        // another start.
        return &configNode->embeddedSquareConfiguration;
    case AdUnit::Banner:
        return &configNode->bannerConfiguration;
    case AdUnit::Interstitial:
        return &configNode->interstitialConfiguration;
    case AdUnit::Rewarded:
        return &configNode->rewardedConfiguration;
    case AdUnit::MoreGames:
        return &configNode->moreGamesConfiguration;
    case AdUnit::InteractiveIcon:
        break;
    }
    return &configNode->interactiveIconsConfiguration;
}

// Compares full type names exactly, so a class derived from an ad class is not recognised. The
// interactive icon is known under two names. Null and unknown types both throw.
AdUnit CrossPromoService::ConvertTypeToAdUnit(const Engine::TypeInfo* type) {
    static constexpr std::pair<const char*, AdUnit> AdClasses[] = {
        {"Vantrel.CrossPromo.Banner", AdUnit::Banner},
        {"Vantrel.CrossPromo.EmbeddedSquare", AdUnit::EmbeddedSquare},
        {"Vantrel.CrossPromo.Interstitial", AdUnit::Interstitial},
        {"Vantrel.CrossPromo.Rewarded", AdUnit::Rewarded},
        {"Vantrel.CrossPromo.MoreGames", AdUnit::MoreGames},
        {"Vantrel.CrossPromo.InteractiveIcon", AdUnit::InteractiveIcon},
        {"Vantrel.CrossPromo.InteractiveIcons.InteractiveIcon", AdUnit::InteractiveIcon},
    };
    if (type) {
        for (const auto& [name, unit] : AdClasses)
            if (type->FullName() == name) return unit;
    }
    throw ArgumentException("Unsupported ad type: " + (type ? type->FullName() : std::string("null")));
}

std::string CrossPromoService::ResolvePlacement(const std::string& placement) {
    // Either sign of a missing connection is enough, and the requested placement is then ignored:
    // "default" becomes "offline".
    if (NetworkHandler::Offline() || NetworkHandler::IsNetworkNotReachable())
        return CrossPromoConfigNode::OfflineQueueName;
    return placement;
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit) const {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    // Without a configuration the placement is empty, which the overload below answers with false.
    return IsAdAvailable(adUnit, configuration ? configuration->defaultPlacementIdentifier : std::string());
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::string& placement) const {
    // Fetched before the placement is looked at, so a bad format throws even with an empty
    // placement.
    IAdUnitController& controller = Controller(adUnit);
    // Tested before ResolvePlacement, which would otherwise turn an empty placement into the
    // offline queue when there is no connection.
    if (placement.empty()) return false;
    return controller.IsAdAvailableForPlacement(ResolvePlacement(placement));
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit) {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    // No configuration means no default placement to ask for, so there is no ad.
    if (!configuration) return nullptr;
    return GetAd(adUnit, configuration->defaultPlacementIdentifier);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit, const std::string& placement) {
    return Controller(adUnit).GetAdForPlacement(ResolvePlacement(placement));
}

bool CrossPromoService::IsFullscreenAdCurrentlyDisplayed() const {
    for (std::size_t i = 0; i < AdUnitCount; ++i) {
        // Asks the controllers that have a full-screen side and passes over the others. Counting
        // through the enum relies on its values running from 0 without gaps.
        const auto* fullscreen = dynamic_cast<const IFullscreenAdController*>(&Controller(static_cast<AdUnit>(i)));
        if (fullscreen && fullscreen->IsCurrentlyDisplayingFullscreenAd()) return true;
    }
    return false;
}

bool CrossPromoService::CanShowAd(const AdFilterArgs& args) const {
    // Without a filter each ad may be shown.
    return !_adFilter || _adFilter->IsTargetAppNotInstalled(args);
}

bool CrossPromoService::CanShowAd(const AdData& adData) const {
    // The campaign's own flag wins over the filter, so the ad shows even if the promoted app is
    // installed.
    if (adData.ignoreWhitelist) return true;
    return CanShowAd(AdFilterArgs(adData.internalIdentifier, adData.internalIdentifier, adData.name));
}

bool CrossPromoService::IsAppOffline() { return NetworkHandler::Offline(); }

const std::string& CrossPromoService::CachedAdvertisingId() const { return CrossPromo::CachedAdvertisingId::Value(); }

Engine::Awaitable<std::string> CrossPromoService::GetAdvertisingId() {
    auto* ids = CoreSeam::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!ids) {
        Log::Info("[CP] Advertisement service was not available.");
        co_return CrossPromo::CachedAdvertisingId::Value();
    }
    const AdvertisingId::AdvertisingIdInfo info = co_await ids->GetAdvertisingIdInfoAsync();
    // Only a supported, error-free and non-empty answer replaces the stored identifier; after any
    // other, the caller gets the value stored before.
    if (info.IsSupported && info.ErrorMessage.empty() && !info.Id.empty())
        CrossPromo::CachedAdvertisingId::Set(info.Id);
    co_return CrossPromo::CachedAdvertisingId::Value();
}

Engine::Awaitable<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
    // Works on a copy because the service may be stopped during an await, which clears
    // clickTargets; the copied pointers keep the targets alive until the click is done.
    const std::vector<std::shared_ptr<IClickTarget>> targets = clickTargets.ToVector();
    for (const auto& target : targets) {
        std::exception_ptr failure;
        try {
            // A target that returns false or throws passes the click on to the next one; the first
            // true ends it.
            if (co_await target->ExecuteClick(adUnit, adInfo)) co_return true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Log::WarningFormat("[CP] Click aborted with error: {0}", ErrorText(failure));
    }
    co_return false;
}

Engine::Awaitable<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo,
                                                             std::string appId,
                                                             std::vector<std::string> eventEndpoints) {
    const std::vector<std::shared_ptr<IClickTarget>> targets = clickTargets.ToVector();
    for (const auto& target : targets) {
        std::exception_ptr failure;
        try {
            std::shared_ptr<ITrackingEvents> tracking = adInfo ? adInfo->TrackingEvents() : nullptr;
            // Thrown inside the loop's own try, so a missing tracking object is logged once for
            // each target: three targets give three warnings and then false.
            if (!tracking) throw InvalidOperationException("The ad has no tracking object.");
            // Processed anew from the untouched endpoints on each round, because the finished list
            // is moved into the target's call.
            std::vector<std::string> completed = tracking->ProcessUrls(eventEndpoints);
            if (co_await target->ExecuteClick(adUnit, adInfo, appId, std::move(completed))) co_return true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Log::WarningFormat("[CP] Click aborted with error: {0}", ErrorText(failure));
    }
    co_return false;
}

void CrossPromoService::ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> info, bool doAdvanceQueue) {
    // Looked up before the coroutine is made, so a bad format throws to the caller instead of
    // ending as a log line.
    IAdUnitController* controller = GetAdUnitController(adUnit);
    // The caller does not wait for the outcome; failures inside the report are logged there. The
    // target list is copied into the call.
    Engine::Forget(ReportImpression(impressionTargets, adUnit, std::move(info), controller, doAdvanceQueue),
                   "[CP]");
}

void CrossPromoService::ExecuteImpression(std::shared_ptr<IAdInfo> info, std::vector<std::string> impressionEndpoints,
                                          bool processUrls) {
    // This form knows no format, so no queue is advanced, and a failing target does not keep the
    // next from being tried.
    Engine::Forget(ReportWebImpression(impressionTargets, std::move(info), std::move(impressionEndpoints), processUrls),
                   "[CP]");
}

} // namespace Vantrel::CrossPromo
