#pragma once

#include "engine/core/Awaitable.h"
#include "framework/crosspromo/IAdInfo.h"
#include "framework/crosspromo/waterfallsource/CampaignServerRecords.h"
#include "framework/kernel/collections/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>

namespace Vantrel::CrossPromo {
class IMoreGamesController;
}

namespace Vantrel::CrossPromo::WaterfallSource {

// Fetches the more-games page and its promoted apps from the campaign server, once per process: a reply
// text once received is reused by every later query. Main thread only.
class MoreGamesWaterfallSource {
public:
    static constexpr const char* LogPrefix = "[MoreGames Waterfall Source] ";

    MoreGamesWaterfallSource();
    ~MoreGamesWaterfallSource();
    MoreGamesWaterfallSource(const MoreGamesWaterfallSource&) = delete;
    MoreGamesWaterfallSource& operator=(const MoreGamesWaterfallSource&) = delete;

    void QueryForMoreGames(const std::string& appId, const std::optional<std::string>& idfa,
                           const std::optional<std::string>& idfv);
    // A present controller gets the data at once when a reply has been parsed already.
    void AttachController(IMoreGamesController* newController);

    const CrossPromoWaterfallQuery& LastQuery() const { return lastQuery; }
    const OrderedMap<std::shared_ptr<IAdInfo>>& AdInfos() const { return *adInfos; }
    // The reply text the process keeps; tests forget it between cases.
    static const std::optional<std::string>& CachedWaterfallsResponse();
    static void ForgetCachedResponse();

private:
    Engine::Awaitable<void> FetchContent(std::string serverUrl, std::string apiRoute);
    void OnContentFetched(const std::string& content);
    std::shared_ptr<CrossPromoAndroidTarget> GetAndroidStoreTarget(const std::string& bundleId,
                                                                   const CrossPromoClickTarget* clickTarget,
                                                                   std::string& vendorBundleId) const;

    IMoreGamesController* controller = nullptr;
    std::shared_ptr<MoreGamesResponse> response;
    std::shared_ptr<OrderedMap<std::shared_ptr<IAdInfo>>> adInfos;
    CrossPromoWaterfallQuery lastQuery;
    // Tells a fetch still running that the source is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Vantrel::CrossPromo::WaterfallSource
