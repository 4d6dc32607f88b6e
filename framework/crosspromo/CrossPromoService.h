#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/TypeRegistry.h"
#include "framework/crosspromo/AdFilterArgs.h"
#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/IAdFilter.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/crosspromo/IWaterfallsSource.h"
#include "framework/kernel/collections/StablePriorityQueue.h"
#include "framework/kernel/services/ICoreService.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// The hub of cross-promotion: one unit controller per ad format, the campaign source named in the
// configuration, the installed-app filter, the click and impression targets found among the program's
// types, and the campaign-file download manager. Answers whether an ad is available and hands ads out
// per format and placement (the "offline" placement while there is no connection), and carries out
// clicks and impressions through its targets, highest priority first. Reached with
// Core::GetService<CrossPromoService>(). Main thread, except the queues it drives, which lock.
class CrossPromoService final : public virtual ICoreService {
public:
    static constexpr std::size_t AdUnitCount = 6;
    static constexpr const char* UnknownAdvertisingId = "00000000-0000-0000-0000-000000000000";

    // Makes the controller of one format, with the service it belongs to.
    using ControllerFactory = std::function<std::unique_ptr<IAdUnitController>(AdUnit, CrossPromoService&)>;
    // The concrete types implementing a contract, in discovery order.
    using TypeListing = std::function<std::vector<const Engine::TypeInfo*>(const Engine::TypeInfo& contract)>;

    // Controllers that give no ad until the formats' own controllers take their place.
    CrossPromoService();
    explicit CrossPromoService(const ControllerFactory& makeController);
    ~CrossPromoService() override;

    // True between a complete start and the next stop; a start that stopped early leaves it false.
    bool IsInitialized() const override { return _isInitialized; }
    void PrepareQueues();

    // The controller of the format; out-of-range error for a value outside 0 to 5.
    IAdUnitController* GetAdUnitController(AdUnit adUnit) const;
    // Null while no configuration is loaded; out-of-range error as above.
    const AdUnitConfiguration* GetAdUnitConfiguration(AdUnit adUnit) const;
    // The format of an ad class, by its full name; an argument error for any other type.
    static AdUnit ConvertTypeToAdUnit(const Engine::TypeInfo* type);

    bool IsAdAvailable(AdUnit adUnit) const;
    bool IsAdAvailable(AdUnit adUnit, const std::string& placement) const;
    template <class T> bool IsAdAvailable() const { return IsAdAvailable(ConvertTypeToAdUnit(Engine::TypeOf<T>())); }
    template <class T> bool IsAdAvailable(const std::string& placement) const {
        return !placement.empty() && IsAdAvailable(ConvertTypeToAdUnit(Engine::TypeOf<T>()), placement);
    }
    std::shared_ptr<IAd> GetAd(AdUnit adUnit);
    std::shared_ptr<IAd> GetAd(AdUnit adUnit, const std::string& placement);
    template <class T> std::shared_ptr<T> GetAd() {
        return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit(Engine::TypeOf<T>())));
    }
    template <class T> std::shared_ptr<T> GetAd(const std::string& placement) {
        return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit(Engine::TypeOf<T>()), placement));
    }
    // `count` entries, each a further ad of the default placement (null when there was none).
    template <class T> std::vector<std::shared_ptr<T>> GetAdsInBulk(int count) {
        const AdUnit unit = ConvertTypeToAdUnit(Engine::TypeOf<T>());
        std::vector<std::shared_ptr<T>> ads;
        for (int i = 0; i < count; ++i)
            ads.push_back(std::dynamic_pointer_cast<T>(GetAd(unit)));
        return ads;
    }
    bool IsFullscreenAdCurrentlyDisplayed() const;

    // An ad may be shown only while its promoted app is not installed (always without a filter).
    bool CanShowAd(const AdFilterArgs& args) const;
    bool CanShowAd(const AdData& adData) const;

    // Asks the advertising-id service for the identifier and keeps a usable one; gives the kept one.
    Engine::Awaitable<std::string> GetAdvertisingId();
    static bool IsAppOffline();
    // "offline" while the network handler is offline or the device reports no reachability, else the
    // placement given.
    static std::string ResolvePlacement(const std::string& placement);

    const std::string& CachedAdvertisingId() const;
    IWaterfallsSource* WaterfallsSource() const { return _waterfallsSource.get(); }
    IAdFilter* AdFilter() const { return _adFilter.get(); }
    CrossPromo::AssetsDownloadManager& AssetsDownloadManager() { return *_assetsDownloadManager; }
    // What the controllers' queues reach of this service.
    std::shared_ptr<const AdQueueServices> QueueServices() const { return _queueServices; }
    const CrossPromoConfigNode* ConfigNode() const { return configNode.get(); }
    bool AreQueuesPrepared() const { return areQueuesPrepared; }
    // In the order clicks try them.
    std::vector<std::shared_ptr<IClickTarget>> ClickTargets() const { return clickTargets.ToVector(); }
    const std::vector<std::shared_ptr<IImpressionTarget>>& ImpressionTargets() const { return impressionTargets; }

    Engine::Awaitable<bool> ExecuteClickAsync(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo);
    // A click reported by a web creative, with the promoted app and the creative's own addresses.
    Engine::Awaitable<bool> ExecuteClickAsync(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                              std::vector<std::string> eventEndpoints);
    // Fire and forget.
    void ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> info, bool doAdvanceQueue);
    void ExecuteImpression(std::shared_ptr<IAdInfo> info, std::vector<std::string> impressionEndpoints,
                           bool processUrls = true);

    // Null restores the registry's listing of derived types.
    static void SetTypeListing(TypeListing listing);

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    using ClickTargetQueue = StablePriorityQueue<std::shared_ptr<IClickTarget>>;

    static std::vector<const Engine::TypeInfo*> ListTypes(const Engine::TypeInfo& contract);
    static void CheckAdUnit(AdUnit adUnit);
    IAdUnitController& Controller(AdUnit adUnit) const;
    void InitializeControllers();
    void DeinitializeControllers();

    std::shared_ptr<CrossPromoConfigNode> configNode;
    std::unique_ptr<IAdUnitController> embeddedSquareController;
    std::unique_ptr<IAdUnitController> interstitialController;
    std::unique_ptr<IAdUnitController> bannerController;
    std::unique_ptr<IAdUnitController> rewardedController;
    std::unique_ptr<IAdUnitController> moreGamesController;
    std::unique_ptr<IAdUnitController> interactiveIconsController;
    std::unique_ptr<IWaterfallsSource> _waterfallsSource;
    std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets;
    ClickTargetQueue clickTargets;
    bool areQueuesPrepared = false;
    bool _isInitialized = false;
    std::unique_ptr<IAdFilter> _adFilter;
    std::unique_ptr<CrossPromo::AssetsDownloadManager> _assetsDownloadManager;
    std::shared_ptr<AdQueueServices> _queueServices;
};

} // namespace Vantrel::CrossPromo
