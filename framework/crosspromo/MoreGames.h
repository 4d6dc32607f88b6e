#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/kernel/collections/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

class CrossPromoService;
class IClickTarget;

// The ad object of the more-games page: light and single use; the page itself carries the campaigns.
class MoreGames final : public IAd {
public:
    explicit MoreGames(std::string uid);

    Engine::Event<>& Shown() override { return _shown; }
    Engine::Event<>& Hidden() override { return _hidden; }
    Engine::Event<>& ShowFailed() override { return _showFailed; }
    Engine::Event<>& Clicked() override { return _clicked; }
    // Empty (with a warning): the page reports its own apps.
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
    // Opens the page through the registered controller. A destroyed ad refuses with an
    // InvalidOperationException handed to the exceptions policy.
    void Show() override;
    void Click() override { _clicked.Invoke(); }
    // The page reports its own impressions and closes itself.
    void Hide() override {}
    void Impress() override {}
    void Destroy() override { isDestroyed = true; }
    // Only warns: the page's tracking takes no parameters.
    void AddTrackingParam(const std::string& key, const std::string& value) override;

    void InvokeShown();
    void InvokeHidden();
    void InvokeShowFailed();
    void InvokeClick() { _clicked.Invoke(); }

    const std::string uid;
    bool isDestroyed = false;

private:
    Engine::Event<> _shown;
    Engine::Event<> _hidden;
    Engine::Event<> _showFailed;
    Engine::Event<> _clicked;
};

// The more-games unit: downloads the page named by the more-games campaign source, opens it full screen
// in the Java web view "com.orvik.crosspromotion.WebViewMoreGames" with the list of promoted apps that
// are installed already, and turns the page's events into the ad's events, store hand-offs and
// impression reports (once per app). Page events reach it on the main thread through the listener.
class MoreGamesController final : public IAdUnitController, public IMoreGamesController, public IFullscreenAdController {
public:
    static constexpr const char* LogPreamble = "[MoreGamesController] ";
    static constexpr const char* WhitelistKey = "$whitelist_0$";
    static constexpr const char* JavaClassName = "com.orvik.crosspromotion.WebViewMoreGames";

    MoreGamesController();
    ~MoreGamesController() override;
    MoreGamesController(const MoreGamesController&) = delete;
    MoreGamesController& operator=(const MoreGamesController&) = delete;

    bool IsAvailable() const override { return !hostHtmlLocalPath.empty(); }
    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string&) const override { return IsAvailable(); }
    void AdvanceQueue(const std::string&) override {}
    void SetMoreGamesData(const std::string& contentUrl, const OrderedMap<std::shared_ptr<IAdInfo>>& adInfos) override;
    void SetClickTarget(std::shared_ptr<IClickTarget> target) override { clickTarget = std::move(target); }
    bool IsCurrentlyDisplayingFullscreenAd() const override { return isCurrentlyDisplayingFullscreenAd; }

    // The Java listener's callback.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

    const std::string& HostHtmlLocalPath() const { return hostHtmlLocalPath; }
    const std::shared_ptr<IClickTarget>& ClickTarget() const { return clickTarget; }
    bool IsDisplaying() const { return isDisplaying; }
    const OrderedMap<std::shared_ptr<IAdInfo>>& AdInfos() const { return adInfos; }
    // The installed promoted apps, joined with ", ".
    std::string CheckLocalFilter() const;

private:
    friend class MoreGames;
    static MoreGamesController*& controller();

    // The service taken at Initialize, else the one running now (a service starting its controllers is
    // registered only once they have started).
    CrossPromoService* Service() const;
    void ShowMoreGames();
    void OnShown(bool success);
    void OnHidden();
    void OnClick(const std::string& data);
    void OnImpression(const std::string& data);
    static Engine::Awaitable<void> HandleClick(MoreGamesController* self, std::weak_ptr<int> life, std::string productId);

    bool isCurrentlyDisplayingFullscreenAd = false;
    std::string hostHtmlLocalPath;
    OrderedMap<std::shared_ptr<IAdInfo>> adInfos;
    std::shared_ptr<IClickTarget> clickTarget;
    std::shared_ptr<MoreGames> currentAd;
    bool isDisplaying = false;
    CrossPromoService* service = nullptr;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

} // namespace Vantrel::CrossPromo
