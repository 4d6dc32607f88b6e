// The mock plugins service: answers from "testPlugins" with their defaults, the shared node, the
// parameters mock, the delayed steps and their cancelling, the outcome selector, tracking and system.
#include "TestPluginsFixture.h"

#include "framework/kernel/NotImplementedException.h"
#include "engine/core/Reflect.h"

namespace Vantrel::TestPlugins::Testing {
namespace {

using Configuration::TestPluginsConfigNode;
using TestConfig::ActionResult;
using TestConfig::ActionResultExtended;
using TestConfig::TestEvent;
using Utilities::Utils;
using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

using TestPluginsServiceTests = TestPluginsFixture;

// The document is "{}", so the section is missing altogether and the node falls back on its own
// defaults. Twitter is the one that answers with a null pointer, so callers have to test it.
TEST_F(TestPluginsServiceTests, WithoutItsSectionEveryAnswerIsTheDefault) {
    TestPluginsService& p = Start();
    EXPECT_EQ(p.GameState(), Plugins::GameState::MainMenu);
    EXPECT_EQ(p.Config().GetParameter("x", "d"), "d");
    EXPECT_FALSE(p.Config().IsInReview());
    EXPECT_TRUE(p.Config().IsConfigDownloaded());
    EXPECT_EQ(p.System().GetDeviceLocalization(), "US");
    EXPECT_EQ(p.System().GetDeviceLanguage(), "en");
    EXPECT_EQ(p.System().GetDeviceTypeString(), "iPhone8,2");
    EXPECT_FALSE(p.Ads().Video().IsAvailable("any"));
    EXPECT_TRUE(p.Ads().InteractiveIcons().IsAvailable());
    EXPECT_TRUE(p.Ads().Interstitial().IsMoreGamesAvailable());
    EXPECT_FALSE(p.Social().Facebook().IsAvailable());
    EXPECT_FALSE(p.Social().Sms().IsAvailable());
    EXPECT_FALSE(p.Social().Sms().ShowComposer("hi"));
    EXPECT_FALSE(p.Social().Whatsapp().IsAvailable());
    EXPECT_TRUE(p.Social().Rating().IsAvailable());
    EXPECT_EQ(p.Social().Twitter(), nullptr);
    EXPECT_FALSE(p.GameServices().IsAvailable());
    EXPECT_EQ(p.GameServices().GetPlayerName(), "Player1");
    EXPECT_EQ(p.Tracking().GetExponeaSessionNumber(), 0);
    // The player ids are drawn as identifiers; the game and team ids answer the unique one.
    const std::string id = p.GameServices().GetPlayerUniqueId();
    // 36 characters is the length of a GUID written with hyphens: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(p.GameServices().GetGamePlayerId(), id);
    EXPECT_EQ(p.GameServices().GetTeamPlayerId(), id);
    // The Apple id is drawn separately, so it must differ from the unique one.
    EXPECT_NE(p.ConfigNode()->gameServices.appleGamePlayerId, id);
}

TEST_F(TestPluginsServiceTests, EveryMockSharesOneNodeObject) {
    TestPluginsService& p = Start(R"({"testPlugins": {"gameState": "Store"}})");
    EXPECT_EQ(p.GameState(), Plugins::GameState::Store);
    // The raw pointers are compared because equal contents would not be enough: a second copy
    // would pass a value check, yet miss flags written at run time.
    EXPECT_EQ(TestPluginsConfigNode::Read().get(), p.ConfigNode().get());
    // A flag one mock writes is what another reads.
    p.ConfigNode()->gameServices.isLoggedIn = true;
    EXPECT_TRUE(p.GameServices().IsLoggedIn());
}

TEST_F(TestPluginsServiceTests, ParametersComeFromTheConfigurationTreeAndNestedKeysWalkIn) {
    TestPluginsService& p = Start(
        R"({"testPlugins": {"config": {"isInReview": true, "parameters": {"a": "1", "n": {"b": "2"}}}}})");
    EXPECT_EQ(p.Config().GetParameter("a", "d"), "1");
    // A slash steps into a nested object: "n/b" goes to "n" and then to "b". When the last step
    // finds nothing, as with "n/c", the caller's default comes back.
    EXPECT_EQ(p.Config().GetParameter("n/b", "d"), "2");
    EXPECT_EQ(p.Config().GetParameter("n/c", "d"), "d");
    EXPECT_TRUE(p.Config().IsInReview());

    int downloads = 0;
    p.Config().NewConfigDownloaded().Add([&] { ++downloads; });
    // Setting a parameter changes what GetParameter answers and raises NewConfigDownloaded once,
    // both before the call returns.
    p.GetParameters().SetParameter("a", "9");
    EXPECT_EQ(p.Config().GetParameter("a", "d"), "9");
    EXPECT_EQ(downloads, 1);
}

TEST_F(TestPluginsServiceTests, SettingTheGameStateOnlyLogsAndPrivacyIsGone) {
    TestPluginsService& p = Start();
    LogCapture log(Severity::Info);
    p.SetGameState(Plugins::GameState::Gameplay);
    EXPECT_TRUE(log.Contains("Set game state to Gameplay"));
    // The setter leaves the state alone, so the getter still answers the configured default.
    EXPECT_EQ(p.GameState(), Plugins::GameState::MainMenu);
    try {
        p.Privacy();
        // FAIL leaves the test at this point, so a Privacy that returned normally is reported
        // instead of passing unnoticed.
        FAIL() << "Privacy answered";
    } catch (const NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Privacy is no longer implemented. Used Core.GetService<IConsentService>() instead.");
    }
}

TEST_F(TestPluginsServiceTests, InitializedHandlersStillSeeTheServiceUninitialized) {
    // Start is not used because it initializes at once; the handler has to be attached between
    // construction and Initialize.
    UseConfig("{}");
    plugins = std::make_unique<TestPluginsService>();
    std::vector<bool> seen;
    plugins->Initialized().Add([&] { seen.push_back(plugins->IsInitialized()); });
    ICoreServiceBase& contract = *plugins;
    contract.Initialize();
    // The event is raised before the flag is set, so a handler that asks IsInitialized gets false,
    // although the flag is true once Initialize returns.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(plugins->IsInitialized());
}

// A time scale of 0 stops game time, so a delay measured in scaled time would never end. The step
// still comes within 0.1 to 0.8 real seconds, and the fixture's TearDown puts the scale back to 1.
TEST_F(TestPluginsServiceTests, ADelayedStepRunsOnceAfterItsRealTimeEvenWhenTheGameIsStopped) {
    Start();
    ::Engine::Time::SetTimeScale(0.0f);
    int runs = 0;
    Utils::InvokeAfterRealtimeRandom([&] { ++runs; }, 0.1f, 0.8f, "test");
    EXPECT_EQ(Utils::PendingCount(), 1u);
    const double after = SecondsUntil([&] { return runs > 0; });
    EXPECT_GE(after, 0.1 - kFrame);
    EXPECT_LE(after, 0.8 + 2 * kFrame);
    // A further second is longer than the longest delay, so a step that repeated itself would show
    // up as a second run.
    StepSeconds(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Utils::PendingCount(), 0u);
}

TEST_F(TestPluginsServiceTests, DeinitializingCancelsEveryPendingStepAndNoneRunsLater) {
    Start();
    int runs = 0;
    // Equal bounds fix the delay at 0.1 seconds, so the 0.3 seconds stepped next are certain to
    // run it.
    Utils::InvokeAfterRealtimeRandom([&] { ++runs; }, 0.1f, 0.1f, "first");
    StepSeconds(0.3); // the first has run and is not cancelled again
    ASSERT_EQ(runs, 1);
    // No frame is stepped between these calls and Stop, so all three are still pending when the
    // service is deinitialized.
    for (int i = 0; i < 3; ++i) Utils::InvokeAfterRealtimeRandom([&] { ++runs; }, 0.2f, 0.5f, "pending");
    LogCapture log(Severity::Error | Severity::Warning);
    Stop();
    EXPECT_EQ(CountStarting(log.Texts(), "CANCELING #"), 3) << testing::PrintToString(log.Texts());
    // Three lines in total, all of them cancellations, mean that no other warning or error was
    // logged and that the finished first step got no line.
    EXPECT_EQ(log.Texts().size(), 3u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(Utils::PendingCount(), 0u);
    // One second is past the 0.5 second upper bound, so a step that survived the cancelling would
    // have raised the count above 1.
    StepSeconds(1.0);
    EXPECT_EQ(runs, 1);
}

// Each draw must stay within 0.2 to 0.5, and the extremes must come within 0.0001 of both ends.
// That margin is 1/3000 of the range, so 20000 even draws put about 6 or 7 values in it at each
// end. The fixture's fixed seed makes the outcome repeatable.
TEST_F(TestPluginsServiceTests, DelaysCoverBothEndsOfTheirRange) {
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float d = Utils::DrawDelay(0.2f, 0.5f);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_GE(low, 0.2f);
    EXPECT_LE(high, 0.5f);
    EXPECT_LT(low, 0.2001f);
    EXPECT_GT(high, 0.4999f);
}

TEST_F(TestPluginsServiceTests, AnOutcomeRunsOnlyTheChosenCallback) {
    struct Case {
        // The result is kept as a plain int so that the table can hold values with no enumerator.
        // 2 is unnamed in ActionResult but is Cancel in ActionResultExtended, and 3 is unnamed
        // there. An unnamed value runs nothing and is logged as its number.
        int result;
        bool extended;
        std::string ran;
        std::string line;
    };
    const std::vector<Case> cases = {
        {0, false, "success", "PerformAction Success"}, {1, false, "fail", "PerformAction Fail"},
        {2, false, "", "PerformAction 2"},              {2, true, "cancel", "PerformAction Cancel"},
        {3, true, "", "PerformAction 3"},
    };
    for (const Case& c : cases) {
        std::string ran;
        TestEvent event;
        event.SuccessAction = [&] { ran = "success"; };
        event.FailAction = [&] { ran = "fail"; };
        event.CancelAction = [&] { ran = "cancel"; };
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        LogCapture log(Severity::Info);
        if (c.extended)
            event.PerformAction(static_cast<ActionResultExtended>(c.result));
        else
            event.PerformAction(static_cast<ActionResult>(c.result));
        EXPECT_EQ(ran, c.ran) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
    LogCapture log;
    TestEvent empty;
    // With no callbacks set, the chosen outcome is logged as undefined and nothing is called. The
    // spelling "succes" is part of the logged text.
    empty.PerformAction(ActionResult::Success);
    empty.PerformAction(ActionResultExtended::Cancel);
    EXPECT_TRUE(log.Contains("Undefined succes action"));
    EXPECT_TRUE(log.Contains("Undefined cancel action"));
}

TEST_F(TestPluginsServiceTests, TrackingWritesEachCallAsALogLine) {
    TestPluginsService& p = Start();
    Plugins::ITracking& t = p.Tracking();
    LogCapture log(Severity::Info);
    t.LogGAEvent({"level", "1", "start"}, 2.5f);
    t.LogGAEvent({"a", "b"});
    t.LogEvent("e", {{"k", std::string("v")}});
    t.LogEvent("core_config_hash_mismatch");
    t.LogExponeaEvent("e", {{"a", std::string("1")}, {"b", std::nullopt}});
    t.LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus::Complete, "w", "1", "", 30);
    t.LogGAResourcessEvent(Plugins::GameAnalyticsResourceFlowType::Sink, "gems", 5.0f, "car", "c1");
    const auto lines = log.Texts();
    // Has compares whole lines, so these texts pin the exact format. Numbers lose trailing zeros
    // (5.0f becomes 5), an event without a value has no "With value" part, and a parameter without
    // a value leaves its key with nothing after the colon.
    EXPECT_TRUE(Has(lines, "Log Game Analytics Event 'level:1:start' With value '2.5'"));
    EXPECT_TRUE(Has(lines, "Log Game Analytics Event 'a:b'"));
    EXPECT_TRUE(Has(lines, "Log Event 'e' With Params"));
    EXPECT_TRUE(Has(lines, "Log Event core_config_hash_mismatch"));
    EXPECT_TRUE(Has(lines, "Plugins Tracking Log Exponea Event 'e' with parameters:\na:1\nb:\n"));
    EXPECT_TRUE(Has(lines, "Log Game Analytics Progression Event, status: Complete, progression1: w, "
                           "progression2: 1, progression3: , score: 30"));
    EXPECT_TRUE(Has(lines, "Log Game Analytics Resources Event, flowType: Sink, currency: gems, ammount: 5, "
                           "itemType: car, itemId: c1"));
}

TEST_F(TestPluginsServiceTests, TheSystemMockRaisesBackFromBackgroundOnEachResumeWhileInitialized) {
    TestPluginsService& p = Start();
    int back = 0;
    p.System().BackFromBackground().Add([&] { ++back; });
    host.ApplicationPause().Invoke(true);
    EXPECT_EQ(back, 0);
    host.ApplicationPause().Invoke(false);
    // A second resume with no pause before it still counts: each false raises the event, and the
    // mock does not track whether it was paused.
    host.ApplicationPause().Invoke(false);
    EXPECT_EQ(back, 2);
    Stop();
    // The handler is still attached and the service object still exists after Stop, so the
    // unchanged count shows that the mock no longer listens to the host.
    host.ApplicationPause().Invoke(false);
    EXPECT_EQ(back, 2);

    LogCapture log(Severity::Info);
    // These calls come after Stop and still log, so they do not depend on the service being
    // initialized. Vibrate without an argument uses the Medium level.
    p.System().Vibrate();
    p.System().CopyToClipboard("secret");
    EXPECT_TRUE(log.Contains("Test Plugins Vibrate with level 'Medium'"));
    EXPECT_TRUE(log.Contains("Copy to clipboard"));
    EXPECT_FALSE(p.System().IsOnDemandVibrationEnabled());
}

} // namespace
} // namespace Vantrel::TestPlugins::Testing
