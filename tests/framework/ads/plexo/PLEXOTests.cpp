// The ads facade with scripted controllers and services set for their contracts; the framework's
// start and shutdown steps are run as the framework runs them.
#include "../../kernel/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaValue.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/ScopedDataRoot.h"
#include "framework/ads/AdResultBase.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/plexo/HCCoreModules.h"
#include "framework/ads/plexo/PLEXO.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/analytics/crashlytics/IFirebaseCrashlyticsService.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/NotImplementedException.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/tester/ITesterGUIService.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Vantrel;
using namespace Vantrel::Advertisements;
using Orvik::HyperCasual::PLEXO;

// A controller whose readiness the test sets and whose events the test raises.
template <class T, class Contract> class ScriptedController : public Contract {
public:
    using typename IAdUnitController<T>::PrepareCallback;
    using typename IAdUnitController<T>::ResultCallback;

    // Returned by IsReady and handed to prepare callbacks. Showing does not reset it.
    bool ready = false;
    // Turns a Prepare into an instant load. When false, Prepare is only recorded and ready keeps
    // its value.
    bool readyOnPrepare = false;
    // Each entry is the operation and its placement, such as "Show default", in call order. The
    // overloads end up in the two string versions, so one call from outside adds exactly one
    // entry.
    std::vector<std::string> calls;

    void Initialize() override {}
    void Deinitialize() override {}
    void Prepare(const std::string& placement) override {
        calls.push_back("Prepare " + placement);
        if (readyOnPrepare) ready = true;
    }
    void Show(const std::string& placement) override { calls.push_back("Show " + placement); }
    void Prepare() override { Prepare(DefaultPlacement); }
    void Show() override { Show(DefaultPlacement); }
    // The callback runs before this returns, with the readiness after the recorded Prepare: true
    // if ready was already set or readyOnPrepare is on, otherwise false.
    void Prepare(PrepareCallback callback, const std::string& placement) override {
        Prepare(placement);
        if (callback) callback(ready);
    }
    // The result callback is dropped, and a show does not end by itself; a test reports the end by
    // invoking Finished.
    void Show(ResultCallback, const std::string& placement) override { Show(placement); }
    void Prepare(PrepareCallback callback) override { Prepare(callback, DefaultPlacement); }
    void Show(ResultCallback callback) override { Show(callback, DefaultPlacement); }
    bool IsReady() const override { return ready; }
    bool IsShowing() const override { return false; }
    // No provider, state or availability is modelled: these getters give null, empty or default
    // answers and the setters discard what they get.
    ProviderPtr<T> CurrentProvider() const override { return nullptr; }
    CombinedCallback<bool> AvailabilityChanged() const override { return {}; }
    void SetAvailabilityChanged(CombinedCallback<bool>) override {}
    const std::vector<ProviderPtr<T>>& Providers() const override { return _providers; }
    AdState State() const override { return AdState::Default; }
    AdStateCallback StateChanged() const override { return {}; }
    void SetStateChanged(AdStateCallback) override {}

    // Handed out by reference, so the same accessor lets the facade subscribe and the test invoke.
    Engine::Event<>& Ready() override { return _ready; }
    Engine::Event<>& PrepareFailed() override { return _prepareFailed; }
    Engine::Event<>& WillShow() override { return _willShow; }
    Engine::Event<>& Showing() override { return _showing; }
    Engine::Event<>& ShowFailed() override { return _showFailed; }
    Engine::Event<>& Clicked() override { return _clicked; }
    Engine::Event<std::shared_ptr<T>>& Finished() override { return _finished; }

    // Handlers attached to every event.
    std::size_t Listeners() const {
        return _ready.Count() + _prepareFailed.Count() + _willShow.Count() + _showing.Count() + _showFailed.Count() +
               _clicked.Count() + _finished.Count();
    }

private:
    std::vector<ProviderPtr<T>> _providers;
    Engine::Event<> _ready, _prepareFailed, _willShow, _showing, _showFailed, _clicked;
    Engine::Event<std::shared_ptr<T>> _finished;
};

using Interstitial = ScriptedController<IInterstitialAdResult, IInterstitialController>;
using Rewarded = ScriptedController<IRewardedAdResult, IRewardedController>;
// Hide and Destroy go into the same list as Show, so their order relative to shows can be checked.
class Banner final : public ScriptedController<IBannerAdResult, IBannerController> {
public:
    void Hide() override { calls.push_back("Hide"); }
    void Destroy() override { calls.push_back("Destroy"); }
};

// One controller of each kind, as the ads service hands them out.
class ScriptedAds final : public CoreService, public IAdvertisementsService {
public:
    Interstitial interstitial;
    Rewarded rewarded;
    Banner banner;

    using IAdvertisementsService::GetAdUnitController;
    // Picks by the address of the type object, not by name, so it relies on TypeOf giving the same
    // object for a type each time. Another kind yields null; the returned controllers stay owned
    // by this service.
    IAdUnitControllerBase* GetAdUnitController(const Engine::TypeInfo& kind) override {
        if (&kind == Engine::TypeOf<IInterstitialAdResult>()) return &interstitial;
        if (&kind == Engine::TypeOf<IRewardedAdResult>()) return &rewarded;
        if (&kind == Engine::TypeOf<IBannerAdResult>()) return &banner;
        return nullptr;
    }
    CombinedCallback<const IAdImpressionInfo&> AdImpression() const override { return {}; }
    void SetAdImpression(CombinedCallback<const IAdImpressionInfo&>) override {}
    CombinedCallback<bool> FullscreenAdShown() const override { return {}; }
    void SetFullscreenAdShown(CombinedCallback<bool>) override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

// Records string keys only, since the facade's module versions are strings.
class RecordingCrashlytics final : public CoreService, public Firebase::IFirebaseCrashlyticsService {
public:
    std::map<std::string, std::string> keys;
    // Counts calls, while the map holds distinct keys. Setting one key twice leaves the map at one
    // entry but makes this 2, which is how a repeated write shows up.
    int setCalls = 0;

    using IFirebaseCrashlyticsService::SetCustomKey;
    void SetCustomKey(std::string_view key, const std::string& value) override {
        ++setCalls;
        keys[std::string(key)] = value;
    }
    // A key set as a number or a bool is dropped, so it would be absent from keys.
    void SetCustomKey(std::string_view, std::int32_t) override {}
    void SetCustomKey(std::string_view, float) override {}
    void SetCustomKey(std::string_view, bool) override {}
    void LogMessage(std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void LogException(const std::exception&) override {}
    void LogException(std::string_view) override {}
    void SetCrashlyticsCollectionEnabled(bool) override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

// Stands for a social SDK that starts when the test says so: initialized is the state a late
// subscriber can query, and the event tells those already waiting.
class ScriptedSocial final : public CoreService, public Facebook::IFacebookService {
public:
    bool initialized = false;
    void Start() {
        // Set before the event, so a handler that checks IsSdkInitialized sees true.
        initialized = true;
        _initialized.Invoke();
    }
    // Tells whether anybody still waits for the start; the facade is expected to drop its handler
    // after the first raise.
    std::size_t StartListeners() const { return _initialized.Count(); }

    Engine::Event<>& SdkInitialized() override { return _initialized; }
    // Both view events share one Event, so a handler added through either accessor would hear a
    // raise of the other.
    Engine::Event<>& ViewWillShow() override { return _other; }
    Engine::Event<>& ViewClosed() override { return _other; }
    bool IsSdkInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return false; }
    // Does not start anything; only the test's Start does.
    void InitializeSdk() override {}
    void FacebookLogin(const std::vector<std::string>&, std::function<void(const Facebook::LoginResult&)>) override {}
    void FacebookLogin(const std::vector<std::string>&, bool, std::function<void(const Facebook::LoginResult&)>) override {}
    void FacebookLogout() override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, std::optional<float>, const Facebook::FbParameters&) override {}
    void LogPurchase(float, const std::string&) override {}
    void LogPurchase(float, const std::string&, const Facebook::FbParameters&) override {}
    void LogLevelEvent(int) override {}
    void LogCompletedTutorial(const std::string&, bool) override {}
    void LogSpentCreditsEvent(const std::string&, const std::string&, float) override {}
    void GraphApiCall(const std::string&, Plugins::Social::HttpMethod,
                      std::function<void(const Facebook::GraphApiResult&)>) override {}
    void GraphApiCall(const std::string&, Plugins::Social::HttpMethod, const Facebook::FormMap&,
                      std::function<void(const Facebook::GraphApiResult&)>) override {}
    void ShareLink(const std::string&, std::function<void(const Facebook::ShareResult&)>) override {}
    void Invite(const std::string&, std::function<void(const Facebook::InviteResult&)>) override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<> _initialized;
    Engine::Event<> _other;
};

// Records what was asked and answers at once, with success or with an exception as fails says. Its
// status queries stay at Unknown, empty and false, whatever has been asked.
class AskingConsent final : public CoreService, public Privacy::IConsentService {
public:
    std::vector<Privacy::ConsentType> asked;
    bool fails = false;

    Engine::Event<Privacy::ConsentType>& ConsentChanged() override { return _changed; }
    Engine::Event<Privacy::ConsentType, std::string, Privacy::ConsentStatus>& ConsentStatusChanged() override {
        return _statusChanged;
    }
    Engine::Event<std::string>& AskForConsentFailed() override { return _failed; }
    std::vector<Privacy::Consent> GetConsents(Privacy::ConsentType) const override { return {}; }
    Privacy::ConsentStatus GetConsentStatus(std::string_view) const override { return Privacy::ConsentStatus::Unknown; }
    bool DidAskForConsent(Privacy::ConsentType) const override { return false; }
    Engine::Awaitable<Privacy::ConsentViewResult> AskForConsentAsync(Privacy::ConsentType type) override {
        // Recorded before the outcome is chosen, so a failing request is in the list too.
        asked.push_back(type);
        Engine::CompletionSource<Privacy::ConsentViewResult> answer;
        if (fails)
            answer.TrySetException(std::make_exception_ptr(std::runtime_error("the view broke")));
        else
            answer.TrySetResult(Privacy::ConsentViewResult());
        // The task is already completed when the caller gets it, so a test can check the outcome
        // right after the call.
        return answer.Task();
    }
    Engine::Awaitable<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
        return Engine::FromResult(Privacy::ConsentViewResult());
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<Privacy::ConsentType> _changed;
    Engine::Event<Privacy::ConsentType, std::string, Privacy::ConsentStatus> _statusChanged;
    Engine::Event<std::string> _failed;
};

class CachedAdvertisingId final : public CoreService, public AdvertisingId::IAdvertisingIdService {
public:
    // The cached status decides whether the facade asks at all; the info request beside it gives a
    // default result.
    Privacy::ConsentStatus cached = Privacy::ConsentStatus::Unknown;
    Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() override { return _changed; }
    Engine::Awaitable<AdvertisingId::AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override {
        return Engine::FromResult(AdvertisingId::AdvertisingIdInfo());
    }
    Privacy::ConsentStatus GetCachedConsentStatus() const override { return cached; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<Privacy::ConsentStatus> _changed;
};

// Implements the overlay interface directly, without CoreService, and records the two frame
// counter calls.
class Overlay final : public TesterGUI::ITesterGUIService {
public:
    std::vector<std::string> calls;
    bool IsVisible() const override { return false; }
    bool IsInitialized() const override { return true; }
    TesterGUI::Output::StatusDisplayer* statusDisplayer() override { return nullptr; }
    Engine::Event<bool>& OnVisibilityChanged() override { return _visibility; }
    void ShowFPSCounter() override { calls.push_back("Show"); }
    void HideFPSCounter() override { calls.push_back("Hide"); }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

private:
    Engine::Event<bool> _visibility;
};

// Counts the raises of every facade event while it lives.
class FacadeEvents {
public:
    // Listens from construction on, so where a test creates this decides what it sees: before
    // Start it also catches events raised while starting. InitializationStartEvent is not watched;
    // the fixture counts that one in starts.
    FacadeEvents() {
        Watch("VideoSuccessEvent", PLEXO::VideoSuccessEvent);
        Watch("VideoFailEvent", PLEXO::VideoFailEvent);
        Watch("VideoCancelEvent", PLEXO::VideoCancelEvent);
        Watch("VideoDisplayEvent", PLEXO::VideoDisplayEvent);
        Watch("VideoClickEvent", PLEXO::VideoClickEvent);
        Watch("InterstitialCloseEvent", PLEXO::InterstitialCloseEvent);
        Watch("InterstitialDisplayEvent", PLEXO::InterstitialDisplayEvent);
        Watch("InterstitialClickEvent", PLEXO::InterstitialClickEvent);
        Watch("InterstitialFailEvent", PLEXO::InterstitialFailEvent);
        Watch("BannerDisplayEvent", PLEXO::BannerDisplayEvent);
        Watch("BackFromBackgroundEvent", PLEXO::BackFromBackgroundEvent);
        Watch("FbInitComplete", PLEXO::FbInitComplete);
    }
    // The facade's events are static and outlive this object, while the handlers hold its address.
    // Left attached, the next raise would write into a destroyed vector.
    ~FacadeEvents() {
        for (auto& [event, handler] : _subscriptions)
            event->Remove(handler);
    }
    // The handlers point at this very object. A copy would hold the same subscriptions, and its
    // destructor would detach the original.
    FacadeEvents(const FacadeEvents&) = delete;
    FacadeEvents& operator=(const FacadeEvents&) = delete;

    std::vector<std::string> raised;

private:
    // The name is captured by value, since the string passed in is gone once the constructor ends.
    // The handler is kept as well, because Remove takes it back.
    void Watch(const std::string& name, Engine::Event<>& event) {
        Engine::Event<>::Handler handler = [this, name] { raised.push_back(name); };
        event.Add(handler);
        _subscriptions.emplace_back(&event, handler);
    }
    std::vector<std::pair<Engine::Event<>*, Engine::Event<>::Handler>> _subscriptions;
};

// A finished show's result.
template <class R> std::shared_ptr<R> MakeResult(bool success, bool rewarded = false) {
    // The second flag matters for rewarded results only; for the other kinds the branch is not
    // even compiled, as they need no SetWasRewarded.
    auto result = std::make_shared<R>("default");
    result->SetWasSuccess(success);
    if constexpr (std::is_same_v<R, RewardedAdResult>) result->SetWasRewarded(rewarded);
    return result;
}

// Owns a world and one fake per service, and drives the framework's start and stop by hand. SetUp
// does not start the facade: a test calls Start, or reaches for Instance, when it is ready for it.
class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Step();
        // Called through the base, because the fake's own Initialize is protected.
        static_cast<ICoreServiceBase&>(ads).Initialize();
        UseServices(ads);
        CoreSeam::SetService<Firebase::IFirebaseCrashlyticsService>(&crashlytics);
        CoreSeam::SetService<Facebook::IFacebookService>(&social);
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
        CoreSeam::SetService<AdvertisingId::IAdvertisingIdService>(&advertisingId);
        // The operator returns the handler, which is kept so TearDown can remove it from the
        // static event.
        startHandler = PLEXO::InitializationStartEvent += [this] {
            ++starts;
            // Instance starts the facade when there is none, so this calls back into the start
            // that is being announced. That works because a start from inside the announcement is
            // ignored.
            existedAtStart = PLEXO::Instance() != nullptr || Engine::GameObject::Find(PLEXO::ObjectName) != nullptr;
        };
    }
    void TearDown() override {
        PLEXO::InitializationStartEvent -= startHandler;
        // The facade's object ends with its world, before the services it bound to.
        world.reset();
        // Comes after the world has ended and while the services are still set, so the facade's
        // shutdown does not run against cleared services.
        PLEXO::OnCoreDeinitialization();
        CoreSeam::SetService<IAdvertisementsService>(nullptr);
        CoreSeam::SetService<Firebase::IFirebaseCrashlyticsService>(nullptr);
        CoreSeam::SetService<Facebook::IFacebookService>(nullptr);
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        CoreSeam::SetService<AdvertisingId::IAdvertisingIdService>(nullptr);
        CoreSeam::SetService<TesterGUI::ITesterGUIService>(nullptr);
    }

    static void UseServices(ScriptedAds& service) { CoreSeam::SetService<IAdvertisementsService>(&service); }

    // The facade started, then the framework's start as the framework reports it. This suite runs
    // unlinked from the process-wide framework, so the facade follows no framework by itself.
    static void Start() {
        // Both steps are needed: the first creates the facade's object, the second is what a
        // framework start triggers, including the binding to the controllers.
        PLEXO::StartPLEXO();
        PLEXO::OnCoreInitialization();
    }
    static void RestartFramework() {
        PLEXO::OnCoreDeinitialization();
        PLEXO::OnCoreInitialization();
    }

    // A new run on the same data root: the facade's object is gone and the facade starts again.
    void NewRun() {
        // Destroyed immediately, not at the end of a frame, so Start finds no object left. There
        // must be a facade at this point, and the stored preferences are kept.
        Engine::Object::DestroyImmediate(PLEXO::Instance()->gameObject());
        Start();
    }

    // Declared first, so it exists before the world and goes after it. Preferences land in this
    // root, which keeps a stored no-ads choice from one test out of the next.
    EngineTests::ScopedDataRoot dataRoot{"racer-plexo"};
    // Held by pointer so that a test can end the world early; the reset in TearDown then does
    // nothing.
    std::unique_ptr<Engine::Testing::TestWorld> world;
    ScriptedAds ads;
    RecordingCrashlytics crashlytics;
    ScriptedSocial social;
    AskingConsent consent;
    CachedAdvertisingId advertisingId;
    Engine::Event<>::Handler startHandler;
    int starts = 0;
    // Starts as true, so the check for false also fails if the announcement never comes.
    bool existedAtStart = true;
};

TEST_F(Facade, StartsOnceWithOnePersistentObjectAnnouncedBeforeItExists) {
    // The second call must find the existing object and neither announce nor create again.
    PLEXO::StartPLEXO();
    PLEXO::StartPLEXO();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(existedAtStart);
    ASSERT_NE(PLEXO::Instance(), nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<PLEXO>().size(), 1u);
    EXPECT_EQ(Engine::GameObject::Find(PLEXO::ObjectName), PLEXO::Instance()->gameObject());
    EXPECT_FALSE(PLEXO::InitializationComplete()); // this suite runs unlinked from the framework
    world->Step(3);
    // Still the same object after three frames, and reading it has not started anything new.
    EXPECT_EQ(PLEXO::Instance(), PLEXO::Instance());
    EXPECT_EQ(starts, 1);
}

// Reading Instance without a facade starts one, announcement included, so a single read gives
// starts == 1. The case without a running game is covered by FacadeOutsideTheGame.
TEST_F(Facade, InstanceStartsTheFacadeAndIsNoneWhileTheGameDoesNotRun) {
    EXPECT_NE(PLEXO::Instance(), nullptr);
    EXPECT_EQ(starts, 1);
}

// A handler of the announcement that starts the facade again does not announce it twice.
TEST_F(Facade, AStartFromTheAnnouncementIsIgnored) {
    // Has to be removed again below, as the event is static and would keep restarting the facade
    // in later tests.
    auto again = PLEXO::InitializationStartEvent += [] { PLEXO::StartPLEXO(); };
    PLEXO::StartPLEXO();
    PLEXO::InitializationStartEvent -= again;
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Engine::FindObjectsOfType<PLEXO>().size(), 1u);
}

TEST_F(Facade, StoredNoAdsStopsShowsButNotReadinessQueries) {
    // Written before Start, as if an earlier run had stored it.
    Engine::PreferenceStore::Default().SetInt(PLEXO::NoAdsKey, 1);
    Start();
    EXPECT_TRUE(PLEXO::NoAds());
    PLEXO::ShowInterstitial("default");
    PLEXO::ShowRewarded("default");
    PLEXO::ShowBanner();
    PLEXO::HideBanner();
    PLEXO::StartCachingInterstitial();
    EXPECT_TRUE(ads.interstitial.calls.empty());
    EXPECT_TRUE(ads.rewarded.calls.empty());
    EXPECT_TRUE(ads.banner.calls.empty());
    // Queries still reach the controllers with ads off. An unready controller is prepared first
    // and its readiness is read afterwards: the interstitial becomes ready and gives true, the
    // rewarded one stays unready and gives false.
    ads.interstitial.readyOnPrepare = true;
    EXPECT_TRUE(PLEXO::IsInterstitialReady("level_end"));
    EXPECT_FALSE(PLEXO::IsRewardedReady("shop", true));
    EXPECT_EQ(ads.interstitial.calls, std::vector<std::string>{"Prepare level_end"});
    EXPECT_EQ(ads.rewarded.calls, std::vector<std::string>{"Prepare shop"});
}

TEST_F(Facade, OperationsReachTheControllers) {
    Start();
    PLEXO::ShowInterstitial("level_end");
    PLEXO::StartCachingInterstitial();
    // With the controller ready, the query needs no Prepare, which is why the expected list has no
    // "Prepare default".
    ads.interstitial.ready = true;
    EXPECT_TRUE(PLEXO::IsInterstitialReady("default"));
    PLEXO::ShowRewarded("default");
    PLEXO::ShowBanner();
    PLEXO::ShowBanner("garage");
    PLEXO::HideBanner();
    // Pins the placements the facade fills in itself: caching prepares under
    // "StartCachingInterstitial", and a banner without a name is shown as "default_banner".
    EXPECT_EQ(ads.interstitial.calls, (std::vector<std::string>{"Show level_end", "Prepare StartCachingInterstitial"}));
    EXPECT_EQ(ads.rewarded.calls, std::vector<std::string>{"Show default"});
    EXPECT_EQ(ads.banner.calls, (std::vector<std::string>{"Show default_banner", "Show garage", "Hide"}));
}

TEST_F(Facade, DisablingPermanentlyHoldsForTheNextRunAndForThisRunOnlyOtherwise) {
    Start();
    // Not stored: NoAds holds in this run and is false again after NewRun, while the call with
    // true below survives one.
    PLEXO::DisableAds(false);
    EXPECT_TRUE(PLEXO::NoAds());
    NewRun();
    EXPECT_FALSE(PLEXO::NoAds());
    PLEXO::DisableAds(true);
    EXPECT_TRUE(PLEXO::NoAds());
    // Saved: another store on the same file reads it.
    EXPECT_EQ(Engine::PreferenceStore(Engine::PreferenceStore::Default().File()).GetInt(PLEXO::NoAdsKey), 1);
    NewRun();
    EXPECT_TRUE(PLEXO::NoAds());
    PLEXO::ShowInterstitial("default");
    EXPECT_TRUE(ads.interstitial.calls.empty());
}

// One controller event and the facade events it must lead to.
struct ResultCase {
    const char* name;
    // Takes the ads service as an argument, because the cases are built before any fixture exists.
    std::function<void(ScriptedAds&)> raise;
    // Compared as a whole and in order; an empty list means that nothing may be raised.
    std::vector<std::string> events;
};

class FacadeResults : public Facade, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(FacadeResults, BecomeFacadeEvents) {
    Start();
    // Created after Start, so only events caused by the raise below are counted.
    FacadeEvents events;
    GetParam().raise(ads);
    EXPECT_EQ(events.raised, GetParam().events);
}

// For rewarded ads success is looked at first: (false, true) is a failure in spite of the reward,
// (true, false) a cancel, (true, true) a success. A failed interstitial raises nothing, and a
// banner raises its display event for a failed show as well as for a shown one.
INSTANTIATE_TEST_SUITE_P(
    , FacadeResults,
    ::testing::Values(
        ResultCase{"RewardedWithTheReward",
                   [](ScriptedAds& a) { a.rewarded.Finished().Invoke(MakeResult<RewardedAdResult>(true, true)); },
                   {"VideoSuccessEvent"}},
        ResultCase{"RewardedWithoutTheReward",
                   [](ScriptedAds& a) { a.rewarded.Finished().Invoke(MakeResult<RewardedAdResult>(true, false)); },
                   {"VideoCancelEvent"}},
        ResultCase{"RewardedFailed",
                   [](ScriptedAds& a) { a.rewarded.Finished().Invoke(MakeResult<RewardedAdResult>(false, true)); },
                   {"VideoFailEvent"}},
        ResultCase{"InterstitialSucceeded",
                   [](ScriptedAds& a) { a.interstitial.Finished().Invoke(MakeResult<InterstitialAdResult>(true)); },
                   {"InterstitialCloseEvent"}},
        ResultCase{"InterstitialFailed",
                   [](ScriptedAds& a) { a.interstitial.Finished().Invoke(MakeResult<InterstitialAdResult>(false)); },
                   {}},
        ResultCase{"BannerShowFailed", [](ScriptedAds& a) { a.banner.ShowFailed().Invoke(); }, {"BannerDisplayEvent"}},
        ResultCase{"BannerShowing", [](ScriptedAds& a) { a.banner.Showing().Invoke(); }, {"BannerDisplayEvent"}},
        ResultCase{"RewardedReady", [](ScriptedAds& a) { a.rewarded.Ready().Invoke(); }, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Captures at every severity, so the check does not depend on the level the message is logged at.
TEST_F(Facade, AFailedInterstitialSaysWhyItRaisesNothing) {
    Start();
    Vantrel::Testing::LogCapture log(FilteredLogger::Severity::All);
    ads.interstitial.Finished().Invoke(MakeResult<InterstitialAdResult>(false));
    EXPECT_TRUE(log.Contains("Not invoking events on finish as the ad failed"));
}

TEST_F(Facade, AfterAFrameworkRestartEachControllerEventRaisesItsEventOnce) {
    Start();
    // A second service stands for the restarted framework's. The stop and start are called
    // separately instead of through RestartFramework, because the service has to be swapped
    // between them.
    ScriptedAds next;
    static_cast<ICoreServiceBase&>(next).Initialize();
    PLEXO::OnCoreDeinitialization();
    // Stopping the framework must detach the facade from all three controllers; a leftover handler
    // would raise an event twice once it is bound again.
    EXPECT_EQ(ads.interstitial.Listeners() + ads.rewarded.Listeners() + ads.banner.Listeners(), 0u);
    UseServices(next);
    PLEXO::OnCoreInitialization();
    FacadeEvents events;
    ads.rewarded.Showing().Invoke(); // the previous framework's controller is no longer followed
    next.interstitial.Showing().Invoke();
    next.interstitial.Clicked().Invoke();
    next.interstitial.ShowFailed().Invoke();
    next.interstitial.Finished().Invoke(MakeResult<InterstitialAdResult>(true));
    next.rewarded.Showing().Invoke();
    next.rewarded.Clicked().Invoke();
    next.rewarded.Finished().Invoke(MakeResult<RewardedAdResult>(true, true));
    next.banner.Showing().Invoke();
    // Eight raises on the new controllers give eight events in the same order. A ninth entry would
    // mean a double binding or that the old controller is still heard.
    EXPECT_EQ(events.raised,
              (std::vector<std::string>{"InterstitialDisplayEvent", "InterstitialClickEvent", "InterstitialFailEvent",
                                        "InterstitialCloseEvent", "VideoDisplayEvent", "VideoClickEvent",
                                        "VideoSuccessEvent", "BannerDisplayEvent"}));
    // Ends the facade's object while the local service is still alive, and shows that destroying
    // the object detaches it without a framework stop.
    world.reset();
    EXPECT_EQ(next.interstitial.Listeners() + next.rewarded.Listeners() + next.banner.Listeners(), 0u);
}

// The ads service drops its controllers when it stops (also at the application's quit, before the
// facade's object ends with its world): the facade then reaches none of them.
TEST_F(Facade, TheControllersOfAStoppedAdsServiceAreNotReached) {
    Start();
    // Kept to compare with the count after the service has stopped.
    const std::size_t bound = ads.interstitial.Listeners() + ads.rewarded.Listeners() + ads.banner.Listeners();
    // Ten handlers over the three controllers; binding the facade to another controller event
    // changes this number.
    EXPECT_EQ(bound, 10u);
    // Only the service stops here; the facade gets no framework shutdown before its world ends.
    static_cast<ICoreServiceBase&>(ads).Deinitialize();
    world.reset();
    // The unchanged count is the proof: had the facade gone back to unsubscribe, it would be
    // lower. With a real service those controllers would be gone by then, whereas the fakes stay
    // alive to be counted.
    EXPECT_EQ(ads.interstitial.Listeners() + ads.rewarded.Listeners() + ads.banner.Listeners(), bound);
}

TEST_F(Facade, TheFrameworkStartSetsOneCrashKeyPerModule) {
    Start();
    const auto& modules = Orvik::HyperCasual::HCCoreModules::Modules();
    // Copied into a map, so the comparison does not depend on the order in which the modules are
    // listed.
    EXPECT_EQ(crashlytics.keys, (std::map<std::string, std::string>(modules.begin(), modules.end())));
    // Equal maps alone would hide a key that was written twice; the call count rules that out.
    EXPECT_EQ(crashlytics.setCalls, static_cast<int>(modules.size()));
    EXPECT_EQ(crashlytics.keys.at("plexo_facade"), "1.0.0");
}

TEST_F(Facade, MissingControllersAreSkippedWithAWarningEach) {
    // Removed before Start, so the facade meets the missing services while binding.
    CoreSeam::SetService<IAdvertisementsService>(nullptr);
    CoreSeam::SetService<Facebook::IFacebookService>(nullptr);
    Vantrel::Testing::LogCapture log;
    Start();
    // Read straight after Start, so only the warnings from binding are counted, not what the later
    // calls may log.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_FALSE(PLEXO::IsInterstitialReady("default"));
    EXPECT_FALSE(PLEXO::IsRewardedReady("default", false));
    PLEXO::StartCachingInterstitial();
    PLEXO::ShowRewarded("default");
    // Found once the service is there.
    UseServices(ads);
    // Works without a restart, so the controller is looked up again when it is needed. The list
    // holds a single show: the earlier call was dropped, not queued.
    PLEXO::ShowRewarded("default");
    EXPECT_EQ(ads.rewarded.calls, std::vector<std::string>{"Show default"});
}

TEST_F(Facade, TheSocialReadyEventFollowsTheSdkStart) {
    // Listens before Start, to show that starting alone does not raise the event while the SDK is
    // not running.
    FacadeEvents events;
    Start();
    EXPECT_TRUE(events.raised.empty());
    social.Start();
    EXPECT_EQ(events.raised, std::vector<std::string>{"FbInitComplete"});
    // The facade waits for one start only and lets go of the event once it has come.
    EXPECT_EQ(social.StartListeners(), 0u);
    // A framework start with the SDK running raises it at once.
    RestartFramework();
    // The second entry comes from the flag, not from the SDK's event, which is not raised again
    // here.
    EXPECT_EQ(events.raised, (std::vector<std::string>{"FbInitComplete", "FbInitComplete"}));
}

TEST_F(Facade, ComingBackFromTheBackgroundIsReported) {
    Start();
    FacadeEvents events;
    // Going to the background must raise nothing by itself; only the return below does.
    Engine::Application::RaisePause(true);
    world->Step(2);
    EXPECT_TRUE(events.raised.empty());
    Engine::Application::RaisePause(false);
    world->Step(2);
    EXPECT_EQ(events.raised, std::vector<std::string>{"BackFromBackgroundEvent"});
}

// The fixture sets no attribution service. HasConversionData is then true although the value is
// empty, so callers cannot take it as a promise that ConversionData holds something.
TEST_F(Facade, WithoutAttributionConversionDataCountsAsThereButIsNone) {
    EXPECT_TRUE(PLEXO::HasConversionData());
    EXPECT_FALSE(PLEXO::ConversionData().has_value());
}

// A cached advertising id status and what the popup request must do with it.
struct IdfaCase {
    const char* name;
    Privacy::ConsentStatus cached;
    bool fails;
    // What the consent service must have been asked; empty when the popup is to be skipped.
    std::vector<Privacy::ConsentType> asked;
    bool logsError;
};

class FacadeIdfa : public Facade, public ::testing::WithParamInterface<IdfaCase> {};

TEST_P(FacadeIdfa, AsksUnlessDenied) {
    // Set before Instance is read below, since that read also starts the facade.
    advertisingId.cached = GetParam().cached;
    consent.fails = GetParam().fails;
    Engine::Testing::LogCapture engineLog;
    PLEXO::Instance()->ShowIdfaPopupInReview();
    // Gives the request a frame to finish, so a failure has been logged before the checks.
    world->Step(1);
    EXPECT_EQ(consent.asked, GetParam().asked);
    const auto errors = engineLog.Errors();
    // Counts exact matches, so the message must appear once when expected and not at all
    // otherwise; other engine errors do not matter.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Error while showing popup"), GetParam().logsError ? 1 : 0);
}

// Only Denied suppresses the question; a status of Granted still asks. The failing case shows that
// the exception ends as one logged error and does not reach the caller.
INSTANTIATE_TEST_SUITE_P(
    , FacadeIdfa,
    ::testing::Values(IdfaCase{"Denied", Privacy::ConsentStatus::Denied, false, {}, false},
                      IdfaCase{"Unknown", Privacy::ConsentStatus::Unknown, false,
                               {Privacy::ConsentType::AdvertisingIdentifier}, false},
                      IdfaCase{"GrantedButTheViewFails", Privacy::ConsentStatus::Granted, true,
                               {Privacy::ConsentType::AdvertisingIdentifier}, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Facade, ShowConsentAsksForEveryConsent) {
    // Completed on return, because the fake answers at once.
    auto task = PLEXO::ShowConsent();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(consent.asked, std::vector<Privacy::ConsentType>{Privacy::ConsentType::All});
    consent.fails = true;
    // Here the failure is passed on in the task, unlike the popup request above, which logs it.
    EXPECT_TRUE(PLEXO::ShowConsent().IsFaulted());
}

TEST_F(Facade, TheFrameRateCounterGoesToTheOverlay) {
    PLEXO::ShowFPSCounter(10, 20); // no overlay: nothing
    Overlay overlay;
    CoreSeam::SetService<TesterGUI::ITesterGUIService>(&overlay);
    // The position stays behind: the overlay's calls take no arguments, so only the fact of
    // showing is recorded.
    PLEXO::ShowFPSCounter(10, 20);
    PLEXO::HideFPSCounter();
    EXPECT_EQ(overlay.calls, (std::vector<std::string>{"Show", "Hide"}));
}

// The region is the part after the hyphen, so "pt-BR" gives "BR". The locale is shared by the
// process, hence the reset at the end.
TEST_F(Facade, TheRegionIsTheDevicesTwoLetterCode) {
    Engine::Device::SetLocale("en-US");
    EXPECT_EQ(PLEXO::GetDeviceRegion(), "US");
    Engine::Device::SetLocale("pt-BR");
    EXPECT_EQ(PLEXO::GetDeviceRegion(), "BR");
    Engine::Device::Reset();
}

TEST_F(Facade, WifiSettingsAreAskedOfTheAndroidActivity) {
    // Remembered so the switch to Android below can be undone; a platform left changed would alter
    // later tests.
    const Engine::RuntimePlatform platform = Engine::Application::platform();
    Engine::JavaActivity::Register();
    // Drops calls recorded so far, so that the empty check after the desktop call means something.
    Engine::JavaBridge::ClearHistory();
    PLEXO::ShowWifiSettings();
    EXPECT_TRUE(Engine::JavaBridge::history().empty()); // the desktop opens nothing
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    {
        // Captures what the engine logs during the Android call, and ends with the block.
        Engine::Testing::LogCapture quiet;
        PLEXO::ShowWifiSettings();
    }
    Engine::Application::SetPlatform(platform);
    bool intent = false;
    bool started = false;
    // Searches the history instead of comparing it whole, so other bridge calls on the way are
    // allowed. Both the intent with the settings action and a startActivity call must turn up.
    for (const Engine::JavaCall& call : Engine::JavaBridge::history()) {
        // The argument count is checked before the first argument is read, as intents may also be
        // built without any.
        if (call.kind == Engine::JavaCallKind::Constructor && call.className == "android.content.Intent" &&
            call.args.size() == 1 && call.args[0].As<std::string>() == "android.settings.WIFI_SETTINGS")
            intent = true;
        if (call.method == "startActivity") started = true;
    }
    EXPECT_TRUE(intent);
    EXPECT_TRUE(started);
}

// A facade call that must throw, with the full text of its message.
struct UnsupportedCase {
    const char* name;
    std::function<void()> call;
    std::string message;
};

// Uses no Facade fixture: these calls have to throw even without a world, services or a started
// facade.
class FacadeUnsupported : public ::testing::TestWithParam<UnsupportedCase> {};

TEST_P(FacadeUnsupported, ThrowsNotImplemented) {
    try {
        GetParam().call();
        // Reached only if the call returns. FAIL leaves the test by returning, not by throwing, so
        // the catch below does not see it; an exception of another type escapes and fails the test
        // too.
        FAIL() << "no exception";
    } catch (const NotImplementedException& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Messages are compared in full, so a change of wording in the facade has to be repeated here.
// Calls that return a value are cast to void, as only the exception counts.
INSTANTIATE_TEST_SUITE_P(
    , FacadeUnsupported,
    ::testing::Values(
        UnsupportedCase{"TrackNoRewardedVideo", [] { PLEXO::TrackNoRewardedVideo("x"); },
                        "The method or operation is not implemented."},
        UnsupportedCase{"GetAppId", [] { (void)PLEXO::GetAppId(); }, "The method or operation is not implemented."},
        UnsupportedCase{"GetParameter", [] { (void)PLEXO::GetParameter("k"); },
                        "Configuration from PLEXO is no longer supported. Use Core.Config instead."},
        UnsupportedCase{"GetLocalParameter", [] { (void)PLEXO::GetLocalParameter("k"); },
                        "Configuration from PLEXO is no longer supported. Use Core.Config instead."},
        UnsupportedCase{"IsRewardedShowed", [] { (void)PLEXO::IsRewardedShowed(); },
                        "If you get this exception, please contact Tech"},
        UnsupportedCase{"ShowMoreGames", [] { PLEXO::ShowMoreGames(); }, "Please use Advertisements"}),
    [](const auto& test) { return std::string(test.param.name); });

// A plain test without the fixture, so no world exists. The start must then stop before the
// announcement, and Instance must give null instead of creating an object.
TEST(FacadeOutsideTheGame, DoesNothingWithoutAWorld) {
    int starts = 0;
    auto handler = PLEXO::InitializationStartEvent += [&starts] { ++starts; };
    PLEXO::StartPLEXO();
    // The handler refers to a local counter, so it must be off the static event before the test
    // ends.
    PLEXO::InitializationStartEvent -= handler;
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(PLEXO::Instance(), nullptr);
}

} // namespace
