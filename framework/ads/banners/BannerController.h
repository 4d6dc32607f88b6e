#pragma once

#include "framework/ads/AdUnitController.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/ads/events/AdEvents.h"

#include <optional>
#include <string>

namespace Vantrel::Advertisements::Banners {

// The banner unit. A shown banner stays on screen: a show cycle picks a provider, shows its banner and
// hides the others', then repeats every `refreshTime` milliseconds until the banner is hidden. It steps
// aside while a full-screen ad is on screen and comes back afterwards, can hide the banner while the
// application has no focus, and stops its cycle when the application quits or the framework stops.
//
// The cycle, its display step and the listeners the controller leaves with providers and events hold
// the controller's lifetime token: once the controller is destroyed they end without touching it.
class BannerController final : public AdUnitController<IBannerAdResult>,
                               public IBannerController,
                               public Events::IAdEventHandler<Events::FullscreenAdShownEvent>,
                               public Events::IAdEventHandler<Events::FullscreenAdHiddenEvent> {
public:
    using AdUnitController<IBannerAdResult>::Prepare;
    using AdUnitController<IBannerAdResult>::Show;

    static constexpr const char* LogPreamble = "[Advertisements:BannerController]";

    BannerController();
    ~BannerController() override;
    BannerController(const BannerController&) = delete;
    BannerController& operator=(const BannerController&) = delete;

    // Only takes the placement: the banner prepares within its show cycle.
    void Prepare(const std::string& placement) override;
    // Hides every banner and stops the show cycle.
    void Hide() override;
    // Destroys every banner and stops the show cycle.
    void Destroy() override;
    // A full-screen ad is about to appear: the banner hides.
    void OnAdEvent(const Events::FullscreenAdShownEvent& adEvent) override;
    // The full-screen ad has ended: the banner comes back when the game wanted it.
    void OnAdEvent(const Events::FullscreenAdHiddenEvent& adEvent) override;

    // Milliseconds between two display steps of the show cycle.
    int RefreshTime() const { return refreshTime; }

protected:
    std::shared_ptr<IBannerAdResult> GetDefaultResult() override;
    // Ends one display step; the banner stays on screen.
    void HandleFinish(std::shared_ptr<IBannerAdResult> result) override;
    // Starts a new show cycle.
    void ShowInternal(const std::string& placement) override;

private:
    void OnCoreInitialized();
    // Stops the show cycle and leaves the engine host's quit and focus events.
    void CancelAndUnsubscribe();
    void OnApplicationFocus(bool isFocused);
    void StartShowBannerTask(std::string placement, Engine::CancellationToken token);
    Engine::Awaitable<void> SwapTimer(std::string placement, Engine::CancellationToken token);
    // One display step.
    Engine::Awaitable<void> ShowBannerAsync(std::string placement, Engine::CancellationToken token);
    // Passes WillShow, Showing, ShowFailed and Clicked of the provider on display to the controller.
    void ForwardState(AdState state);
    void HideExcluding(const IAdUnitProvider<IBannerAdResult>* toExclude);
    void CancelCycle();

    int refreshTime = 25000;
    // The game wants the banner on screen.
    bool wasBannerShown = false;
    bool destroyBannersOnFocusLost = false;
    // A full-screen ad is on screen.
    bool isFullscrenAdShown = false;
    // Belongs to the running show cycle; cancelling it ends the cycle.
    std::optional<Engine::CancellationSource> cts;
    // Subscribed to the framework's start and stop (false in a program without Core).
    bool _linkedToCore = false;

    // Made once, so that each leaves its event by value; each does nothing once the controller is gone.
    Engine::Delegate<void()> _onCoreInitialized;
    Engine::Delegate<void()> _cancelAndUnsubscribe;
    Engine::Delegate<void(bool)> _onApplicationFocus;
    AdStateCallback::Handler _forwardingListener;
};

} // namespace Vantrel::Advertisements::Banners
