/*
 * Offers a static facade through which game code reaches ads, consent, attribution and a few
 * device functions of the framework. StartPLEXO creates one component and follows the framework's
 * start and stop; on start, Bind connects the ad controllers' events to the facade's static
 * events, and on stop or destruction Unbind disconnects them. Services and controllers are looked
 * up on first use and kept in file-level pointers until Unbind clears them. The show calls check
 * the no-ads switch first and do nothing when a controller is missing.
 */
#include "framework/ads/plexo/PLEXO.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaValue.h"
#include "engine/io/PreferenceStore.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/plexo/HCCoreModules.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/analytics/crashlytics/IFirebaseCrashlyticsService.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/NotImplementedException.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/ITesterGUIService.h"

#include <memory>
#include <stdexcept>

namespace Orvik::HyperCasual {

ENGINE_REFLECT_BASES(PLEXO, "Orvik.HyperCasual.PLEXO", BASES(Engine::Component));

namespace Ads = ::Vantrel::Advertisements;
using ::Vantrel::CoreSeam;
using ::Vantrel::Log;

namespace {

// Tests false once the object is gone (with its world), so the next run starts afresh.
Engine::Ref<PLEXO> s_instance;
// A start already under way: a handler of the start event that starts again is ignored.
bool s_starting = false;
// The switch in force for this run. It can be true while the store still holds 0, after
// DisableAds(false).
bool s_noAds = false;
// Not cleared when the facade goes, so the framework's events are subscribed once per process
// however often the facade starts.
bool s_followingCore = false;
// This pointer and the three below are not owned. They are filled by the facade's getters and must
// not be used once the ads service has stopped.
Ads::IAdvertisementsService* s_adService = nullptr;
Ads::IInterstitialController* s_interstitialController = nullptr;
Ads::IRewardedController* s_rewardedController = nullptr;
Ads::IBannerController* s_bannerController = nullptr;
// The social service whose start the facade waits for.
Vantrel::Facebook::IFacebookService* s_facebook = nullptr;

template <class T> using FinishedHandler = typename Engine::Event<std::shared_ptr<T>>::Handler;

// The controllers' handlers, made once: the same objects bind and unbind.
struct Handlers {
    // Only a successful show raises the close event. A missing or failed result is just logged
    // here, and the fail event comes from the controller's ShowFailed instead.
    FinishedHandler<Ads::IInterstitialAdResult> interstitialFinished{[](std::shared_ptr<Ads::IInterstitialAdResult> result) {
        if (result && result->WasSuccess()) {
            PLEXO::InterstitialCloseEvent.Invoke();
            return;
        }
        Log::Info("Not invoking events on finish as the ad failed");
    }};
    Engine::Event<>::Handler interstitialShowing{[] { PLEXO::InterstitialDisplayEvent.Invoke(); }};
    Engine::Event<>::Handler interstitialClicked{[] { PLEXO::InterstitialClickEvent.Invoke(); }};
    Engine::Event<>::Handler interstitialShowFailed{[] { PLEXO::InterstitialFailEvent.Invoke(); }};
    // The facade has no event for readiness, so this does nothing. It is bound and unbound like
    // the rest.
    Engine::Event<>::Handler rewardedReady{[] {}};
    Engine::Event<>::Handler rewardedClicked{[] { PLEXO::VideoClickEvent.Invoke(); }};
    // Three outcomes: a missing or failed result raises VideoFailEvent, a successful one with a
    // reward VideoSuccessEvent, and a successful one without a reward VideoCancelEvent. A player
    // who closes the video early, with WasSuccess true and WasRewarded false, therefore counts as
    // a cancel.
    FinishedHandler<Ads::IRewardedAdResult> rewardedFinished{[](std::shared_ptr<Ads::IRewardedAdResult> result) {
        if (!result || !result->WasSuccess())
            PLEXO::VideoFailEvent.Invoke();
        else if (result->WasRewarded())
            PLEXO::VideoSuccessEvent.Invoke();
        else
            PLEXO::VideoCancelEvent.Invoke();
    }};
    Engine::Event<>::Handler rewardedShowing{[] { PLEXO::VideoDisplayEvent.Invoke(); }};
    // A banner that fails to show is reported as displayed too.
    Engine::Event<>::Handler bannerShowing{[] { PLEXO::BannerDisplayEvent.Invoke(); }};
    Engine::Event<>::Handler bannerShowFailed{[] { PLEXO::BannerDisplayEvent.Invoke(); }};
    Engine::Event<>::Handler onCoreInitialization{&PLEXO::OnCoreInitialization};
    Engine::Event<>::Handler onCoreDeinitialization{&PLEXO::OnCoreDeinitialization};
    Engine::Event<>::Handler onFbInitComplete{[] {
        // Fires once: the handler unsubscribes itself and clears the pointer before listeners run,
        // so a listener finds no wait pending.
        if (s_facebook) s_facebook->SdkInitialized().Remove(Get().onFbInitComplete);
        s_facebook = nullptr;
        PLEXO::FbInitComplete.Invoke();
    }};

    static Handlers& Get() {
        // Built on first use. The handler above calls Get only when it runs, by which time the
        // object is complete; a call during construction would enter this initialisation again.
        static Handlers handlers;
        return handlers;
    }
};

// Lets go of the controllers and services without reaching them.
void Forget() {
    s_facebook = nullptr;
    s_rewardedController = nullptr;
    s_bannerController = nullptr;
    s_interstitialController = nullptr;
    s_adService = nullptr;
}

// Goes through the getters, which look up what is not cached yet. Each controller is handled by
// itself, so a missing one costs only its own events and a warning.
void Bind() {
    Handlers& h = Handlers::Get();
    if (auto* interstitial = PLEXO::InterstitialController()) {
        interstitial->Finished().Add(h.interstitialFinished);
        interstitial->Showing().Add(h.interstitialShowing);
        interstitial->Clicked().Add(h.interstitialClicked);
        interstitial->ShowFailed().Add(h.interstitialShowFailed);
    } else {
        Log::Warning("PLEXO :: OnCoreInitialization: there is no interstitial controller, its events are not bound");
    }
    if (auto* rewarded = PLEXO::RewardedController()) {
        rewarded->Ready().Add(h.rewardedReady);
        rewarded->Clicked().Add(h.rewardedClicked);
        rewarded->Finished().Add(h.rewardedFinished);
        rewarded->Showing().Add(h.rewardedShowing);
    } else {
        Log::Warning("PLEXO :: OnCoreInitialization: there is no rewarded controller, its events are not bound");
    }
    if (auto* banner = PLEXO::BannerController()) {
        banner->Showing().Add(h.bannerShowing);
        banner->ShowFailed().Add(h.bannerShowFailed);
    } else {
        Log::Warning("PLEXO :: OnCoreInitialization: there is no banner controller, its events are not bound");
    }
}

// Works on the cached pointers alone. Calling the getters here could fetch services again while
// the framework is stopping.
void Unbind() {
    Handlers& h = Handlers::Get();
    // The ads service drops its controllers when it stops (also at the application's quit, before the
    // world ends): handlers are removed only from controllers of a service still running.
    if (s_adService && !s_adService->IsInitialized()) {
        s_rewardedController = nullptr;
        s_bannerController = nullptr;
        s_interstitialController = nullptr;
    }
    if (auto* interstitial = s_interstitialController) {
        interstitial->Finished().Remove(h.interstitialFinished);
        interstitial->Showing().Remove(h.interstitialShowing);
        interstitial->Clicked().Remove(h.interstitialClicked);
        interstitial->ShowFailed().Remove(h.interstitialShowFailed);
    }
    if (auto* rewarded = s_rewardedController) {
        rewarded->Ready().Remove(h.rewardedReady);
        rewarded->Clicked().Remove(h.rewardedClicked);
        rewarded->Finished().Remove(h.rewardedFinished);
        rewarded->Showing().Remove(h.rewardedShowing);
    }
    if (auto* banner = s_bannerController) {
        banner->Showing().Remove(h.bannerShowing);
        banner->ShowFailed().Remove(h.bannerShowFailed);
    }
    // Set only while the wait for the social service's start is pending.
    if (s_facebook) s_facebook->SdkInitialized().Remove(h.onFbInitComplete);
    // Must come last, since the removals above need the pointers. The next Bind then looks
    // everything up afresh.
    Forget();
}

// The framework is reached only where the program links the facade to it (tests may not).
bool FrameworkInitialized() {
    // The link test comes first, so that an unlinked program does not reach Core at all.
    return CoreSeam::IsLinkedToCore() && Vantrel::Core::IsInitialized();
}

// Asks for the advertising identifier unless the cached answer is already a refusal. Any other
// status, Unknown included, leads to the ask.
Engine::Awaitable<void> AskForAdvertisingIdentifier() {
    auto* advertisingId = CoreSeam::GetService<Vantrel::AdvertisingId::IAdvertisingIdService>();
    if (!advertisingId || advertisingId->GetCachedConsentStatus() == Vantrel::Privacy::ConsentStatus::Denied) co_return;
    bool failed = false;
    try {
        auto* consent = CoreSeam::GetService<Vantrel::Privacy::IConsentService>();
        // Thrown into the handler below, so a missing service and a failed ask end in the same log
        // line.
        if (!consent) throw std::runtime_error("no consent service");
        co_await consent->AskForConsentAsync(Vantrel::Privacy::ConsentType::AdvertisingIdentifier);
    } catch (...) {
        failed = true;
    }
    if (failed) Engine::Debug::LogError("Error while showing popup");
}

} // namespace

void PLEXO::StartPLEXO() {
    // Does nothing when a facade exists, when a start is in progress or when there is no world to
    // hold the object. Instance() returns null in the last two cases.
    if (s_instance || s_starting || !Engine::World::HasCurrent()) return;
    s_starting = true;
    // Clears the flag on every way out, also when a listener throws. Without that, later starts
    // would be ignored.
    struct Done {
        ~Done() { s_starting = false; }
    } done;
    // Raised before the object exists: a listener that calls Instance() gets null, because
    // s_starting stops the nested start.
    InitializationStartEvent.Invoke();
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    s_instance = object->AddComponent<PLEXO>();
    // A new run: only the stored switch carries over from an earlier one.
    s_noAds = Engine::PreferenceStore::Default().GetInt(NoAdsKey, 0) == 1;
    // Covers a framework that was up before the facade and whose start event has already passed.
    // This needs s_instance to be set, as OnCoreInitialization returns without it.
    if (FrameworkInitialized()) OnCoreInitialization();
    if (!s_followingCore && CoreSeam::IsLinkedToCore()) {
        s_followingCore = true;
        Vantrel::Core::InitializationSucceeded().Add(Handlers::Get().onCoreInitialization);
        Vantrel::Core::WillDeinitialize().Add(Handlers::Get().onCoreDeinitialization);
    }
}

// Starts the facade on demand. Callers must allow for null, as there may be no world or the start
// event may still be running.
PLEXO* PLEXO::Instance() {
    if (!s_instance) StartPLEXO();
    return s_instance.get();
}

bool PLEXO::InitializationComplete() {
    return FrameworkInitialized();
}

// Only a service that was found is kept. A null result is looked up again on the next call, so a
// service that appears later is still picked up.
Ads::IAdvertisementsService* PLEXO::AdService() {
    if (!s_adService) s_adService = CoreSeam::GetService<Ads::IAdvertisementsService>();
    return s_adService;
}

// Cached like the service. The pointer stays until Unbind, so a framework that starts again hands
// out its new controller.
Ads::IInterstitialController* PLEXO::InterstitialController() {
    if (!s_interstitialController) {
        if (auto* service = AdService())
            s_interstitialController = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service);
    }
    return s_interstitialController;
}

Ads::IRewardedController* PLEXO::RewardedController() {
    if (!s_rewardedController) {
        if (auto* service = AdService())
            s_rewardedController = Ads::AdvertisementsServiceExtensions::GetRewardedController(*service);
    }
    return s_rewardedController;
}

Ads::IBannerController* PLEXO::BannerController() {
    if (!s_bannerController) {
        if (auto* service = AdService())
            s_bannerController = Ads::AdvertisementsServiceExtensions::GetBannerController(*service);
    }
    return s_bannerController;
}

Vantrel::Privacy::IConsentService* PLEXO::consentService() const {
    return CoreSeam::GetService<Vantrel::Privacy::IConsentService>();
}

void PLEXO::ShowInterstitial(const std::string& placement) {
    if (s_noAds) return;
    if (auto* controller = InterstitialController()) controller->Show(placement);
}

void PLEXO::ShowRewarded(const std::string& placement) {
    if (s_noAds) return;
    if (auto* controller = RewardedController()) controller->Show(placement);
}

// More than a query: when no ad is ready it asks the controller to prepare one and looks again.
// The second look is true only if Prepare finished at once; otherwise the caller has to ask again
// later.
bool PLEXO::IsInterstitialReady(const std::string& placement) {
    auto* controller = InterstitialController();
    if (!controller) return false;
    if (controller->IsReady()) return true;
    controller->Prepare(placement);
    return controller->IsReady();
}

// Prepares on a miss in the same way as the interstitial query. The second parameter has no
// effect.
bool PLEXO::IsRewardedReady(const std::string& placement, bool /*withCP*/) {
    auto* controller = RewardedController();
    if (!controller) return false;
    if (controller->IsReady()) return true;
    controller->Prepare(placement);
    return controller->IsReady();
}

void PLEXO::StartCachingInterstitial() {
    if (s_noAds) return;
    // The method's own name serves as the placement, since the caller gives none.
    if (auto* controller = InterstitialController()) controller->Prepare("StartCachingInterstitial");
}

void PLEXO::ShowBanner() {
    ShowBanner("default_banner");
}

void PLEXO::ShowBanner(const std::string& placement) {
    if (s_noAds) return;
    if (auto* controller = BannerController()) controller->Show(placement);
}

void PLEXO::HideBanner() {
    if (s_noAds) return;
    if (auto* controller = BannerController()) controller->Hide();
}

// With true, 1 is stored and saved at once, and later starts read it back as no ads. With false
// only this run is affected: if the store holds 0, the next StartPLEXO sets the switch to false
// again.
void PLEXO::DisableAds(bool pernament) {
    if (pernament) {
        Engine::PreferenceStore& preferences = Engine::PreferenceStore::Default();
        preferences.SetInt(NoAdsKey, 1);
        preferences.Save();
    }
    s_noAds = true;
}

bool PLEXO::NoAds() {
    return s_noAds;
}

void PLEXO::SetCustomUserId(const std::string& customUserId) {
    if (auto* attribution = CoreSeam::GetService<Vantrel::Attribution::IAttributionService>())
        attribution->SetCustomUserId(customUserId);
}

// Also true without an attribution service, so that a caller waiting for the data does not wait
// for something that cannot come. True therefore does not promise data: ConversionData returns
// nullopt in that case.
bool PLEXO::HasConversionData() {
    auto* attribution = CoreSeam::GetService<Vantrel::Attribution::IAttributionService>();
    return !attribution || attribution->ConversionDataStatus() != Vantrel::Attribution::ConversionStatus::Unspecified;
}

std::optional<Vantrel::Attribution::ConversionMap> PLEXO::ConversionData() {
    auto* attribution = CoreSeam::GetService<Vantrel::Attribution::IAttributionService>();
    if (!attribution) return std::nullopt;
    return attribution->ConversionData();
}

// Finishes at once when there is no consent service. An exception from the ask is not caught here,
// unlike in AskForAdvertisingIdentifier.
Engine::Awaitable<void> PLEXO::ShowConsent() {
    auto* consent = CoreSeam::GetService<Vantrel::Privacy::IConsentService>();
    if (!consent) co_return;
    co_await consent->AskForConsentAsync(Vantrel::Privacy::ConsentType::All);
}

void PLEXO::ShowIdfaPopupInReview() {
    // This is the engine's Forget, which takes a coroutine, and not the local function of that
    // name, which clears the cached pointers.
    Engine::Forget(AskForAdvertisingIdentifier(), "PLEXO");
}

void PLEXO::ShowWifiSettings() {
    // The rest goes through Java classes that exist only on Android.
    if (Engine::Application::platform() != Engine::RuntimePlatform::Android) return;
    const Engine::JavaObject activity =
        Engine::JavaBridge::GetStaticField(Engine::JavaActivity::PlayerClassName, Engine::JavaActivity::CurrentActivityField)
            .As<Engine::JavaObject>();
    // The intent names the system's Wi-Fi settings screen, and the current activity opens it.
    const Engine::JavaObject intent =
        Engine::JavaBridge::New("android.content.Intent", Engine::JavaArgsOf("android.settings.WIFI_SETTINGS"));
    Engine::JavaBridge::Call(activity, "startActivity", Engine::JavaArgsOf(intent));
}

// The position is ignored; the overlay service is only told to show the counter.
void PLEXO::ShowFPSCounter(float /*x*/, float /*y*/) {
    if (auto* overlay = CoreSeam::GetService<Vantrel::TesterGUI::ITesterGUIService>()) overlay->ShowFPSCounter();
}

void PLEXO::HideFPSCounter() {
    if (auto* overlay = CoreSeam::GetService<Vantrel::TesterGUI::ITesterGUIService>()) overlay->HideFPSCounter();
}

std::string PLEXO::GetDeviceRegion() {
    return Engine::Device::region();
}

// Accepts the value and ignores it, so calls have no effect.
void PLEXO::SetReviewMode(bool /*reviewMode*/) {}

void PLEXO::TrackNoRewardedVideo(const std::string& /*placement*/) {
    throw Vantrel::NotImplementedException();
}

std::string PLEXO::GetAppId() {
    throw Vantrel::NotImplementedException();
}

std::string PLEXO::GetParameter(const std::string& /*key*/) {
    throw Vantrel::NotImplementedException(ConfigExceptionMessage);
}

std::string PLEXO::GetLocalParameter(const std::string& /*key*/) {
    throw Vantrel::NotImplementedException(ConfigExceptionMessage);
}

bool PLEXO::IsRewardedShowed() {
    throw Vantrel::NotImplementedException("If you get this exception, please contact Tech");
}

void PLEXO::ShowMoreGames() {
    throw Vantrel::NotImplementedException(Advertisements);
}

// Reached from StartPLEXO when the framework is already up, and from the framework's start event
// otherwise. The handler stays subscribed after the facade is gone, hence the check below.
void PLEXO::OnCoreInitialization() {
    // Only a running facade follows the framework.
    if (!s_instance) return;
    Log::Info("PLEXO :: OnCoreInitialization");
    if (auto* crashlytics = CoreSeam::GetService<Vantrel::Firebase::IFirebaseCrashlyticsService>()) {
        // Each module's version becomes a custom key of the crash reports, under its module id.
        for (const auto& [module, version] : HCCoreModules::Modules())
            crashlytics->SetCustomKey(module, version);
    }
    // Comes before the social service is looked at, because the branches below return early and
    // the ad events must be bound in each case.
    Bind();
    auto* facebook = CoreSeam::GetService<Vantrel::Facebook::IFacebookService>();
    if (!facebook) {
        Log::Warning("PLEXO :: OnCoreInitialization: there is no social service, FbInitComplete is not raised");
        return;
    }
    // The service's own event may already have passed, so the facade's event is raised directly
    // instead of waiting for it.
    if (facebook->IsSdkInitialized()) {
        FbInitComplete.Invoke();
        return;
    }
    // Drops a wait left from an earlier call, so that a single start of the service does not raise
    // FbInitComplete twice.
    if (s_facebook) s_facebook->SdkInitialized().Remove(Handlers::Get().onFbInitComplete);
    // Set before subscribing, because the handler unsubscribes through this pointer.
    s_facebook = facebook;
    facebook->SdkInitialized().Add(Handlers::Get().onFbInitComplete);
}

void PLEXO::OnCoreDeinitialization() {
    Unbind();
}

void PLEXO::OnApplicationPause(bool paused) {
    // Only the return to the foreground is passed on; going to the background raises nothing.
    if (!paused) BackFromBackgroundEvent.Invoke();
}

void PLEXO::OnDestroy() {
    // Only the current facade may unbind. The handlers are shared by the whole process, so another
    // component being destroyed would otherwise cut off the one in use.
    if (s_instance.get() == this) Unbind();
}

} // namespace Orvik::HyperCasual
