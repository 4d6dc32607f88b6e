#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/consent/ConsentType.h"
#include "framework/crosspromo/IWaterfallsSource.h"
#include "framework/crosspromo/WaterfallEntry.h"
#include "framework/crosspromo/waterfallsource/CampaignServerRecords.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/crosspromo/waterfallsource/MoreGamesWaterfallSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vantrel::Privacy {
class IConsentService;
}

namespace Vantrel::CrossPromo::WaterfallSource {

// The client of the campaign server: once the player has decided on the advertising identifier it asks
// for the campaign queues of the enabled formats, turns every campaign into a waterfall entry and hands
// each format's entries to its controller. Replies stay in memory for the process and, for queues
// prepared with caching, on disk, so that a start without a connection shows the last campaigns. Main
// thread only.
class CrossPromoWaterfallSource final : public IWaterfallsSource, public IMoreGamesWaterfallSource {
public:
    static constexpr const char* LogPreamble = "[CPWaterfallSource]";
    static constexpr const char* DefaultUtm = "orvik_crosspromo";
    static constexpr const char* ZeroIdfa = "00000000-0000-0000-0000-000000000000";

    static constexpr const char* EmbeddedVideoFormat = "hdEmbeddedFormat";
    static constexpr const char* VideoRewardedFormat = "videoRewardedFormat";
    static constexpr const char* HtmlRewardedFormat = "htmlRewardedFormat";
    static constexpr const char* VideoRewardedFormatLandscape = "videoRewardedFormatLandscape";
    static constexpr const char* HtmlRewardedFormatLandscape = "htmlRewardedFormatLandscape";
    static constexpr const char* VideoInterstitialFormat = "videoInterstitialFormat";
    static constexpr const char* HtmlInterstitialFormat = "htmlInterstitialFormat";
    static constexpr const char* HtmlInterstitialFormatLandscape = "htmlInterstitialFormatLandscape";
    static constexpr const char* VideoInterstitialFormatLandscape = "videoInterstitialFormatLandscape";
    static constexpr const char* HdBannerFormat = "hdBannerFormat";
    static constexpr const char* SdBannerFormat = "sdBannerFormat";
    static constexpr const char* SmallInteractiveIconsFormat = "smallInteractiveIconsFormat";
    static constexpr const char* BigInteractiveIconsFormat = "bigInteractiveIconsFormat";
    static constexpr const char* GifInteractiveIconsFormat = "gifInteractiveIconFormat";

    CrossPromoWaterfallSource();
    ~CrossPromoWaterfallSource() override;
    CrossPromoWaterfallSource(const CrossPromoWaterfallSource&) = delete;
    CrossPromoWaterfallSource& operator=(const CrossPromoWaterfallSource&) = delete;

    bool IsInitialized() const override { return isInitialized; }
    void Initialize(AdControllerLookup getAdController) override;
    void PrepareQueueByName(const std::string& queueName, bool cache) override;
    void Deinitialize() override;
    Engine::Awaitable<std::shared_ptr<IAdSignature>>
    GetSkAdNetworkSignatureAsync(const std::string& promotedAppId, AdUnit adUnit, std::uint16_t fidelityType) override;
    void AttachMoreGamesController(IMoreGamesController* controller) override;

    // The query of a queue, or none when no format is asked for.
    std::optional<CrossPromoWaterfallQuery> GetQuery(const std::string& queueName) const;
    // One campaign as the controllers take it, or none when it cannot be shown.
    std::optional<WaterfallEntry> ConvertToWaterfallEntry(const QueueItem* item, AdUnit unit,
                                                          const std::string& campaignId,
                                                          const std::string& queueName);

    MoreGamesWaterfallSource* MoreGames() const { return moreGamesWaterfallSource.get(); }
    const std::string& AppId() const { return appId; }
    // The disk file of a queue: "cross-promo-<name>-cached-response.json".
    static std::string CacheFileName(const std::string& queueName);
    // Only such names are cached: 1 to 64 letters, digits, '_' or '-'.
    static bool IsCacheableQueueName(const std::string& queueName);
    // The raw replies the process keeps; tests forget them between cases.
    static void ForgetCachedResponses();

private:
    void ProcessConsentStatus(Privacy::ConsentStatus status);
    void OnConsentChanged(Privacy::ConsentType type);
    Privacy::ConsentStatus CurrentAdvertisingConsent() const;
    Engine::Awaitable<void> FetchIdfaThenQuery();
    void QueryServiceForAds();
    Engine::Awaitable<void> QueryForAdUnitsQueue(std::optional<CrossPromoWaterfallQuery> payload, bool cache);
    void ProcessQueueResponse(const std::string& queueName, const std::string& text);
    void ProcessResponse(const CrossPromoQueue& queue, AdUnit unit, const std::string& campaignId,
                         const std::string& queueName);
    static bool WriteCacheFile(const std::string& fileName, const std::string& text);

    AdControllerLookup getAdController;
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> configNode;
    std::string idfa = ZeroIdfa;
    std::optional<std::string> idfv;
    std::string appId;
    Privacy::ConsentStatus lastConsentStatus = Privacy::ConsentStatus::Unknown;
    bool isFirstConsentCallback = true;
    std::unique_ptr<MoreGamesWaterfallSource> moreGamesWaterfallSource;
    std::map<std::string, std::shared_ptr<CrossPromoWaterfallResponse>> lastResponses;
    bool isInitialized = false;

    Privacy::IConsentService* consentService = nullptr;
    Engine::Event<Privacy::ConsentType>::Handler consentHandler;
    // Tells requests still running that the source is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Vantrel::CrossPromo::WaterfallSource
