// The cross-promotion formats as providers of the ads service: the wait for an ad, tracking parameters,
// reward and banner displays against the desktop web views and the loopback tracking routes, and the
// ads service's more-games controller.
#include "WebViewFixtures.h"

#include "../ads/AdsTestSupport.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/crosspromo/advertisementsprovider/CrossPromoProviders.h"
#include "framework/crosspromo/advertisementsprovider/MoreGamesController.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/initialization/CoreInitializer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Vantrel::Advertisements::Testing {
// An explicit specialization belongs in the support code's own namespace and must be declared
// before anything instantiates the template for this interface. It therefore stands ahead of the
// providers below, which use ScriptedProvider with IMoreGamesAdResult.
template <> struct ResultOf<CrossPromo::AdvertisementsProvider::MoreGames::IMoreGamesAdResult> {
    using Type = CrossPromo::AdvertisementsProvider::MoreGames::MoreGamesResult;
};
} // namespace Vantrel::Advertisements::Testing

namespace Vantrel::CrossPromo::Testing {

using AdvertisementsProvider::MoreGames::IMoreGamesAdResult;

// A more-games page of another source, which can be hidden (it then reports Hidden).
template <class Base> class RecordingShows : public Base {
public:
    // Placements passed to Show, oldest first. A call count alone could not prove that a page
    // shown again comes back with the placement it had before.
    std::vector<std::string> shows;
    void Show(const std::string& placement) override {
        shows.push_back(placement);
        Base::Show(placement);
    }
};

// The second base is the whole difference from FixedMoreGamesProvider: implementing
// IHideableAdProvider is how a provider offers Hide to the controller.
class HideableMoreGamesProvider final
    : public RecordingShows<Advertisements::Testing::ScriptedProvider<IMoreGamesAdResult>>,
      public Advertisements::IHideableAdProvider {
public:
    int hideCalls = 0;
    // Hidden is reported from inside the call, so whoever asked for the hide has already received
    // the state change when Hide returns.
    void Hide() override {
        ++hideCalls;
        Report(Advertisements::AdState::Hidden);
    }
};
// One that cannot.
class FixedMoreGamesProvider final
    : public RecordingShows<Advertisements::Testing::ScriptedProvider<IMoreGamesAdResult>> {};

// No test adds an instance by hand, yet MoreGamesUnit::Only finds one among the controller's
// providers. This registration, with its link to the unit's provider interface, is what makes the
// class discoverable.
ENGINE_REFLECT_BASES(HideableMoreGamesProvider, "Tests.CrossPromo.HideableMoreGamesProvider",
                     BASES(Advertisements::IAdUnitProvider<IMoreGamesAdResult>));
ENGINE_REFLECT_BASES(FixedMoreGamesProvider, "Tests.CrossPromo.FixedMoreGamesProvider",
                     BASES(Advertisements::IAdUnitProvider<IMoreGamesAdResult>));

namespace {

using Advertisements::AdState;
using AdvertisementsProvider::CrossPromoBannerProvider;
using AdvertisementsProvider::CrossPromoInterstitialProvider;
using AdvertisementsProvider::CrossPromoRewardedProvider;
using FilteredLogger::Severity;
using Sdk::CrossPromotion::DesktopWebViews;
using Sdk::CrossPromotion::WebViewKind;
using Vantrel::Testing::LogCapture;

// Begins with a comma because StartService receives it as further members of an already opened
// JSON object. The identifiers are the placements that the tests feed, prepare and show.
constexpr const char* Placements = R"(, "interstitialConfiguration": {"defaultPlacementIdentifier": "inter"},
    "rewardedConfiguration": {"defaultPlacementIdentifier": "reward"},
    "bannerConfiguration": {"defaultPlacementIdentifier": "strip"})";

// The framework started with its engine host only, as the providers' wait expects.
void StartCore() {
    LogCapture quiet;
    // Shutting down first gives every start the same stopped state, also when a test calls
    // StartCore a second time in mid-test.
    Core::ShutDown(true);
    // The filter has to be set before Initialize. Its two prefixes let through the host's
    // interface and its implementation, so none of the other services come up with the framework.
    Core::CoreInitializer().SetServiceTypeFilter([](const Engine::TypeInfo& type) {
        return type.FullName().starts_with("Vantrel.Engine.IEngineHostService") ||
               type.FullName().starts_with("Vantrel.Engine.EngineHostService");
    });
    Core::Initialize();
}
void StopCore() {
    LogCapture quiet;
    Core::ShutDown(true);
    // The filter outlives the shutdown, so an empty one is put back; otherwise later tests in the
    // same process would start a framework with the engine host only.
    Core::CoreInitializer().SetServiceTypeFilter({});
}

// Adds a running framework to the web view fixture, because the providers' wait depends on it,
// together with a started service and the creative files its campaigns point to.
class CrossPromoProviders : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The providers' wait follows the framework's start and stop.
        _wasLinked = CoreSeam::IsLinkedToCore();
        // The link is made before StartCore, and its earlier value is kept so that TearDown can
        // restore it for the tests that follow.
        CoreSeam::SetLinkedToCore(true);
        StartCore();
        StartService(Placements);
        hostPath = WriteFile("creative/index.html");
        videoPath = WriteFile("creative/clip.mp4", "video");
    }
    void TearDown() override {
        // The framework stops while the link is still on, then the link is restored, and the base
        // fixture goes last: the reverse of SetUp.
        StopCore();
        CoreSeam::SetLinkedToCore(_wasLinked);
        WebViewTest::TearDown();
    }

    // Hands the unit's controller a waterfall with a single campaign. A second call with another
    // app, as in the tracking test, supplies the campaign for the next display.
    void Feed(AdUnit unit, const std::string& placement, const std::string& app = "com.maker.racer") {
        // Banners get a webm address and the other formats an mp4 one, while the local file behind
        // both is the same clip.
        const bool banner = unit == AdUnit::Banner;
        service->GetAdUnitController(unit)->SetWaterfallsData(
            {WebCampaign(app, placement, hostPath, banner ? "https://cdn.example/clip.webm" : "https://cdn.example/clip.mp4",
                         videoPath)});
    }
    // Plays frames for `seconds` of engine time.
    void PlayFor(double seconds) { PlayFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Adds a handler to those the provider already has instead of replacing them. It writes into
    // the caller's vector by reference, so tests can compare the exact order of states.
    static void Record(Advertisements::IAdState& provider, std::vector<AdState>& states) {
        provider.SetStateChanged(provider.StateChanged() + [&states](AdState state) { states.push_back(state); });
    }
    // Compares whole messages, not parts of them. The texts are kept in a local vector so that
    // both iterators belong to the same container.
    static long Count(const LogCapture& logs, const std::string& text) {
        const std::vector<std::string> texts = logs.Texts();
        return std::count(texts.begin(), texts.end(), text);
    }

    std::string hostPath;
    std::string videoPath;

private:
    bool _wasLinked = false;
};

TEST_F(CrossPromoProviders, APrepareWithoutAnAdWaitsOnceAndIsReadyWhenACampaignArrives) {
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    CrossPromoRewardedProvider provider;
    std::vector<AdState> states;
    Record(provider, states);
    provider.Prepare("reward");
    EXPECT_EQ(provider.State(), AdState::Preparing);
    EXPECT_TRUE(provider.IsWaiting());
    provider.Prepare("reward");
    // The second Prepare finds the first one's task still waiting: it logs that and starts no
    // other, hence one start line after two calls.
    EXPECT_EQ(Count(logs, "[CrossPromoRewardedProvider:CrossPromoRewardedProvider:StartWaitTask] Starting task."), 1);
    EXPECT_EQ(Count(logs, "[CrossPromoRewardedProvider:CrossPromoRewardedProvider:Prepare] Wait for Ad task was not "
                          "null (still waiting)."),
              1);

    // This plays 72 frames (1.2 * 60 + 0.5, cut to a whole number), enough for the first waiting
    // message but not for the second.
    PlayFor(1.2);
    EXPECT_EQ(Count(logs, "[CrossPromoRewardedProvider:WaitForAdReady] Waiting for ad."), 1);
    PlayFor(3.0);
    // Only the second and the fourth pause say so.
    EXPECT_EQ(Count(logs, "[CrossPromoRewardedProvider:WaitForAdReady] Waiting for ad."), 2);
    EXPECT_EQ(provider.State(), AdState::Preparing);

    // Nothing calls Prepare again after the campaign arrives. The wait already running has to
    // notice it within the next 33 frames.
    Feed(AdUnit::Rewarded, "reward");
    PlayFor(0.55);
    EXPECT_EQ(provider.State(), AdState::Ready);
    EXPECT_FALSE(provider.IsWaiting());
    EXPECT_NE(provider.CurrentAd(), nullptr);
    // Counts the reports and not just the final state, since a wait that reported Ready twice
    // would end in the same state.
    EXPECT_EQ(std::count(states.begin(), states.end(), AdState::Ready), 1);
}

TEST_F(CrossPromoProviders, APrepareWithAnAdIsReadyAtOnceWithoutAWait) {
    Feed(AdUnit::Interstitial, "inter");
    CrossPromoInterstitialProvider provider;
    std::vector<AdState> states;
    Record(provider, states);
    provider.Prepare("inter");
    // No frame is played between Prepare and this check, so both states must have been reported
    // inside the call itself.
    EXPECT_EQ(states, (std::vector<AdState>{AdState::Preparing, AdState::Ready}));
    EXPECT_FALSE(provider.IsWaiting());
}

TEST_F(CrossPromoProviders, AFrameworkRestartedDuringTheWaitLetsTheNextPrepareWaitAgain) {
    CrossPromoRewardedProvider provider;
    provider.Prepare("reward");
    // Lets 36 frames pass so that the wait is well under way when the framework stops.
    PlayFor(0.6);
    ASSERT_TRUE(provider.IsWaiting());
    bool stopped = false;
    {
        LogCapture quiet;
        Core::Deinitialize([&] { stopped = true; });
    }
    // The callback must have run by the time Deinitialize returned, as no frames are played in
    // between.
    ASSERT_TRUE(stopped);
    // The wait ends by itself once the framework is gone. The provider stays in Preparing and
    // reports no failure, so the state alone does not tell whether a wait is running; IsWaiting
    // does.
    EXPECT_TRUE(PlayUntil([&] { return !provider.IsWaiting(); }, std::chrono::seconds(2)));
    EXPECT_EQ(provider.State(), AdState::Preparing);

    StartCore();
    // The provider is still Preparing from the first call. That must not keep it from starting a
    // new wait, or it would never become ready.
    provider.Prepare("reward");
    EXPECT_TRUE(provider.IsWaiting());
    // A second without a campaign shows that the new wait keeps going before there is anything to
    // find.
    PlayFor(1.0);
    Feed(AdUnit::Rewarded, "reward");
    PlayFor(0.55);
    EXPECT_EQ(provider.State(), AdState::Ready);
}

TEST_F(CrossPromoProviders, TrackingParametersReachTheNextShownAdOnly) {
    Feed(AdUnit::Interstitial, "inter", "com.maker.one");
    CrossPromoInterstitialProvider provider;
    provider.Prepare("inter");
    // Added after Prepare and before Show: a parameter still reaches an ad that has already been
    // prepared.
    provider.AddTrackingParameter("af_sub3", "internal-fill");
    provider.Show("inter");
    ASSERT_TRUE(PlayUntil([&] { return provider.State() == AdState::Showing; }));
    ASSERT_TRUE(DesktopWebViews::TapAd(WebViewKind::Interstitial));
    // The click counts once its tracking request has come back, which may be after the route saw it.
    ASSERT_TRUE(PlayUntil([&] { return !Hits("/click").empty() && provider.CurrentResult()->WasClicked(); }));
    ASSERT_TRUE(DesktopWebViews::TapClose(WebViewKind::Interstitial));
    ASSERT_TRUE(PlayUntil([&] { return provider.State() == AdState::Finished; }));
    EXPECT_TRUE(provider.CurrentResult()->WasSuccess());
    EXPECT_TRUE(provider.CurrentResult()->WasClicked());

    // The impression and the click are separate requests: either may reach the routes first.
    ASSERT_TRUE(PlayUntil([&] { return !Hits("/track/impression").empty(); }));
    const auto impressions = Hits("/track/impression");
    ASSERT_EQ(impressions.size(), 1u);
    // The parameter is expected at the very end of the address, for the impression here and for
    // the click below.
    EXPECT_TRUE(impressions[0].target.ends_with("&af_sub3=internal-fill")) << impressions[0].target;
    const auto clicks = Hits("/click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks[0].target.ends_with("&af_sub3=internal-fill")) << clicks[0].target;

    Feed(AdUnit::Interstitial, "inter", "com.maker.two");
    // There is no second Prepare; Show takes the newly fed campaign itself. No parameter is added
    // either, so one found in its requests would be left over from the first ad.
    provider.Show("inter");
    ASSERT_TRUE(PlayUntil([&] { return provider.State() == AdState::Showing; }));
    ASSERT_TRUE(DesktopWebViews::TapAd(WebViewKind::Interstitial));
    // The routes keep the first ad's hits, so the totals to wait for are two clicks and two
    // impressions. Index 1 below is then the second ad's request.
    ASSERT_TRUE(PlayUntil([&] { return Hits("/click").size() == 2 && Hits("/track/impression").size() >= 2; }));
    // The second ad ends as the first did, its click counted, so no request of it is still in flight when
    // the test ends (one still held the ad at the end on a busy machine).
    ASSERT_TRUE(PlayUntil([&] { return provider.CurrentResult()->WasClicked(); }));
    ASSERT_TRUE(DesktopWebViews::TapClose(WebViewKind::Interstitial));
    ASSERT_TRUE(PlayUntil([&] { return provider.State() == AdState::Finished; }));
    const auto later = Hits("/track/impression");
    ASSERT_EQ(later.size(), 2u);
    EXPECT_NE(later[1].target.find("com.maker.two"), std::string::npos);
    EXPECT_EQ(later[1].target.find("af_sub3"), std::string::npos) << later[1].target;
    EXPECT_EQ(Hits("/click")[1].target.find("af_sub3"), std::string::npos);
}

TEST_F(CrossPromoProviders, ARewardedDisplayThatGrantedTheRewardFinishesRewarded) {
    Feed(AdUnit::Rewarded, "reward");
    // With a required viewing time of zero the reward is granted without waiting, so closing the
    // ad straight away still counts as rewarded.
    DesktopWebViews::SetRewardedViewTime(0);
    CrossPromoRewardedProvider provider;
    provider.Prepare("reward");
    provider.Show("reward");
    ASSERT_TRUE(PlayUntil([&] { return provider.State() == AdState::Showing; }));
    ASSERT_TRUE(DesktopWebViews::TapClose(WebViewKind::Rewarded));
    ASSERT_TRUE(PlayUntil([&] { return provider.State() == AdState::Finished; }));
    const auto result = provider.CurrentResult();
    EXPECT_TRUE(result->WasSuccess());
    EXPECT_TRUE(result->WasRewarded());
    EXPECT_EQ(result->Placement(), "reward");
    // The finished ad is released while its result stays readable.
    EXPECT_EQ(provider.CurrentAd(), nullptr);
}

TEST_F(CrossPromoProviders, ABannerShowReportsShowingAtOnceAndWithoutAnAdFailsWithoutIt) {
    CrossPromoBannerProvider empty;
    std::vector<AdState> failed;
    Record(empty, failed);
    {
        LogCapture quiet;
        // With no campaign, Show reports ShowFailed alone. WillShow must not come first, as
        // listeners would take it for a display about to begin.
        empty.Show("strip");
    }
    EXPECT_EQ(failed, (std::vector<AdState>{AdState::ShowFailed}));

    Feed(AdUnit::Banner, "strip");
    CrossPromoBannerProvider provider;
    std::vector<AdState> states;
    Record(provider, states);
    provider.Show("strip");
    // Both states arrive within Show, with no frames played: the banner does not wait for its web
    // view before it reports.
    EXPECT_EQ(states, (std::vector<AdState>{AdState::WillShow, AdState::Showing}));
    EXPECT_TRUE(provider.CurrentResult()->WasSuccess());
}

// The ads service's more-games unit between other full-screen ads.
class MoreGamesUnit : public ::testing::Test {
protected:
    // The world comes first, then the engine host, and both are in place before the ads service
    // and its configuration are made reachable for the controller.
    void SetUp() override {
        world = std::make_unique<Engine::World>();
        static_cast<ICoreServiceBase&>(host).Initialize();
        CoreSeam::SetEngineHost(&host);
        CoreSeam::SetService<Advertisements::AdvertisementsService>(&ads);
        config = std::make_unique<Advertisements::Testing::AdsConfig>("{}");
    }
    void TearDown() override {
        // The controller stops while the world can still step. The five frames let its remaining
        // work run out before the services it uses are taken away.
        controller.Deinitialize();
        PlayFrames(5);
        config.reset();
        CoreSeam::SetService<Advertisements::AdvertisementsService>(nullptr);
        CoreSeam::SetEngineHost(nullptr);
        static_cast<ICoreServiceBase&>(host).Deinitialize();
        world.reset();
    }
    void PlayFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world->StepFrame(1.0 / 60.0);
    }
    // Cuts the controller's provider list down to the one of type P, so no other source can win
    // the show. The shared pointer is copied before assign drops the rest. P must be registered,
    // as the result is used without a check.
    template <class P> std::shared_ptr<P> Only() {
        std::shared_ptr<P> kept;
        auto& providers = const_cast<std::vector<Advertisements::ProviderPtr<IMoreGamesAdResult>>&>(controller.Providers());
        for (const auto& provider : providers)
            if (auto typed = std::dynamic_pointer_cast<P>(provider)) kept = typed;
        providers.assign(1, kept);
        kept->ready = true;
        // The states the provider reports on each Show, in this order. They bring the controller
        // to Showing without a real page.
        kept->onShow = {AdState::WillShow, AdState::Showing};
        return kept;
    }

    std::unique_ptr<Engine::World> world;
    EngineHostService host;
    Advertisements::AdvertisementsService ads;
    std::unique_ptr<Advertisements::Testing::AdsConfig> config;
    // Declared last and so destroyed first, before the services and the world declared above it.
    AdvertisementsProvider::MoreGames::MoreGamesController controller;
};

TEST_F(MoreGamesUnit, AnotherFullScreenAdHidesAHideablePageAndItsEndShowsThePageAgain) {
    controller.Initialize();
    PlayFrames(3); // the unit's first preparation
    const auto page = Only<HideableMoreGamesProvider>();
    controller.Show("menu");
    PlayFrames(3);
    ASSERT_EQ(page->showCalls, 1);
    ASSERT_EQ(controller.State(), AdState::Showing);
    // The event is handed straight to the controller, so no second ad unit is needed to play the
    // other full-screen ad.
    controller.OnAdEvent(Advertisements::Events::FullscreenAdShownEvent{});
    // WasShown stays true although the page is now hidden. It tells a page pushed aside by another
    // ad from one that was never open.
    EXPECT_TRUE(controller.WasShown());
    EXPECT_EQ(page->hideCalls, 1);
    controller.OnAdEvent(Advertisements::Events::FullscreenAdHiddenEvent{});
    PlayFrames(3);
    // Two entries with one placement: the page returned by a second Show, using the placement of
    // the first.
    EXPECT_EQ(page->shows, (std::vector<std::string>{"menu", "menu"}));
}

TEST_F(MoreGamesUnit, APageThatCannotHideStaysAndIsShownAgainAfterwards) {
    controller.Initialize();
    PlayFrames(3);
    const auto page = Only<FixedMoreGamesProvider>();
    controller.Show("shop");
    PlayFrames(3);
    ASSERT_EQ(controller.State(), AdState::Showing);
    controller.OnAdEvent(Advertisements::Events::FullscreenAdShownEvent{});
    // Without IHideableAdProvider there is nothing to call, so the page remains in Showing while
    // the other ad is up.
    EXPECT_EQ(controller.State(), AdState::Showing);
    controller.OnAdEvent(Advertisements::Events::FullscreenAdHiddenEvent{});
    PlayFrames(3);
    // The page is shown again even though it never left Showing, so the repeat does not depend on
    // a Hidden report.
    EXPECT_EQ(page->shows, (std::vector<std::string>{"shop", "shop"}));
}

TEST_F(MoreGamesUnit, TheServiceGivesThisControllerAsItsMoreGamesUnit) {
    ads.Initialize();
    // The first check proves that the service has such a unit, the second that its concrete type
    // is the cross-promotion controller. This is the service's own instance, not the fixture's.
    EXPECT_NE(AdvertisementsProvider::MoreGames::MoreGamesAdvertisementServiceExtensions::GetCrossPromoMoreGamesController(ads),
              nullptr);
    EXPECT_NE(dynamic_cast<AdvertisementsProvider::MoreGames::MoreGamesController*>(
                  AdvertisementsProvider::MoreGames::MoreGamesAdvertisementServiceExtensions::GetCrossPromoMoreGamesController(ads)),
              nullptr);
    ads.Deinitialize();
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
