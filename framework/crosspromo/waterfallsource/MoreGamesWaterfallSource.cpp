#include "framework/crosspromo/waterfallsource/MoreGamesWaterfallSource.h"

#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceUtils.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"

#include <exception>
#include <utility>

namespace Vantrel::CrossPromo::WaterfallSource {

namespace {

std::optional<std::string>& StoredResponse() {
    static std::optional<std::string> text;
    return text;
}

std::string ErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

MoreGamesWaterfallSource::MoreGamesWaterfallSource()
    : adInfos(std::make_shared<OrderedMap<std::shared_ptr<IAdInfo>>>()) {}

MoreGamesWaterfallSource::~MoreGamesWaterfallSource() { *alive = false; }

const std::optional<std::string>& MoreGamesWaterfallSource::CachedWaterfallsResponse() { return StoredResponse(); }

void MoreGamesWaterfallSource::ForgetCachedResponse() { StoredResponse().reset(); }

void MoreGamesWaterfallSource::QueryForMoreGames(const std::string& appId, const std::optional<std::string>& idfa,
                                                 const std::optional<std::string>& idfv) {
    const std::shared_ptr<Config::Config> config = CoreSeam::Config();
    const auto node = config ? config->GetDeserializedPropertyTree<CrossPromoWaterfallSourceConfigNode>(
                                   CrossPromoWaterfallSourceConfigNode::ConfigKey)
                             : nullptr;
    const std::string region = Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName();
    CrossPromoWaterfallQuery query;
    query.productId = appId;
    query.idfa = idfa;
    query.idfv = idfv;
    query.userRegion = region;
    query.userCountry = region;
    query.osType = CrossPromoWaterfallSourceUtils::GetPlatformID();
    query.supportedClickTargets = CrossPromoWaterfallSourceUtils::GetSupportedClickTargets();
    query.adUnits = {"moreGames"};
    query.resolution = {Engine::Screen::width(), Engine::Screen::height()};
    query.deviceModel = Engine::Device::deviceModel();
    lastQuery = std::move(query);
    const std::string serverUrl =
        node ? node->MoreGamesServiceUrl() : std::string(CrossPromoWaterfallSourceConfigNode::ProductionServerUrl);
    Engine::Forget(FetchContent(serverUrl, CrossPromoWaterfallSourceConfigNode::MoreGamesApiRoute), LogPrefix);
}

void MoreGamesWaterfallSource::AttachController(IMoreGamesController* newController) {
    controller = newController;
    if (response && controller) controller->SetMoreGamesData(response->htmlUrl, *adInfos);
}

Engine::Awaitable<void> MoreGamesWaterfallSource::FetchContent(std::string serverUrl, std::string apiRoute) {
    const std::shared_ptr<bool> stillAlive = alive;
    std::exception_ptr failure;
    try {
        if (StoredResponse()) {
            OnContentFetched(*StoredResponse());
            co_return;
        }
        auto handler = std::make_shared<NetworkHandler>();
        const std::optional<std::string> text =
            co_await handler->SendJsonPostAsync(serverUrl, apiRoute, lastQuery, LogPrefix);
        if (!*stillAlive) co_return;
        if (!text) co_return; // the handler has logged why; the next query asks again
        OnContentFetched(*text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Log::ErrorFormat("{0} Exception occured while querying for ads (More Games). Exception: {1}.",
                         std::string(LogPrefix), ErrorMessage(failure));
}

void MoreGamesWaterfallSource::OnContentFetched(const std::string& content) {
    std::shared_ptr<MoreGamesResponse> parsed;
    try {
        parsed = Serialization::Json::Json::DeserializeFromString<MoreGamesResponse>(content);
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Error deserializing response. Error message: {1}.", std::string(LogPrefix),
                         std::string(error.what()));
        return;
    }
    if (!parsed) {
        Log::ErrorFormat("{0} Error on parsing response. Response is null.", std::string(LogPrefix));
        return;
    }
    // Only a text that parsed is kept: an unusable reply is asked for again by the next query.
    StoredResponse() = content;
    response = parsed;
    for (const auto& [bundleId, clickTarget] : response->clickTargets) {
        auto info = std::make_shared<DisplayedAdInfo>();
        info->clickTrackingUrls = std::make_shared<UrlList>();
        info->impressionTrackingUrls = std::make_shared<UrlList>();
        if (const auto tracked = response->analytics.find(bundleId); tracked != response->analytics.end()) {
            for (const CrossPromoAnalyticsItem& item : tracked->second.onClick)
                info->clickTrackingUrls->push_back(item.uri);
            for (const CrossPromoAnalyticsItem& item : tracked->second.onImpression)
                info->impressionTrackingUrls->push_back(item.uri);
        }
        std::string vendorBundleId;
        const std::shared_ptr<CrossPromoAndroidTarget> target =
            GetAndroidStoreTarget(bundleId, &clickTarget, vendorBundleId);
        if (!target) continue;
        info->vendorBundleId = vendorBundleId;
        info->bundleId = target->bundleId;
        info->useDefaultPage = target->useDefaultPage;
        info->storeUrl = target->url;
        info->utmSource = target->utmSource;
        // A reply processed again replaces the entries it gave before.
        if (std::shared_ptr<IAdInfo>* existing = adInfos->Find(bundleId))
            *existing = info;
        else
            adInfos->Add(bundleId, info);
    }
    if (controller) controller->SetMoreGamesData(response->htmlUrl, *adInfos);
}

std::shared_ptr<CrossPromoAndroidTarget>
MoreGamesWaterfallSource::GetAndroidStoreTarget(const std::string& bundleId, const CrossPromoClickTarget* clickTarget,
                                                std::string& vendorBundleId) const {
    vendorBundleId.clear();
    const std::string platform = CrossPromoWaterfallSourceUtils::GetPlatformID();
    const auto missing = [&] {
        Log::ErrorFormat("{0} There is missing a click target. The entry will be skipped!. ProductId: {1}",
                         std::string(LogPrefix), bundleId);
        return nullptr;
    };
    if (!clickTarget) return missing();
    if (platform == "amazon" && clickTarget->amazonStore) {
        vendorBundleId = CrossPromoWaterfallSourceUtils::AmazonAppStoreBundleId;
        return clickTarget->amazonStore;
    }
    if (platform == "samsung" && clickTarget->samsungStore) {
        vendorBundleId = CrossPromoWaterfallSourceUtils::SamsungGalaxyStoreBundleId;
        return clickTarget->samsungStore;
    }
    if (!clickTarget->googlePlay) return missing();
    if (platform != "android")
        Log::InfoFormat("{0} Source platform is {1}, but click targets for this platform were not included. "
                        "Defaulting to Google Play Store.",
                        std::string(LogPrefix), platform);
    vendorBundleId = CrossPromoWaterfallSourceUtils::GooglePlayStoreBundleId;
    return clickTarget->googlePlay;
}

} // namespace Vantrel::CrossPromo::WaterfallSource
