#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/attribution/IAttributionService.h"

#include <optional>
#include <string>

namespace Vantrel {
namespace Advertisements {
class IAdvertisementsService;
class IInterstitialController;
class IRewardedController;
class IBannerController;
} // namespace Advertisements
namespace Privacy {
class IConsentService;
}
} // namespace Vantrel

namespace Orvik::HyperCasual {

// The game's way into the ads stack: a static facade over the ads service's controllers with a
// no-ads switch, consent and advertising-identifier prompts, attribution data and static events
// without arguments that report ad outcomes. Its component lives on the persistent object "PLEXO".
// It does not run the framework: it binds to the controllers at every framework start and lets go
// of them at every shutdown. Main thread only.
class PLEXO final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "PLEXO";
    static constexpr const char* ConfigExceptionMessage =
        "Configuration from PLEXO is no longer supported. Use Core.Config instead.";
    // The stored preference of the permanent no-ads switch: 1 disables ads.
    static constexpr const char* NoAdsKey = "PLEXO_NO_ADS";
    static constexpr const char* Advertisements = "Please use Advertisements";

    // Rewarded ads.
    static inline Engine::Event<> VideoSuccessEvent;
    static inline Engine::Event<> VideoFailEvent;
    static inline Engine::Event<> VideoCancelEvent;
    static inline Engine::Event<> VideoDisplayEvent;
    static inline Engine::Event<> VideoClickEvent;
    // Interstitial ads.
    static inline Engine::Event<> InterstitialCloseEvent;
    static inline Engine::Event<> InterstitialDisplayEvent;
    static inline Engine::Event<> InterstitialClickEvent;
    static inline Engine::Event<> InterstitialFailEvent;
    // Raised when the facade starts, before its object exists.
    static inline Engine::Event<> InitializationStartEvent;
    // A banner showed, or failed to show.
    static inline Engine::Event<> BannerDisplayEvent;
    // Offered for subscription; nothing raises it.
    static inline Engine::Event<const Vantrel::Attribution::ConversionMap&> ReceivedConversionData;
    // The application came back from the background.
    static inline Engine::Event<> BackFromBackgroundEvent;
    // The social SDK has started.
    static inline Engine::Event<> FbInitComplete;

    // Once, and only while the game runs (a world exists): raises InitializationStartEvent, creates the
    // persistent facade object, reads the stored no-ads switch and follows the framework's starts and
    // shutdowns; nothing when it already runs.
    static void StartPLEXO();
    // The running facade, started first when there is none; null while the game does not run.
    static PLEXO* Instance();
    // The framework has started.
    static bool InitializationComplete();

    // The ads service and its controllers, each kept once found; a missing one is looked for again.
    static Vantrel::Advertisements::IAdvertisementsService* AdService();
    static Vantrel::Advertisements::IInterstitialController* InterstitialController();
    static Vantrel::Advertisements::IRewardedController* RewardedController();
    static Vantrel::Advertisements::IBannerController* BannerController();
    Vantrel::Privacy::IConsentService* consentService() const;

    // Nothing while ads are disabled or without the controller.
    static void ShowInterstitial(const std::string& placement);
    static void ShowRewarded(const std::string& placement);
    // Ready now; else asks the controller to prepare and answers its readiness right after. Ignores
    // the no-ads switch; false without the controller.
    static bool IsInterstitialReady(const std::string& placement);
    static bool IsRewardedReady(const std::string& placement, bool withCP);
    static void StartCachingInterstitial();
    static void ShowBanner();
    static void ShowBanner(const std::string& placement);
    static void HideBanner();
    // Disables ads for this run; with `pernament` also for the following runs.
    static void DisableAds(bool pernament);
    // Ads are disabled for this run.
    static bool NoAds();

    static void SetCustomUserId(const std::string& customUserId);
    // True without attribution, else once conversion data arrived or failed.
    static bool HasConversionData();
    static std::optional<Vantrel::Attribution::ConversionMap> ConversionData();
    // Asks the player for every consent; ends once the view has answered.
    static Engine::Awaitable<void> ShowConsent();
    // Asks for the advertising-identifier consent unless it is known to be denied; errors are logged.
    void ShowIdfaPopupInReview();
    // Opens the device's Wi-Fi settings (Android only).
    static void ShowWifiSettings();
    // The tester overlay's frame-rate counter, when there is an overlay; the position is not used.
    static void ShowFPSCounter(float x, float y);
    static void HideFPSCounter();
    // The two-letter code of the device's region ("US").
    static std::string GetDeviceRegion();
    static void SetReviewMode(bool reviewMode);

    // Not supported: each throws NotImplementedException.
    [[noreturn]] static void TrackNoRewardedVideo(const std::string& placement);
    [[noreturn]] static std::string GetAppId();
    [[noreturn]] static std::string GetParameter(const std::string& key);
    [[noreturn]] static std::string GetLocalParameter(const std::string& key);
    [[noreturn]] static bool IsRewardedShowed();
    [[noreturn]] static void ShowMoreGames();

    // The framework-start step: crash-reporting keys of the modules, the controllers' events bound,
    // the social SDK followed. The framework-shutdown step lets go of the controllers and services.
    static void OnCoreInitialization();
    static void OnCoreDeinitialization();

protected:
    void OnApplicationPause(bool paused) override;
    // The facade's object ends with its world: what it bound is let go.
    void OnDestroy() override;
};

} // namespace Orvik::HyperCasual
