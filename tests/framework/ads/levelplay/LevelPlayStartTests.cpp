// The mediation start-up: its gates, the order of its calls, its consent flags, the user journey and
// the impressions it forwards.
#include "LevelPlayTestSupport.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Vantrel::Advertisements::LevelPlay::Testing {
namespace {

using ::Vantrel::Testing::LogCapture;

// The whole start runs inside the first call, since neither consent nor attribution holds it back.
// Steps picks the named calls in the order they were made: consent flags, segment and user id all
// come before init, and the ad quality SDK is initialized just ahead of it.
TEST_F(LevelPlayTest, GatesDecidedAtTheFirstCallStartTheSdkInOrderWithinThatCall) {
    std::vector<std::string> called;
    LevelPlayUtils::EnsureIronSourceIsInitialized([&] { called.push_back("first"); });
    LevelPlayUtils::EnsureIronSourceIsInitialized([&] { called.push_back("second"); });
    EXPECT_EQ(Steps({"validateIntegration", "setDataProcessingOptions", "setMetaData", "setConsent", "setAdaptersDebug",
                     "setSegment", "shouldTrackNetworkState", "setUserId", "initialize", "init"}),
              (std::vector<std::string>{
                  "levelPlay.validateIntegration()",
                  "audienceNetwork.setDataProcessingOptions([],0,0)",
                  R"(levelPlay.setMetaData("do_not_sell","false"))",
                  R"(levelPlay.setMetaData("Moloco_COPPA","true"))",
                  "levelPlay.setConsent(true)",
                  "levelPlay.setAdaptersDebug(false)",
                  R"(levelPlay.setSegment("seg"))",
                  "levelPlay.shouldTrackNetworkState(true)",
                  R"(levelPlay.setUserId("device-1"))",
                  R"(adQuality.setUserId("device-1"))",
                  R"(adQuality.initialize("android.app.Activity","app-key","device-1"))",
                  R"(levelPlay.init("app-key"))",
              }));
    // The callbacks wait for the SDK to report that it has started, which takes a world step. They
    // then run in the order they were queued.
    EXPECT_TRUE(called.empty());
    world.Step();
    EXPECT_TRUE(LevelPlayUtils::ironSourceInitialized());
    EXPECT_EQ(called, (std::vector<std::string>{"first", "second"}));
    // After the start a callback runs at once within the call, and a null one is accepted.
    LevelPlayUtils::EnsureIronSourceIsInitialized([&] { called.push_back("third"); });
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_EQ(called.back(), "third");
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

TEST_F(LevelPlayTest, AnUnknownAdvertisingIdentifierWaitsForItsAnswerThenForTheLegalConsent) {
    // Two gates are closed here: the identifier is unknown, and the mediation has no status of its
    // own.
    consent.advertisingId = ConsentStatus::Unknown;
    consent.statuses.clear();
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_TRUE(ConsentSteps().empty());
    // An answer of another kind changes nothing.
    consent.ConsentChanged().Invoke(ConsentType::Legal);
    EXPECT_TRUE(ConsentSteps().empty());
    // The identifier is answered, but neither the mediation's own status nor the legal ask is known.
    consent.advertisingId = ConsentStatus::Granted;
    consent.ConsentChanged().Invoke(ConsentType::AdvertisingIdentifier);
    EXPECT_TRUE(ConsentSteps().empty());
    EXPECT_EQ(Count("levelPlay", "init"), 0);
    // Both values are set before the event, because the event carries just the kind of consent and
    // the statuses are read again when it arrives.
    consent.statuses["rkLvlPly1"] = ConsentStatus::Granted;
    consent.legalAsked = true;
    consent.ConsentChanged().Invoke(ConsentType::Legal);
    // Granted consent sends four calls, with do_not_sell as the opposite of the consent flag.
    EXPECT_EQ(ConsentSteps(), (std::vector<std::string>{"audienceNetwork.setDataProcessingOptions([],0,0)",
                                                        R"(levelPlay.setMetaData("do_not_sell","false"))",
                                                        R"(levelPlay.setMetaData("Moloco_COPPA","true"))",
                                                        "levelPlay.setConsent(true)"}));
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

// A failed ask settles nothing while the legal consent has not been asked. Once it has, the
// missing status counts as a refusal and the start goes ahead.
TEST_F(LevelPlayTest, AFailedAskAfterTheLegalConsentWasAskedDecidesAsNotGranted) {
    consent.statuses.clear();
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    consent.AskForConsentFailed().Invoke("no network");
    EXPECT_TRUE(ConsentSteps().empty());
    consent.legalAsked = true;
    consent.AskForConsentFailed().Invoke("no network");
    EXPECT_EQ(ConsentSteps().back(), "levelPlay.setConsent(false)");
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

TEST_F(LevelPlayTest, ADecisionTakenBeforeTheLegalAnswersAreAppliedIsCorrectedByTheLegalChange) {
    // Asked, but the mediation's own answer is not applied yet: the SDK starts as not granted.
    consent.statuses.clear();
    consent.legalAsked = true;
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_EQ(ConsentSteps().back(), "levelPlay.setConsent(false)");
    EXPECT_EQ(Count("levelPlay", "init"), 1);
    consent.statuses["rkLvlPly1"] = ConsentStatus::Granted;
    // Sends the flags again with the new status; init is not repeated.
    consent.ConsentChanged().Invoke(ConsentType::Legal);
    EXPECT_EQ(ConsentSteps().back(), "levelPlay.setConsent(true)");
    EXPECT_EQ(Sdk::Mediation::IronSource::Agent().MetaData("do_not_sell"), "false");
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

TEST_F(LevelPlayTest, DeniedConsentSendsTheRefusalAndStillStartsAndALaterChangeSendsAgain) {
    consent.statuses["rkLvlPly1"] = ConsentStatus::Denied;
    // Holds the start back until the identifier event below, so the refusal is sent from that
    // event and not from the first request.
    consent.advertisingId = ConsentStatus::Unknown;
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    consent.advertisingId = ConsentStatus::Denied;
    consent.ConsentChanged().Invoke(ConsentType::AdvertisingIdentifier);
    // A refusal sends three calls: the data processing options that go out on consent are left
    // out.
    EXPECT_EQ(ConsentSteps(), (std::vector<std::string>{R"(levelPlay.setMetaData("do_not_sell","true"))",
                                                        R"(levelPlay.setMetaData("Moloco_COPPA","false"))",
                                                        "levelPlay.setConsent(false)"}));
    EXPECT_EQ(Count("levelPlay", "init"), 1);
    world.Step();
    EXPECT_TRUE(LevelPlayUtils::ironSourceInitialized());
    // The player changes their mind later: the new decision reaches the SDK, which keeps running.
    consent.statuses["rkLvlPly1"] = ConsentStatus::Granted;
    // The identifier stays Denied, yet the flags turn to granted: its answer ends the wait, while
    // the mediation's own status decides the consent. An event of either kind leads to a fresh
    // reading of that status.
    consent.ConsentChanged().Invoke(ConsentType::AdvertisingIdentifier);
    EXPECT_EQ(Sdk::Mediation::IronSource::Agent().MetaData("do_not_sell"), "false");
    EXPECT_EQ(Sdk::Mediation::IronSource::Agent().Consent(), true);
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

TEST_F(LevelPlayTest, WithoutAConsentServiceTheStartProceedsAsNotGranted) {
    // With no service there is nothing to wait for, so the start passes the consent gate and sends
    // the same three calls as a refusal.
    CoreSeam::SetService<Privacy::IConsentService>(nullptr);
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_EQ(ConsentSteps(), (std::vector<std::string>{R"(levelPlay.setMetaData("do_not_sell","true"))",
                                                        R"(levelPlay.setMetaData("Moloco_COPPA","false"))",
                                                        "levelPlay.setConsent(false)"}));
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

TEST_F(LevelPlayTest, TheSdkWaitsForTheAttributionProviderAndTakesItsDeviceId) {
    // Consent is left as the fixture grants it, so attribution is the one gate that holds.
    attribution.started = false;
    attribution.deviceId = "device-late";
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_EQ(Count("levelPlay", "init"), 0);
    EXPECT_EQ(Count("levelPlay", "setUserId"), 0);
    // Start releases the waiting request within this call. The device id goes to the mediation and
    // to the ad quality SDK alike, so both wait for the provider.
    attribution.Start();
    EXPECT_EQ(Sdk::Mediation::IronSource::Agent().UserId(), "device-late");
    EXPECT_EQ(Steps({"initialize"}), (std::vector<std::string>{
                                         R"(adQuality.initialize("android.app.Activity","app-key","device-late"))"}));
    EXPECT_EQ(Count("levelPlay", "init"), 1);
}

struct JourneyCase {
    const char* name;
    const char* before; // nullptr: no change before the start
    const char* expectedId;
};

class UserJourneyStart : public LevelPlayTest, public ::testing::WithParamInterface<JourneyCase> {};

// A change before the start is stored and sends nothing, so the id reaches the ad quality SDK
// through initialize. A change after the start is forwarded as changeUserId.
TEST_P(UserJourneyStart, TheAdQualitySdkStartsWithTheIdKnownAtTheStart) {
    const JourneyCase& c = GetParam();
    if (c.before) journey.ChangeUserId(c.before);
    EXPECT_EQ(Count("adQuality", "changeUserId"), 0);
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_EQ(Steps({"initialize"}),
              (std::vector<std::string>{std::string(R"(adQuality.initialize("android.app.Activity","app-key",")") +
                                        c.expectedId + "\")"}));
    EXPECT_EQ(journey.UserId(), c.expectedId);
    journey.ChangeUserId("player-9");
    EXPECT_EQ(Steps({"changeUserId"}), (std::vector<std::string>{R"(adQuality.changeUserId("player-9"))"}));
    EXPECT_EQ(journey.UserId(), "player-9");
}

// An emptied id counts as no id, so the device id is used, as in the row without a change.
INSTANTIATE_TEST_SUITE_P(, UserJourneyStart,
                         ::testing::Values(JourneyCase{"NoChange", nullptr, "device-1"},
                                           JourneyCase{"ChangedBefore", "player-1", "player-1"},
                                           JourneyCase{"EmptiedBefore", "", "device-1"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelPlayTest, AFailingAdQualityStartIsLoggedAndTheSdkStillStarts) {
    Settings(R"({"levelPlay": {"adQualityFault": "throw"}})");
    // Created before the start, since the failure is logged during that call.
    LogCapture logs;
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    EXPECT_TRUE(logs.Contains(
        "[LevelPlay] User journey failed to start: java.lang.IllegalStateException: ad quality SDK failed to start"));
    // The ad quality fault does not stop the mediation: init is still made in the same call.
    EXPECT_EQ(Count("levelPlay", "init"), 1);
    world.Step();
    EXPECT_TRUE(LevelPlayUtils::ironSourceInitialized());
}

TEST_F(LevelPlayTest, AnImpressionFromTheSdkThreadReachesTheAdsServiceWithRevenueZeroWhenItHasNone) {
    Settings(R"({"levelPlay": {"interstitial": {"revenue": null, "network": "NetA", "instanceName": "inst-7"}}})");
    // The impression handler runs on an SDK thread, so the mutex guards received in the handler,
    // in the polling loop and in the final check.
    std::mutex mutex;
    std::vector<std::string> received;
    ads.SetAdImpression(ads.AdImpression() + [&](const IAdImpressionInfo& info) {
        std::lock_guard lock(mutex);
        received.push_back(info.Mediation() + "|" + info.Placement() + "|" + std::to_string(info.Revenue()) + "|" +
                           info.AdNetwork() + "|" + info.AdFormat() + "|" + info.AdUnitId());
    });
    LevelPlayUtils::EnsureIronSourceIsInitialized(nullptr);
    world.Step();
    auto& agent = Sdk::Mediation::IronSource::Agent();
    // The agent is used directly, so the impression reaches the service without any provider
    // taking part.
    agent.loadInterstitial();
    world.Step();
    ASSERT_TRUE(agent.isInterstitialReady());
    agent.showInterstitial("level_end");
    world.Step();
    // Polls for up to 200 x 10 ms = 2 s. The inner scope releases the lock before the sleep, so
    // the handler can add its entry meanwhile.
    for (int i = 0; i < 200; ++i) {
        {
            std::lock_guard lock(mutex);
            if (!received.empty()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(mutex);
    // The null revenue arrives as 0, which to_string prints with six decimals. The last field is
    // the configured instanceName, used as the ad unit id.
    EXPECT_EQ(received, (std::vector<std::string>{"LevelPlay|level_end|0.000000|NetA|interstitial|inst-7"}));
}

// Read returns the segments already sorted from the highest Apple threshold down, whatever their
// order in the JSON: 30, 0, 130, 50, 300, 20, 70 becomes 300, 130, 70, 50, 30, 20, 0.
TEST_F(LevelPlayTest, ValidateOrdersAnyListOfTheDefaultSegmentsByTheAppleThresholds) {
    UseNode(R"({"dynamicSegments": [
        {"segmentName": "LowValuable", "appleThreshold": 30, "androidThreshold": 30},
        {"segmentName": "LowestValuable", "appleThreshold": 0, "androidThreshold": 0},
        {"segmentName": "HigherValuable", "appleThreshold": 130, "androidThreshold": 150},
        {"segmentName": "Valuable", "appleThreshold": 50, "androidThreshold": 60},
        {"segmentName": "HighestValuable", "appleThreshold": 300, "androidThreshold": 300},
        {"segmentName": "LowerValuable", "appleThreshold": 20, "androidThreshold": 20},
        {"segmentName": "HighValuable", "appleThreshold": 70, "androidThreshold": 90}]})");
    const auto node = LevelPlayConfigNode::Read();
    std::vector<double> thresholds;
    for (const DynamicSegment& segment : node->dynamicSegments) thresholds.push_back(segment.appleThreshold);
    EXPECT_EQ(thresholds, (std::vector<double>{300, 130, 70, 50, 30, 20, 0}));
}

} // namespace
} // namespace Vantrel::Advertisements::LevelPlay::Testing
