/*
 * Turns the advertising consent status into campaign queries, and the replies into waterfall
 * entries for the ad unit controllers. Initialize subscribes to consent changes; a status that
 * settles the identifier leads to QueryServiceForAds, which posts the queue query and hands the
 * more-games one to a helper. A reply is kept in a process-wide map, optionally backed by a file,
 * then parsed, split by ad unit and converted item by item. Requests can outlast the source, so
 * the routines and the consent handler share a flag that the destructor lowers.
 */
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSource.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/consent/IConsentService.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceUtils.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource {

ENGINE_REFLECT_BASES(CrossPromoWaterfallSource, "Vantrel.CrossPromo.WaterfallSource.CrossPromoWaterfallSource",
                     BASES(IWaterfallsSource, IMoreGamesWaterfallSource));

namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;
using Utility::FileUtility;
using Utility::TargetDirectory;

// The raw reply per queue name, for the life of the process.
std::map<std::string, std::optional<std::string>>& CachedWaterfallsResponsesDict() {
    static std::map<std::string, std::optional<std::string>> replies;
    return replies;
}

const std::string Preamble = CrossPromoWaterfallSource::LogPreamble;

// An exception_ptr cannot be read directly, so it is thrown again to reach its message. Anything
// not derived from std::exception gives the fixed text.
std::string ErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string UnitName(AdUnit unit) {
    switch (unit) {
    case AdUnit::EmbeddedSquare: return "EmbeddedSquare";
    case AdUnit::Banner: return "Banner";
    case AdUnit::Interstitial: return "Interstitial";
    case AdUnit::Rewarded: return "Rewarded";
    case AdUnit::MoreGames: return "MoreGames";
    case AdUnit::InteractiveIcon: return "InteractiveIcon";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer; the log then
    // shows its number.
    return std::to_string(static_cast<int>(unit));
}

// Returns null when there is no configuration. The rest of the source treats a null node as not
// running.
std::shared_ptr<CrossPromoWaterfallSourceConfigNode> ReadConfigNode() {
    const std::shared_ptr<Config::Config> config = CoreSeam::Config();
    return config ? config->GetDeserializedPropertyTree<CrossPromoWaterfallSourceConfigNode>(
                        CrossPromoWaterfallSourceConfigNode::ConfigKey)
                  : nullptr;
}

bool IsLandscape() {
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    // Unequal sides decide alone: 1920 by 1080 is landscape whatever orientation is reported. The
    // orientation is asked only when the screen is square.
    if (width != height) return width > height;
    // Generic because the screen and device orientations may be different enum types; each must
    // have LandscapeLeft and LandscapeRight.
    const auto landscape = [](auto orientation) {
        using O = decltype(orientation);
        return orientation == O::LandscapeLeft || orientation == O::LandscapeRight;
    };
    // AutoRotation is a setting and not a direction, so the way the device is held decides
    // instead. A value other than the two landscape ones counts as portrait.
    if (Engine::Screen::orientation() == Engine::ScreenOrientation::AutoRotation)
        return landscape(Engine::Screen::deviceOrientation());
    return landscape(Engine::Screen::orientation());
}

// Keeps the order of the assets. The pointers lead into the given vector, which must outlive the
// result and stay unchanged while it is used.
std::vector<const QueueAsset*> AssetsOfFormat(const std::vector<QueueAsset>& assets, const char* format) {
    std::vector<const QueueAsset*> chosen;
    for (const QueueAsset& asset : assets)
        if (asset.adUnitFormat == format) chosen.push_back(&asset);
    return chosen;
}

std::shared_ptr<Asset> ContainerAsset(const std::string& address) {
    auto asset = std::make_shared<Asset>();
    asset->RemoteUri = address;
    return asset;
}

// The full-screen formats: HTML and video paired in order, then every split-screen page on its own.
void AddFullscreenContents(std::vector<Content>& contents, const std::vector<QueueAsset>& assets, bool landscape,
                           const char* htmlLandscape, const char* videoLandscape, const char* html,
                           const char* video) {
    // Pages and videos fall back to the general format separately, so in landscape a landscape
    // page can be paired with a general video when the item has no landscape video.
    std::vector<const QueueAsset*> pages = landscape ? AssetsOfFormat(assets, htmlLandscape)
                                                     : std::vector<const QueueAsset*>{};
    std::vector<const QueueAsset*> videos = landscape ? AssetsOfFormat(assets, videoLandscape)
                                                      : std::vector<const QueueAsset*>{};
    if (pages.empty()) pages = AssetsOfFormat(assets, html);
    if (videos.empty()) videos = AssetsOfFormat(assets, video);
    // The shorter list sets the number of pairs. Three pages and two videos give two pairs, and
    // the third page is used only if it is a split-screen one.
    const std::size_t pairs = std::min(pages.size(), videos.size());
    for (std::size_t i = 0; i < pairs; ++i)
        contents.emplace_back(CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*pages[i]),
                              CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*videos[i]));
    // Goes through all pages, including those already paired. Pages A and B with two videos, where
    // B is split-screen, give A with the first video, B with the second, and B alone.
    for (const QueueAsset* page : pages)
        if (page->isSplitScreen)
            contents.emplace_back(CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*page), nullptr);
}

// Builds the text for the log line at the end of a conversion. The ordered JSON type keeps the
// keys as written here, and absent URL lists are written as empty arrays.
std::string EntryJson(const WaterfallEntry& entry) {
    nlohmann::ordered_json contents = nlohmann::ordered_json::array();
    for (const Content& content : entry.contents) {
        nlohmann::ordered_json assets = nlohmann::ordered_json::object();
        for (const auto& [key, address] : content.RemoteAssets())
            assets[std::string(key)] = address;
        contents.push_back(std::move(assets));
    }
    const nlohmann::ordered_json json = {
        {"internalId", entry.internalId},
        {"targetPlacement", entry.targetPlacement},
        {"contents", contents},
        {"displayName", entry.displayName},
        {"creationId", entry.creationId},
        {"mediaType", entry.mediaType},
        {"appStoreProductPageId", entry.appStoreProductPageId},
        {"bundleId", entry.bundleId},
        {"vendorBundleId", entry.vendorBundleId},
        {"useDefaultPage", entry.useDefaultPage},
        {"storeUrl", entry.storeUrl},
        {"webUrl", entry.webUrl},
        {"utmSource", entry.utmSource},
        {"impressionUrls", entry.impressionUrls.value_or(std::vector<std::string>{})},
        {"clickUrls", entry.clickUrls.value_or(std::vector<std::string>{})},
        {"adUnit", UnitName(entry.adUnit)},
        {"campaignId", entry.campaignId},
        {"creativeId", entry.creativeId},
        {"creativeName", entry.creativeName},
        {"ignoreWhitelist", entry.ignoreWhitelist},
    };
    return json.dump(2);
}

} // namespace

CrossPromoWaterfallSource::CrossPromoWaterfallSource() = default;

CrossPromoWaterfallSource::~CrossPromoWaterfallSource() {
    // The consent subscription stays (the service may be gone already); it does nothing once this flag is down.
    *alive = false;
}

// Clears the replies held in memory only; the cache files on disk stay and can still serve as a
// fallback.
void CrossPromoWaterfallSource::ForgetCachedResponses() { CachedWaterfallsResponsesDict().clear(); }

std::string CrossPromoWaterfallSource::CacheFileName(const std::string& queueName) {
    // The queue "default" gives "cross-promo-default-cached-response.json". The name goes in
    // unchanged, so file access must be guarded by IsCacheableQueueName.
    return "cross-promo-" + queueName + "-cached-response.json";
}

// Accepts 1 to 64 ASCII letters, digits, underscores and hyphens, so the name can hold no path
// separator or dot. "spring_sale-2" passes, while "a/b" and an empty name do not. The explicit
// ranges keep the answer independent of the locale.
bool CrossPromoWaterfallSource::IsCacheableQueueName(const std::string& queueName) {
    if (queueName.empty() || queueName.size() > 64) return false;
    for (const char c : queueName) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Can run again after Deinitialize. It replaces the more-games helper, the controller lookup and
// the node, but keeps a consent subscription made on the same service.
void CrossPromoWaterfallSource::Initialize(AdControllerLookup lookup) {
    moreGamesWaterfallSource = std::make_unique<MoreGamesWaterfallSource>();
    getAdController = std::move(lookup);
    configNode = ReadConfigNode();
    auto* metadata = CoreSeam::GetService<Metadata::IApplicationMetadataService>();
    const std::string storeId = metadata ? metadata->StoreApplicationIdentifier() : std::string();
    // The store identifier wins; the application's own is used when the metadata service is absent
    // or returns an empty one.
    appId = storeId.empty() ? Engine::Application::identifier() : storeId;
    idfv.reset();
    // Makes the next status count as new. Otherwise a second start with unchanged consent would be
    // dismissed by ProcessConsentStatus and send no query.
    isFirstConsentCallback = true;

    auto* consent = CoreSeam::GetService<Privacy::IConsentService>();
    auto* ids = CoreSeam::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!consent || !ids) {
        Log::WarningFormat("{0} Consent Service implementation is not available in project. App might be liable "
                           "for using IDFA w/o consent.",
                           Preamble);
        // Without a consent service no identifier is read: the query goes out with the all-zero one.
        idfa = ZeroIdfa;
        QueryServiceForAds();
        return;
    }
    // Only started here, with the result ignored; once consent is granted, FetchIdfaThenQuery
    // obtains the identifier itself.
    Engine::Forget(ids->GetAdvertisingIdInfoAsync(), Preamble);
    // Handles the status that already stands, so a start with settled consent does not depend on a
    // later change event.
    ProcessConsentStatus(CurrentAdvertisingConsent());
    if (consentService && consentService == consent) return; // already subscribed by an earlier start
    if (consentService && consentService == CoreSeam::GetService<Privacy::IConsentService>())
        consentService->ConsentChanged() -= consentHandler;
    consentService = consent;
    // The handler holds only a weak reference. It touches this after checking that the flag both
    // exists and is still up, because the subscription can outlive the source.
    const std::weak_ptr<bool> stillAlive = alive;
    consentHandler = consent->ConsentChanged() += [this, stillAlive](ConsentType type) {
        if (const auto living = stillAlive.lock(); living && *living) OnConsentChanged(type);
    };
}

// A missing service and an empty list both give Unknown, which makes the source wait and not
// query. When several consents are returned, the first decides.
Privacy::ConsentStatus CrossPromoWaterfallSource::CurrentAdvertisingConsent() const {
    auto* consent = CoreSeam::GetService<Privacy::IConsentService>();
    if (!consent) return ConsentStatus::Unknown;
    const std::vector<Privacy::Consent> consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
    return consents.empty() ? ConsentStatus::Unknown : consents.front().Status();
}

void CrossPromoWaterfallSource::OnConsentChanged(ConsentType type) {
    if (type != ConsentType::AdvertisingIdentifier) return;
    ProcessConsentStatus(CurrentAdvertisingConsent());
}

void CrossPromoWaterfallSource::ProcessConsentStatus(ConsentStatus status) {
    // Drops repeats: Unknown, Granted, Granted fetches the identifier once, and the second Granted
    // only leaves a log line. The first call after Initialize passes whatever the status is.
    if (status == lastConsentStatus && !isFirstConsentCallback) {
        Log::InfoFormat("{0} consent status not actually changed", Preamble);
        return;
    }
    isFirstConsentCallback = false;
    lastConsentStatus = status;
    Log::InfoFormat("{0} Processing consent status change, new status is {1}.", Preamble,
                    Privacy::ToString(status));
    switch (status) {
    // Returns instead of breaking, because the code after the switch would set ZeroIdfa and query
    // at once, before the fetch has delivered the identifier.
    case ConsentStatus::Granted: Engine::Forget(FetchIdfaThenQuery(), Preamble); return;
    // Sends nothing. The status is remembered, and a later change arrives through OnConsentChanged
    // and is compared with it.
    case ConsentStatus::Unknown:
        Log::InfoFormat("{0} Ads will not be initialized yet. Waiting for advertising identifier consent "
                        "resolution...",
                        Preamble);
        return;
    case ConsentStatus::Unavailable:
        Log::WarningFormat("{0} Advertising identifier consent is unavailable. Ads will be initialized without "
                           "advertising identifier.",
                           Preamble);
        break;
    case ConsentStatus::Denied: break;
    }
    // Denied and Unavailable both come here: ads are still queried, with ZeroIdfa in place of an
    // identifier.
    idfa = ZeroIdfa;
    QueryServiceForAds();
}

Engine::Awaitable<void> CrossPromoWaterfallSource::FetchIdfaThenQuery() {
    // This copy lives in the routine's frame, so the flag can still be read after the source has
    // been destroyed.
    const std::shared_ptr<bool> stillAlive = alive;
    std::exception_ptr failure;
    try {
        auto* service = CoreSeam::GetService<CrossPromoService>();
        std::string identifier;
        if (service) {
            // Asks the cross-promo service first and the advertising service only when the former
            // is absent. With neither, the identifier stays empty and becomes ZeroIdfa below.
            identifier = co_await service->GetAdvertisingId();
        } else if (auto* ids = CoreSeam::GetService<AdvertisingId::IAdvertisingIdService>()) {
            const AdvertisingId::AdvertisingIdInfo info = co_await ids->GetAdvertisingIdInfoAsync();
            identifier = info.Id;
        }
        // The source may have been destroyed during the wait, so this check has to come before
        // idfa is written.
        if (!*stillAlive) co_return;
        idfa = identifier.empty() ? std::string(ZeroIdfa) : identifier;
        QueryServiceForAds();
    } catch (...) {
        failure = std::current_exception();
    }
    // After a failure no query has gone out from here, and idfa keeps its earlier value unless the
    // fetch had already succeeded.
    if (failure) Log::ErrorFormat("{0} Error fetching Advertising Identifier. {1}.", Preamble, ErrorMessage(failure));
}

void CrossPromoWaterfallSource::QueryServiceForAds() {
    // After Deinitialize a consent change starts nothing.
    if (!configNode) return;
    Log::InfoFormat("{0} Querying service for ads ", Preamble);
    if (appId.empty()) {
        Log::WarningFormat("{0} App Id is not set . Won't query service for ads.", Preamble);
        return;
    }
    // One request for the "default" queue serves these formats together, and ProcessQueueResponse
    // splits the reply by ad unit. The false keeps this queue out of the file cache.
    if (configNode->queryForEmbeddedSquare || configNode->queryForInterstitials || configNode->queryForRewarded ||
        configNode->queryForInteractiveIcons)
        Engine::Forget(QueryForAdUnitsQueue(GetQuery("default"), false), Preamble);
    if (configNode->queryForMoreGames && moreGamesWaterfallSource)
        moreGamesWaterfallSource->QueryForMoreGames(appId, idfa, idfv);
}

// Builds the request body from the current identifiers and device data. An empty result, for no
// node or no ad units, makes QueryForAdUnitsQueue end without sending anything.
std::optional<CrossPromoWaterfallQuery> CrossPromoWaterfallSource::GetQuery(const std::string& queueName) const {
    const std::vector<std::string> units = configNode ? configNode->GetSupportedAdUnits() : std::vector<std::string>{};
    if (units.empty()) {
        Log::InfoFormat("{0} No ad units were specified in the config node. Won't query service for ads.", Preamble);
        return std::nullopt;
    }
    const std::string region = Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName();
    CrossPromoWaterfallQuery query;
    query.productId = appId;
    query.queueName = queueName;
    query.idfa = idfa;
    query.idfv = idfv;
    // Country and region both take the two-letter region of the system locale, so a device set to
    // Germany sends "DE" twice.
    query.userCountry = region;
    query.userRegion = region;
    query.resolution = {Engine::Screen::width(), Engine::Screen::height()};
    // ConvertToWaterfallEntry uses the same platform id to choose the store, so the query and the
    // conversion agree.
    query.osType = CrossPromoWaterfallSourceUtils::GetPlatformID();
    query.osVersion = Engine::Device::operatingSystem();
    query.supportedClickTargets = CrossPromoWaterfallSourceUtils::GetSupportedClickTargets();
    query.adUnits = units;
    query.deviceModel = Engine::Device::deviceModel();
    return query;
}

void CrossPromoWaterfallSource::PrepareQueueByName(const std::string& queueName, bool cache) {
    // Reads the node when none is held, since GetQuery builds nothing without one.
    if (!configNode) configNode = ReadConfigNode();
    Engine::Forget(QueryForAdUnitsQueue(GetQuery(queueName), cache), Preamble);
}

void CrossPromoWaterfallSource::Deinitialize() {
    // Requests under way still end; their replies are dropped once they find the node gone.
    getAdController = nullptr;
    configNode.reset();
}

// Ignores its arguments and returns a task that is already complete. The record in it has its
// defaults, so a caller gets a non-null signature with empty strings and zero numbers.
Engine::Awaitable<std::shared_ptr<IAdSignature>>
CrossPromoWaterfallSource::GetSkAdNetworkSignatureAsync(const std::string&, AdUnit, std::uint16_t) {
    Engine::CompletionSource<std::shared_ptr<IAdSignature>> done;
    done.TrySetResult(std::make_shared<SignResponse>());
    return done.Task();
}

// Has an effect only after Initialize, which creates the helper. A further Initialize makes a new
// helper, so the controller must then be attached again.
void CrossPromoWaterfallSource::AttachMoreGamesController(IMoreGamesController* controller) {
    if (moreGamesWaterfallSource) moreGamesWaterfallSource->AttachController(controller);
}

bool CrossPromoWaterfallSource::WriteCacheFile(const std::string& fileName, const std::string& text) {
    // Written whole beside the file, then renamed over it: a broken write never replaces the last good reply.
    const std::string temporary = fileName + ".tmp";
    if (!FileUtility::WriteTextFile(temporary, text, TargetDirectory::PersistentDataPath)) return false;
    const auto from = FileUtility::GetGlobalPathToFile(temporary, TargetDirectory::PersistentDataPath);
    const auto to = FileUtility::GetGlobalPathToFile(fileName, TargetDirectory::PersistentDataPath);
    if (!from || !to) return false;
    std::error_code error;
    // The error_code overload reports a failed rename through the return value, so it does not
    // throw into the query routine that called this.
    std::filesystem::rename(*from, *to, error);
    if (error) {
        Log::ErrorFormat("{0} Could not write {1}: {2}.", Preamble, fileName, error.message());
        // Removes the temporary file, which would otherwise be left beside the old reply.
        FileUtility::DeleteFile(temporary, TargetDirectory::PersistentDataPath);
        return false;
    }
    return true;
}

// Posts a query, picks the server's reply or the stored one, and passes the text on for
// processing. The payload is taken by value because callers do not wait: a reference would dangle
// once the routine is suspended.
Engine::Awaitable<void> CrossPromoWaterfallSource::QueryForAdUnitsQueue(std::optional<CrossPromoWaterfallQuery> payload,
                                                                        bool cache) {
    if (!payload) co_return;
    const std::shared_ptr<bool> stillAlive = alive;
    std::exception_ptr failure;
    try {
        const std::string queueName = payload->queueName.value_or("");
        Log::InfoFormat("{0} Querying for ad units, queueName: {1}.", Preamble, queueName);
        // An unsuitable name turns off only the file cache. The query still goes out and its reply
        // is processed.
        bool cacheable = cache && IsCacheableQueueName(queueName);
        if (cache && !cacheable)
            Log::ErrorFormat("{0} The queue name '{1}' cannot name a cache file; its reply is not cached.", Preamble,
                             queueName);
        const std::string serverUrl =
            configNode ? configNode->ServiceUrl() : std::string(CrossPromoWaterfallSourceConfigNode::ProductionServerUrl);
        auto handler = std::make_shared<NetworkHandler>();
        std::optional<std::string> text =
            co_await handler->SendJsonPostAsync(serverUrl, CrossPromoWaterfallSourceConfigNode::QueueApiRoute,
                                                *payload, Preamble, cache);
        // A query cancelled as the application quits ends without falling back to the file.
        if (handler->IsCancelled()) co_return;
        // Replaces the earlier reply even when the request gave no text, so the map can hold an
        // empty value until the file fallback below fills it.
        CachedWaterfallsResponsesDict()[queueName] = text;
        const std::string fileName = CacheFileName(queueName);
        bool usable = false;
        if (text) {
            try {
                // A trial parse whose result is dropped. A null result and a parse error both make
                // the reply unusable, and ProcessQueueResponse parses the chosen text again.
                usable = Serialization::Json::Json::DeserializeFromString<CrossPromoWaterfallResponse>(*text) != nullptr;
            } catch (const std::exception&) {
                usable = false;
            }
        }
        // Take a cached queue "spring" whose reply is an HTML error page: the parse fails, the
        // file is left alone, and its earlier text is used instead. With no file, or with caching
        // off, the bad text goes on and its parse error ends in the catch below.
        if (usable) {
            // Only a reply that parsed replaces the file.
            if (cacheable) WriteCacheFile(fileName, *text);
        } else if (cacheable && FileUtility::FileExists(fileName, TargetDirectory::PersistentDataPath)) {
            if (std::optional<std::string> stored =
                    FileUtility::ReadTextFile(fileName, TargetDirectory::PersistentDataPath))
                text = std::move(stored);
            // Brings the map in line with the text that is about to be processed.
            CachedWaterfallsResponsesDict()[queueName] = text;
        }
        // The map and the file outlast the source, so they are updated either way; processing
        // needs the source itself.
        if (!*stillAlive) co_return;
        if (text) ProcessQueueResponse(queueName, *text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", Preamble,
                         ErrorMessage(failure));
}

// Parses a reply and feeds each enabled format's queue to its controller. Malformed text throws
// out of here, to be logged by QueryForAdUnitsQueue.
void CrossPromoWaterfallSource::ProcessQueueResponse(const std::string& queueName, const std::string& text) {
    const std::shared_ptr<CrossPromoWaterfallResponse> response =
        Serialization::Json::Json::DeserializeFromString<CrossPromoWaterfallResponse>(text);
    // Stored before the checks, so the latest parsed reply is kept even when it is null or arrives
    // after Deinitialize.
    lastResponses[queueName] = response;
    if (!response) {
        Log::InfoFormat("{0} Queue response was successful, but the response body is null!", Preamble);
        return;
    }
    // A differing app id only leaves a warning; the reply is still used.
    if (response->productId != appId)
        Log::WarningFormat("{0} Queue response has a different app id than queried!. Queried: `{1}` Got: `{2}`",
                           Preamble, appId, response->productId);
    if (!configNode) {
        Log::WarningFormat("{0} Service has been de-initialized before the response has arrived from the server, "
                           "therefore it cannot be processed.",
                           Preamble);
        return;
    }
    // Pairs each format with its switch in the node, so a queue the server sends for a disabled
    // format is ignored. MoreGames is absent because its helper handles that route.
    const std::pair<AdUnit, bool> formats[] = {
        {AdUnit::Banner, configNode->queryForBanners},
        {AdUnit::EmbeddedSquare, configNode->queryForEmbeddedSquare},
        {AdUnit::InteractiveIcon, configNode->queryForInteractiveIcons},
        {AdUnit::Interstitial, configNode->queryForInterstitials},
        {AdUnit::Rewarded, configNode->queryForRewarded},
    };
    for (const auto& [unit, enabled] : formats) {
        if (!enabled) continue;
        const CrossPromoQueue* queue = CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(*response, unit);
        if (queue && !queue->queue.empty())
            ProcessResponse(*queue, unit, response->waterfallId, queueName);
        else
            Log::WarningFormat("{0} No Fill. Response for {1} was successful, but the queue is empty.", Preamble,
                               UnitName(unit));
    }
    // Set once a reply has been gone through, even if no format had a campaign to offer.
    isInitialized = true;
}

void CrossPromoWaterfallSource::ProcessResponse(const CrossPromoQueue& queue, AdUnit unit,
                                                const std::string& campaignId, const std::string& queueName) {
    Log::InfoFormat("{0} processing {1} response {2} count.", Preamble, UnitName(unit), queue.queue.size());
    // Looked up for each reply. The lookup is empty before Initialize and after Deinitialize, and
    // may itself return null for a unit.
    IAdUnitController* controller = getAdController ? getAdController(unit) : nullptr;
    if (!controller) {
        Log::ErrorFormat("{0} Could not communicate with Ad Controller to set waterfalls data", Preamble);
        return;
    }
    std::vector<WaterfallEntry> entries;
    for (const QueueItem& item : queue.queue) {
        // Caught per item, so a bad campaign costs only itself. Of five items, if one throws and
        // one is rejected, the other three are passed on in their original order.
        try {
            if (std::optional<WaterfallEntry> entry = ConvertToWaterfallEntry(&item, unit, campaignId, queueName))
                entries.push_back(std::move(*entry));
        } catch (const std::exception& error) {
            Log::WarningFormat("{0} Malformed ad metadata. The ad will be skipped. Error: {1}", Preamble,
                               std::string(error.what()));
        }
    }
    Log::InfoFormat("{0} {1} processing queue of items {2} found {3} waterfall items.", Preamble, UnitName(unit),
                    queue.queue.size(), entries.size());
    // Called even when every item was rejected, in which case the controller receives an empty
    // list.
    controller->SetWaterfallsData(entries);
}

// Builds an entry in two stages: the unit decides which assets become contents, then the platform
// decides which store the click leads to. An empty result means the item was rejected and the
// reason logged.
std::optional<WaterfallEntry> CrossPromoWaterfallSource::ConvertToWaterfallEntry(const QueueItem* item, AdUnit unit,
                                                                                 const std::string& campaignId,
                                                                                 const std::string& queueName) {
    if (!item) {
        Log::WarningFormat("{0} Malformed ad during processing. Queue returned missing element.", Preamble);
        return std::nullopt;
    }
    WaterfallEntry entry;
    entry.targetPlacement = queueName;
    entry.displayName = item->productName;
    // ProcessResponse passes the reply's waterfallId here, so all entries of one reply share it.
    entry.campaignId = campaignId;
    entry.adUnit = unit;
    entry.creativeId = item->creativeId;
    entry.creativeName = item->creativeName;
    const bool landscape = IsLandscape();
    if (item->assets.empty()) {
        Log::WarningFormat("{0} Malformed ad during processing id: {1}. The ad does not contain assets, therefore it "
                           "cannot be displayed and will be skipped.",
                           Preamble, item->productId);
        return std::nullopt;
    }
    std::vector<Content> contents;
    switch (unit) {
    case AdUnit::EmbeddedSquare:
        // Embedded squares have a video and no page; each matching video becomes a content of its
        // own.
        for (const QueueAsset* video : AssetsOfFormat(item->assets, EmbeddedVideoFormat))
            contents.emplace_back(nullptr, CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*video));
        break;
    case AdUnit::Banner: {
        // The node supplies the container page that shows the image, so without one a banner
        // cannot be built.
        if (!configNode) configNode = ReadConfigNode();
        if (!configNode) return std::nullopt;
        entry.creationId = configNode->bannerHtmlContainer;
        std::vector<const QueueAsset*> creatives = AssetsOfFormat(item->assets, HdBannerFormat);
        // SD images are used only when there is no HD one; the two sizes are not mixed in an
        // entry.
        if (creatives.empty()) creatives = AssetsOfFormat(item->assets, SdBannerFormat);
        for (const QueueAsset* creative : creatives)
            contents.emplace_back(ContainerAsset(configNode->bannerHtmlContainer),
                                  CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*creative));
        break;
    }
    case AdUnit::InteractiveIcon: {
        const std::string container = configNode ? configNode->bannerHtmlContainer : std::string();
        // Tries GIF, then big, then small, and stops at the first format with any files. Two GIFs
        // and one big icon give two contents, both GIFs.
        std::vector<const QueueAsset*> icons = AssetsOfFormat(item->assets, GifInteractiveIconsFormat);
        if (icons.empty()) icons = AssetsOfFormat(item->assets, BigInteractiveIconsFormat);
        if (icons.empty()) icons = AssetsOfFormat(item->assets, SmallInteractiveIconsFormat);
        for (const QueueAsset* icon : icons)
            contents.emplace_back(ContainerAsset(container), CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*icon));
        break;
    }
    case AdUnit::Interstitial:
        AddFullscreenContents(contents, item->assets, landscape, HtmlInterstitialFormatLandscape,
                              VideoInterstitialFormatLandscape, HtmlInterstitialFormat, VideoInterstitialFormat);
        break;
    case AdUnit::Rewarded:
        AddFullscreenContents(contents, item->assets, landscape, HtmlRewardedFormatLandscape,
                              VideoRewardedFormatLandscape, HtmlRewardedFormat, VideoRewardedFormat);
        break;
    // Adds nothing, so such an item is rejected by the empty check that follows.
    case AdUnit::MoreGames: break;
    }
    if (contents.empty()) {
        Log::WarningFormat("{0} The entry does not have video content! The entry will be skipped. ProductName: {1}. "
                           "ProductId: {2} ",
                           Preamble, item->productName, item->productId);
        return std::nullopt;
    }
    for (const Content& content : contents) {
        // One invalid content rejects the whole entry, including its valid contents.
        if (!content.IsValid()) {
            Log::WarningFormat("{0} The entry has malformed data. The entry will be skipped. ProductName: {1}. "
                               "ProductId: {2}",
                               Preamble, item->productName, item->productId);
            return std::nullopt;
        }
    }
    entry.contents = std::move(contents);
    const CrossPromoClickTarget& targets = item->clickTargets;
    if (targets.appStore) entry.appStoreProductPageId = targets.appStore->productPageId;
    if (targets.web) entry.webUrl = targets.web->url;
    // Creates both lists up front, so an item without analytics gets empty lists and not absent
    // ones.
    entry.impressionUrls.emplace();
    entry.clickUrls.emplace();
    if (item->analytics) {
        for (const CrossPromoAnalyticsItem& tracked : item->analytics->onImpression)
            entry.impressionUrls->push_back(tracked.uri);
        for (const CrossPromoAnalyticsItem& tracked : item->analytics->onClick)
            entry.clickUrls->push_back(tracked.uri);
    }

    const std::string platform = CrossPromoWaterfallSourceUtils::GetPlatformID();
    std::shared_ptr<CrossPromoAndroidTarget> store;
    std::string vendor;
    // A platform's own store is used only when the item has a target for it. On "samsung" without
    // a Samsung target the entry falls to Google Play, and without that it is rejected. An
    // "amazon" entry with its own target needs no Google Play one.
    if (platform == "amazon" && targets.amazonStore) {
        store = targets.amazonStore;
        vendor = CrossPromoWaterfallSourceUtils::AmazonAppStoreBundleId;
    } else if (platform == "samsung" && targets.samsungStore) {
        store = targets.samsungStore;
        vendor = CrossPromoWaterfallSourceUtils::SamsungGalaxyStoreBundleId;
    } else {
        if (!targets.googlePlay) {
            Log::ErrorFormat("{0} There is missing a click target. The entry will be skipped! ProductName: {1}. "
                             "ProductId: {2}",
                             Preamble, item->productName, item->productId);
            return std::nullopt;
        }
        // Using Google Play is expected on "android"; on other platforms it is a fallback and is
        // logged.
        if (platform != "android")
            Log::InfoFormat("{0} Source platform is {1}, but click targets for this platform were not included. "
                            "Defaulting to Google Play Store.",
                            Preamble, platform);
        store = targets.googlePlay;
        vendor = CrossPromoWaterfallSourceUtils::GooglePlayStoreBundleId;
    }
    // Each branch above has checked its target, so store is not null from here on.
    entry.storeUrl = store->url;
    entry.useDefaultPage = store->useDefaultPage;
    entry.bundleId = store->bundleId;
    // The bundle id also serves as the internal id, so two creatives for the same app have the
    // same one.
    entry.internalId = store->bundleId;
    entry.vendorBundleId = vendor;
    // A store target without a source tag gets DefaultUtm, so utmSource is filled from one or the
    // other.
    entry.utmSource = store->utmSource.empty() ? std::string(DefaultUtm) : store->utmSource;
    entry.ignoreWhitelist = store->ignoreWhitelist;
    entry.mediaType = "app";
    Log::InfoFormat("{0} converted waterfall entry {1}.", Preamble, EntryJson(entry));
    return entry;
}

} // namespace Vantrel::CrossPromo::WaterfallSource
