// The mock adverts: configured outcomes after random real-time delays, one outcome per show, the
// immediate steps, and the interactive icons.
#include "TestPluginsFixture.h"

namespace Vantrel::TestPlugins::Testing {
namespace {

using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

using AdsPluginsTests = TestPluginsFixture;

TEST_F(AdsPluginsTests, ABannerShowSucceedsAfterItsDelayEvenWhileTheGameIsStopped) {
    Plugins::IBanner& banner = Start().Ads().Banner();
    ::Engine::Time::SetTimeScale(0.0f);
    // The handlers below keep references to local lists like this one, so the lists have to
    // outlive the steps that raise the events.
    std::vector<std::string> shown;
    banner.BannerShowSuccess().Add([&](const std::string& v) { shown.push_back(v); });
    LogCapture log(Severity::Info);
    banner.Show("b", Plugins::BannerPlacement::BottomCenter);
    EXPECT_TRUE(log.Contains("Banner Show b @ BottomCenter"));
    EXPECT_FALSE(banner.IsShown());
    // Steps until the handler has run and gives the time that took. The game's time scale is 0, so
    // a delay counted in game time would never end.
    const double after = SecondsUntil([&] { return !shown.empty(); });
    // The delay is drawn between 0.2 and 0.5 seconds. The slack of one frame below and two above
    // allows for outcomes arriving on whole frames.
    EXPECT_GE(after, 0.2 - kFrame);
    EXPECT_LE(after, 0.5 + 2 * kFrame);
    EXPECT_EQ(shown, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(banner.IsShown());
    EXPECT_EQ(banner.ShownVariant(), "b");

    banner.Hide();
    EXPECT_TRUE(log.Contains("Banner Hide. Shown variant is 'b'"));
    EXPECT_FALSE(banner.IsShown());
}

TEST_F(AdsPluginsTests, TheResultIsReadWhenTheOutcomeArrives) {
    TestPluginsService& p = Start();
    Plugins::IBanner& banner = p.Ads().Banner();
    std::vector<std::string> failed;
    banner.BannerShowFail().Add([&](const std::string& v) { failed.push_back(v); });
    banner.Show("b", Plugins::BannerPlacement::TopLeft);
    // Changed after Show but before the shortest delay is over. The failure proves that the result
    // is not fixed at the time of the call.
    p.ConfigNode()->ads.banner.showBannerResult = TestConfig::ActionResult::Fail;
    // Longer than the longest delay of 0.5 seconds, so the outcome has arrived whatever delay was
    // drawn.
    StepSeconds(0.6);
    EXPECT_EQ(failed, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(banner.IsShown());
}

TEST_F(AdsPluginsTests, EachOfTwoQuickShowsDeliversItsOwnOutcomeOnce) {
    Plugins::IBanner& banner = Start().Ads().Banner();
    std::vector<std::string> shown;
    banner.BannerShowSuccess().Add([&](const std::string& v) { shown.push_back(v); });
    banner.Show("b1", Plugins::BannerPlacement::BottomCenter);
    banner.Show("b2", Plugins::BannerPlacement::BottomCenter);
    StepSeconds(0.6);
    // Each show has its own random delay, so b2 may arrive before b1. Sorting makes the check
    // independent of that order while still catching a lost or doubled outcome.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(AdsPluginsTests, DeinitializingBeforeTheOutcomesDeliversNone) {
    TestPluginsService& p = Start();
    int outcomes = 0;
    p.Ads().Banner().BannerShowSuccess().Add([&](const std::string&) { ++outcomes; });
    p.Ads().Video().ShowingSuccess().Add([&](const std::string&) { ++outcomes; });
    p.Ads().Banner().Show("b", Plugins::BannerPlacement::BottomCenter);
    p.Ads().Video().Show("v");
    {
        LogCapture quiet;
        Stop();
    }
    // Well past the longest delay, so an outcome still pending after Stop would have been counted
    // by now.
    StepSeconds(1.0);
    EXPECT_EQ(outcomes, 0);
}

TEST_F(AdsPluginsTests, AnInterstitialIsOnScreenFromItsShowUntilItsOutcome) {
    Plugins::IInterstitial& interstitial = Start().Ads().Interstitial();
    std::vector<bool> shownInHandler;
    std::vector<std::string> hidden;
    interstitial.InterstitialWillShow().Add([&](const std::string& v) {
        EXPECT_EQ(v, "i");
        // Records the state as seen from inside the event. The false expected below means that the
        // event is raised during Show, before the interstitial counts as shown.
        shownInHandler.push_back(interstitial.IsShown());
    });
    interstitial.InterstitialHide().Add([&](const std::string& v) { hidden.push_back(v); });
    interstitial.Show("i");
    EXPECT_EQ(shownInHandler, (std::vector<bool>{false}));
    EXPECT_TRUE(interstitial.IsShown());
    StepSeconds(0.6);
    EXPECT_EQ(hidden, (std::vector<std::string>{"i"}));
    EXPECT_FALSE(interstitial.IsShown());
    // Guards the reads that follow, since there may be no record of a last show.
    ASSERT_NE(interstitial.LastShown(), nullptr);
    EXPECT_EQ(interstitial.LastShown()->ProviderId(), "TestInterstitial");
    EXPECT_EQ(interstitial.LastShown()->Variant(), "i");
    EXPECT_FALSE(interstitial.LastShown()->WasClicked());
}

TEST_F(AdsPluginsTests, HidingAnInterstitialBeforeAnyShowReportsNoVariant) {
    TestPluginsService& p = Start();
    // Uses the mock's own type instead of the plugin interface, in order to call Hide without a
    // show before it.
    Adverts::Interstitial& interstitial = p.AdsMock().InterstitialMock();
    std::vector<std::string> hidden;
    interstitial.InterstitialHide().Add([&](const std::string& v) { hidden.push_back(v); });
    interstitial.Hide();
    // The event carries an empty text when there is no variant, while the record checked below
    // keeps the difference and holds no value at all.
    EXPECT_EQ(hidden, (std::vector<std::string>{""}));
    ASSERT_NE(interstitial.LastShown(), nullptr);
    EXPECT_EQ(interstitial.LastShown()->ProviderId(), "TestInterstitial");
    EXPECT_FALSE(interstitial.LastShown()->Variant().has_value());
}

TEST_F(AdsPluginsTests, VideoOutcomesFollowTheConfiguredResult) {
    struct Case {
        int result;
        std::string raised;
        std::optional<std::string> provider;
    };
    // Result 0 raises success, 1 fail and 2 cancel. Only the success leaves a provider name in the
    // record.
    for (const Case& c : std::vector<Case>{{0, "success", "TestVideo"}, {1, "fail", std::nullopt},
                                           {2, "cancel", std::nullopt}}) {
        std::string json = R"({"testPlugins": {"ads": {"video": {"showVideoResult": )";
        json += std::to_string(c.result);
        json += "}}}}";
        // Every case gets a freshly started service with its own configuration, which is why the
        // loop body ends with Stop.
        TestPluginsService& p = Start(json);
        Plugins::IVideo& video = p.Ads().Video();
        std::vector<std::string> raised;
        video.ShowingStart().Add([&](const std::string& v) { raised.push_back("start:" + v); });
        video.ShowingSuccess().Add([&](const std::string& v) { raised.push_back("success:" + v); });
        video.ShowingFail().Add([&](const std::string& v) { raised.push_back("fail:" + v); });
        video.ShowingCancel().Add([&](const std::string& v) { raised.push_back("cancel:" + v); });
        video.Show();
        EXPECT_TRUE(video.IsShowing());
        // Show without an argument uses the empty text as variant. While the video runs, the
        // variant is therefore present but empty, and afterwards it is absent.
        EXPECT_EQ(video.ShownVariant(), "");
        StepSeconds(0.6);
        // The list holds the start and exactly one outcome. With result 1 it is "start:" followed
        // by "fail:", each with the empty variant after the colon.
        EXPECT_EQ(raised, (std::vector<std::string>{"start:", c.raised + ":"})) << c.result;
        EXPECT_FALSE(video.IsShowing());
        EXPECT_FALSE(video.ShownVariant().has_value());
        ASSERT_NE(video.LastShown(), nullptr);
        EXPECT_EQ(video.LastShown()->ProviderId(), c.provider) << c.result;
        // Stops the service before the list that the handlers write to goes out of scope.
        Stop();
    }
}

TEST_F(AdsPluginsTests, IconsKeepShownVariantsInOrderWithDuplicates) {
    Plugins::IInteractiveIcons& icons = Start().Ads().InteractiveIcons();
    int shown = 0, hidden = 0;
    icons.IconsShown().Add([&](const std::string&) { ++shown; });
    icons.IconsHidden().Add([&](const std::string&) { ++hidden; });
    icons.Show("a");
    icons.Show("a");
    // Showing twice gave a, a, and hiding takes away one of them, so one a is left and the icons
    // still count as shown.
    icons.Hide("a");
    EXPECT_EQ(icons.ShownVariants(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(icons.IsShown());
    // This variant was never shown. The list stays as it is, but the hidden event is raised all
    // the same, which is why the count below is 2.
    icons.Hide("never");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(icons.ShownVariants().size(), 1u);

    LogCapture log(Severity::Info);
    icons.RegisterInteractiveIconPlacement(10.5f, 20.0f, 3.0f);
    // The position is written without trailing zeros, so 20.0 appears as 20.
    EXPECT_TRUE(log.Contains("Register interactive icon @ (10.5, 20)"));
}

} // namespace
} // namespace Vantrel::TestPlugins::Testing
