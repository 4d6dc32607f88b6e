#include "../../consent/ScriptedConsent.h"
#include "../../kernel/LogCapture.h"
#include "../../kernel/RoutineHost.h"
#include "../../tester/RecordingElementFactory.h"

#include "framework/analytics/facebook/FacebookConfigNode.h"
#include "framework/analytics/facebook/FacebookFoldout.h"
#include "framework/analytics/facebook/FacebookService.h"
#include "framework/analytics/storevariants/StoreVariants.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/IOvsdkConfigurationImporter.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/social/DesktopFacebook.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace Vantrel::Facebook {
namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;
using Testing::LogCapture;
using Testing::ScriptedConsent;
using Testing::RoutineHost;

class FacebookServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sdk::CallLog::Reset();
        // A delay of zero lets one host.Step() finish the start. Logins are cancelled unless a
        // test changes the setting.
        Sdk::StandInSettings::Load(R"({"facebook": {"startDelaySeconds": 0, "loginResult": "cancelled"}})");
        Sdk::Social::DesktopFacebook::Reset();
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"facebook": {"appId": "123", "clientToken": "secret-client-token", "initializeAutomatically": true}})");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
        // Puts a mark into the same log as the SDK's calls, so the order test can show that the
        // event fires after the queue was delivered.
        service.SdkInitialized().Add([this] { Sdk::CallLog::Record("test", "SdkInitialized"); });
    }
    void TearDown() override {
        if (service.IsInitialized()) static_cast<ICoreServiceBase&>(service).Deinitialize();
        // Gives routines that are still running one more step while consent and config are still
        // registered.
        host.Step();
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        Sdk::Social::DesktopFacebook::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
    }
    void Start() { static_cast<ICoreServiceBase&>(service).Initialize(); }
    // The SDK's calls and the test's marks, in order.
    static std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const auto& entry : Sdk::CallLog::Entries())
            if (entry.sdk == "facebook" || entry.sdk == "test") calls.push_back(entry.call);
        return calls;
    }
    static std::vector<Sdk::CallLogEntry> Entries(std::string_view call) {
        std::vector<Sdk::CallLogEntry> found;
        for (auto& entry : Sdk::CallLog::Entries("facebook"))
            if (entry.call == call) found.push_back(std::move(entry));
        return found;
    }
    static std::vector<std::string> Delivered() {
        std::vector<std::string> names;
        for (const auto& entry : Sdk::CallLog::Entries("facebook")) {
            if (entry.call == "logAppEvent") names.push_back(entry.args[0].get<std::string>());
            // A purchase has no event name. Its second argument, the currency, is used with a
            // prefix, so a purchase in EUR reads "purchase EUR".
            if (entry.call == "logPurchase") names.push_back("purchase " + entry.args[1].get<std::string>());
        }
        return names;
    }
    // Announces a change without making one. A test sets the status first and then calls this,
    // because the service reads the status when the event arrives.
    void ChangeConsent(ConsentType type) { consent.ConsentChanged()(type); }

    // Host and consent are declared before the service, so they are destroyed after it.
    RoutineHost host;
    ScriptedConsent consent;
    void SetLegal(ConsentStatus status) { consent.statuses[std::string(FacebookService::UsercentricsServiceId)] = status; }
    FacebookService service;
};

TEST_F(FacebookServiceTest, AnUnknownAdvertisingIdConsentWaitsAndADenialStartsWithTrackingOff) {
    Start();
    // Steps pass and nothing starts: an unknown answer makes the service wait, with no timeout in
    // these steps.
    host.Step(2);
    EXPECT_TRUE(Entries("init").empty());
    EXPECT_FALSE(service.IsSdkInitialized());

    consent.advertisingId = ConsentStatus::Denied;
    ChangeConsent(ConsentType::Legal); // not the advertising-identifier consent: nothing
    EXPECT_TRUE(Entries("init").empty());
    ChangeConsent(ConsentType::AdvertisingIdentifier);
    // The init call is made inside the consent event, before any step; completing it is what takes
    // the step below.
    const auto init = Entries("init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args[0], "123");
    EXPECT_EQ(init[0].args[6], true) << "frictionless requests";
    EXPECT_EQ(init[0].args[8], "en_US");
    // Looks through the arguments of every Facebook call, not just init, to make sure the client
    // token is never written to the log.
    for (const auto& entry : Sdk::CallLog::Entries("facebook"))
        EXPECT_EQ(entry.args.dump().find("secret-client-token"), std::string::npos) << entry.call;
    host.Step();
    EXPECT_TRUE(service.IsSdkInitialized());
    // The switch is an optional, so comparing with false demands that it was set, and set to off.
    // An untouched switch would fail.
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AdvertiserTrackingEnabled(), false);
}

TEST_F(FacebookServiceTest, AnUnavailableAdvertisingIdConsentWarnsAndStarts) {
    consent.advertisingId = ConsentStatus::Unavailable;
    // Opened before Start, because the warning is written during it.
    LogCapture logs;
    Start();
    EXPECT_TRUE(logs.Contains("FacebookService :: HasAdvertisingIdConsents :: Advertising ID Consent Status Unavailable. "
                              "Check Consent Service configuration, Facebook required Advertising Id consent for proper "
                              "working."));
    host.Step();
    EXPECT_TRUE(service.IsSdkInitialized());
    // Unlike a denial, which sets the switch to off, an unavailable answer leaves it unset.
    EXPECT_FALSE(Sdk::Social::DesktopFacebook::AdvertiserTrackingEnabled().has_value()) << "unavailable changes nothing";
}

TEST_F(FacebookServiceTest, InitializeSdkTwiceWhileStartingStartsOnce) {
    Start();
    // An explicit request starts the SDK even though the advertising-identifier answer is still
    // unknown.
    service.InitializeSdk();
    EXPECT_TRUE(service.IsInitStarted());
    // Falls between the start and its completion and must be ignored. The third call comes after
    // the completion and must be ignored as well, so one init is logged in total.
    service.InitializeSdk();
    host.Step();
    service.InitializeSdk();
    EXPECT_EQ(Entries("init").size(), 1u);
    EXPECT_EQ(Entries("initComplete").size(), 1u);
    EXPECT_FALSE(service.IsInitStarted());
}

TEST_F(FacebookServiceTest, WithoutAConsentServiceInitializationFails) {
    CoreSeam::SetService<Privacy::IConsentService>(nullptr);
    // The service requires a consent service and must not count as initialized after the throw.
    // TearDown checks that state and then skips Deinitialize.
    EXPECT_THROW(Start(), std::runtime_error);
    EXPECT_FALSE(service.IsInitialized());
}

TEST_F(FacebookServiceTest, EventsBeforeAGrantedStartArriveInOrderAfterTheConsentsAndBeforeSdkInitialized) {
    SetLegal(ConsentStatus::Granted);
    consent.advertisingId = ConsentStatus::Granted;
    LogCapture logs;
    // These calls come before the service itself is started; they are queued with a warning, not
    // refused.
    service.LogEvent("first");
    service.LogPurchase(4.99f, "EUR");
    service.LogLevelEvent(12);
    service.LogCompletedTutorial("intro", false);
    EXPECT_TRUE(logs.Contains("FacebookService :: LogEvent :: Facebook SDK is not initialized yet."));
    EXPECT_TRUE(logs.Contains("FacebookService :: LogPurchase :: Facebook SDK is not initialized yet."));
    Start();
    host.Step();
    // The consents are applied first, then the app is activated, then the queue is emptied, and
    // only then is the start announced. Sending events earlier would let them out before the
    // consent settings are in force.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init", "initComplete", "setDataProcessingOptions",
                                                 "setAutoLogAppEventsEnabled", "setAdvertiserTrackingEnabled",
                                                 "activateApp", "logAppEvent", "logPurchase", "logAppEvent",
                                                 "logAppEvent", "SdkInitialized"}));
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"first", "purchase EUR", "fb_mobile_level_achieved",
                                                     "fb_mobile_tutorial_completion"}));
    // The purchase is logged under its own call, so index 0 is "first", index 1 the level event
    // and index 2 the tutorial event.
    const auto events = Entries("logAppEvent");
    EXPECT_EQ(events[1].args[2], (nlohmann::json{{"fb_level", 12}}));
    // The bool false is sent as the number 0.
    EXPECT_EQ(events[2].args[2], (nlohmann::json{{"fb_content_id", "intro"}, {"fb_success", 0}}));
    EXPECT_EQ(Entries("setDataProcessingOptions")[0].args[0], nlohmann::json::array());
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AutoLogAppEventsEnabled(), true);
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AdvertiserTrackingEnabled(), true);

    // After the start they go straight through.
    service.LogSpentCreditsEvent("boost", "item", 3.0f);
    // The credits spent travel as the event's numeric value, next to the name.
    EXPECT_EQ(Entries("logAppEvent").back().args[1], 3.0f);
    EXPECT_EQ(service.QueuedEventCount(), 0u);
}

TEST_F(FacebookServiceTest, ALegalDenialDeliversNothingAndCountsTheDropsInOneLine) {
    SetLegal(ConsentStatus::Denied);
    consent.advertisingId = ConsentStatus::Granted;
    // Queued before the capture opens, so the "not initialized yet" warnings stay out of the
    // captured lines.
    service.LogEvent("a");
    service.LogPurchase(1.0f, "USD");
    LogCapture logs;
    Start();
    host.Step();
    // Sent after the denial is known. They are dropped at once and add to the count without a new
    // line.
    service.LogEvent("b");
    service.LogEvent("c");
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AutoLogAppEventsEnabled(), false);
    // The data processing options are set under a grant; with a denial the call is left out, while
    // automatic logging is explicitly switched off.
    EXPECT_TRUE(Entries("setDataProcessingOptions").empty());
    // Two events dropped from the queue at the start plus two sent afterwards make 4, while the
    // single log line mentions the first 2.
    EXPECT_EQ(service.DroppedEventCount(), 4u);
    int dropLines = 0;
    for (const std::string& line : logs.Texts()) dropLines += line.find("dropped") != std::string::npos;
    EXPECT_EQ(dropLines, 1);
    EXPECT_TRUE(logs.Contains("FacebookService :: LogEvent :: 2 app events dropped: the legal consent is denied. Later "
                              "ones are dropped without a line."))
        << ::testing::PrintToString(logs.Texts());
}

TEST_F(FacebookServiceTest, AnUnknownLegalAnswerKeepsEventsUntilItIsGranted) {
    consent.advertisingId = ConsentStatus::Granted;
    // One event is sent before the start and one after it. Both wait in the same queue, because a
    // running SDK alone does not release events.
    service.LogEvent("early");
    Start();
    host.Step();
    service.LogEvent("late");
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(service.QueuedEventCount(), 2u);
    SetLegal(ConsentStatus::Granted);
    // Delivery happens within this call; no host step is needed, and the order is that of sending.
    ChangeConsent(ConsentType::Legal);
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AutoLogAppEventsEnabled(), true);
}

TEST_F(FacebookServiceTest, EventsWaitingForAnUnknownLegalAnswerAreBoundedOldestDroppedFirstWithOneWarning) {
    LogCapture logs;
    consent.advertisingId = ConsentStatus::Granted;
    Start();
    host.Step();
    const std::size_t extra = 250;
    // Events are named by their index, so the names show which ones survived. Events 0 to 249 are
    // pushed out and 250 is the oldest left.
    for (std::size_t i = 0; i < FacebookService::MaxQueuedEvents + extra; ++i)
        service.LogEvent(std::to_string(i));
    EXPECT_EQ(service.QueuedEventCount(), FacebookService::MaxQueuedEvents);
    // Overflow has its own counter, apart from the drops caused by a denial.
    EXPECT_EQ(service.OverflowedEventCount(), extra);
    int overflowLines = 0;
    for (const std::string& line : logs.Texts()) overflowLines += line.find("the oldest are dropped") != std::string::npos;
    // 250 events overflow but one line is written, so a long wait does not flood the log.
    EXPECT_EQ(overflowLines, 1) << ::testing::PrintToString(logs.Texts());

    SetLegal(ConsentStatus::Granted);
    ChangeConsent(ConsentType::Legal);
    const std::vector<std::string> delivered = Delivered();
    // An ASSERT, since front() and back() below need a list that is not empty.
    ASSERT_EQ(delivered.size(), FacebookService::MaxQueuedEvents);
    EXPECT_EQ(delivered.front(), std::to_string(extra));
    // Sending MaxQueuedEvents + 250 events from index 0 makes the last index MaxQueuedEvents +
    // 249.
    EXPECT_EQ(delivered.back(), std::to_string(FacebookService::MaxQueuedEvents + extra - 1));
    EXPECT_EQ(service.QueuedEventCount(), 0u);
}

TEST_F(FacebookServiceTest, AGrantTurningIntoADenialAfterTheStartStopsLoggingAndDelivery) {
    SetLegal(ConsentStatus::Granted);
    consent.advertisingId = ConsentStatus::Granted;
    Start();
    host.Step();
    service.LogEvent("kept");
    SetLegal(ConsentStatus::Denied);
    consent.advertisingId = ConsentStatus::Denied;
    // Both statuses turn to denied, but they are announced one after the other. The legal change
    // switches automatic logging off; the other one must change nothing after the start.
    ChangeConsent(ConsentType::Legal);
    ChangeConsent(ConsentType::AdvertisingIdentifier);
    service.LogEvent("dropped");
    // The event delivered under the grant stays, and the one sent after the denial never arrives.
    EXPECT_EQ(Delivered(), std::vector<std::string>{"kept"});
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AutoLogAppEventsEnabled(), false);
    EXPECT_EQ(Sdk::Social::DesktopFacebook::DataProcessingOptions(), std::vector<std::string>{}) << "left as set";
    EXPECT_EQ(Sdk::Social::DesktopFacebook::AdvertiserTrackingEnabled(), true)
        << "advertising-identifier changes after the start are not passed on";
}

TEST_F(FacebookServiceTest, LogInBeforeTheStartIsDroppedAndAfterItAnswersThroughTheHiddenView) {
    consent.advertisingId = ConsentStatus::Granted;
    int answers = 0;
    // A login before the start is not queued like an event. Its callback is never run, which is
    // why the count is 1 and not 2 after the next login.
    service.FacebookLogin({}, [&](const LoginResult&) { ++answers; });
    EXPECT_TRUE(Entries("logInWithReadPermissions").empty());
    Start();
    host.Step();
    std::vector<std::string> views;
    service.ViewWillShow().Add([&] { views.push_back("will show"); });
    service.ViewClosed().Add([&] { views.push_back("closed"); });
    std::optional<std::string> text;
    // Starts as true so that the later false must come from the callback.
    bool loggedIn = true;
    // The answer arrives during the call, without a step. The two view events surround the login
    // even though it ends as cancelled.
    service.FacebookLogin({"public_profile"}, [&](const LoginResult& result) {
        ++answers;
        loggedIn = result.IsLoggedIn;
        text = result.ToString();
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(loggedIn);
    EXPECT_EQ(views, (std::vector<std::string>{"will show", "closed"}));

    // Changes the outcome for the next login, so one test covers both a cancelled and a successful
    // answer.
    Sdk::StandInSettings::MergeText(R"({"facebook": {"loginResult": "loggedIn"}})");
    // With false as the second argument the login asks for publish permissions, which the SDK logs
    // as a different call.
    service.FacebookLogin({"public_profile"}, false, [&](const LoginResult& result) {
        loggedIn = result.IsLoggedIn;
        text = result.ToString();
    });
    EXPECT_EQ(Entries("logInWithPublishPermissions").size(), 1u);
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(service.IsLoggedIn());
    ASSERT_TRUE(text);
    // The text form of a result may end up in logs, so the access token must not be part of it.
    EXPECT_EQ(text->find("desktop-test-token"), std::string::npos) << *text;
    service.FacebookLogout();
    EXPECT_FALSE(service.IsLoggedIn());
}

TEST_F(FacebookServiceTest, GraphShareAndInviteAreNotAvailableOnTheDesktop) {
    consent.advertisingId = ConsentStatus::Granted;
    Start();
    host.Step();
    std::vector<std::string> errors;
    // All three callbacks add to one list, so the check covers both the error text and that each
    // of them answered exactly once.
    service.GraphApiCall("me", Plugins::Social::HttpMethod::Post, {{"k", "v"}},
                         [&](const GraphApiResult& result) { errors.push_back(result.Error); });
    service.ShareLink("https://example.org", [&](const ShareResult& result) { errors.push_back(result.Error); });
    service.Invite("join", [&](const InviteResult& result) { errors.push_back(result.Error); });
    EXPECT_EQ(errors, std::vector<std::string>(3, "not available on the desktop"));
    // Post is logged as the number 1, and the parameter pairs become a JSON object.
    EXPECT_EQ(Entries("graphRequest")[0].args, (nlohmann::json::array({"me", 1, {{"k", "v"}}})));
    EXPECT_EQ(Entries("shareLink")[0].args, (nlohmann::json::array({"https://example.org", "", "", ""})));
}

// Presses the first button with that label anywhere below `element`.
bool PressBelow(TesterGUI::VisualElement& element, std::string_view label) {
    for (int i = 0; i < element.childCount(); ++i) {
        TesterGUI::VisualElement* child = element.ElementAt(i);
        // Only buttons are considered, so on the tester page "Login" finds the button and not the
        // foldout with the same title. The text has to match exactly.
        if (auto* button = dynamic_cast<TesterGUI::Button*>(child); button && button->text() == label) {
            button->clicked.Invoke();
            return true;
        }
        // Goes into a child before looking at its next sibling and stops at the first hit, so one
        // call makes at most one click.
        if (PressBelow(*child, label)) return true;
    }
    return false;
}

TEST_F(FacebookServiceTest, TheTesterPageStartsTheSdkAndLogsIn) {
    // The page looks the service up through the seam, which SetUp does not fill for this
    // interface. The entry is removed at the end because the service is a fixture member.
    CoreSeam::SetService<IFacebookService>(&service);
    Testing::RecordingElementFactory factory;
    FacebookFoldout page;
    EXPECT_EQ(page.Name(), "Facebook");
    page.FillContent(factory);
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"foldout Initialize", "foldout Login"}));
    // The button lies inside a foldout, so it is pressed through PressBelow. Start() is not
    // called; the page alone brings the SDK up.
    ASSERT_TRUE(PressBelow(*factory.Content(), "Initialize"));
    host.Step();
    EXPECT_TRUE(service.IsSdkInitialized());
    LogCapture logs(FilteredLogger::Severity::All);
    ASSERT_TRUE(PressBelow(*factory.Content(), "Is Login In"));
    ASSERT_TRUE(PressBelow(*factory.Content(), "Login"));
    EXPECT_TRUE(logs.Contains("FACEBOOK LOGGED IN? :: False"));
    // The login is cancelled by the settings from SetUp. The line therefore shows Cancelled as
    // True with no error, no user and zero permissions.
    EXPECT_TRUE(logs.Contains("FACEBOOK LOGGED IN? :: False whole result Cancelled: True, Error: none, IsLoggedIn: False, "
                              "UserId: , Permissions: 0"))
        << ::testing::PrintToString(logs.Texts());
    CoreSeam::SetService<IFacebookService>(nullptr);
}

// One name to read, with the platform expected and whether an error line must appear.
struct PlatformCase {
    std::string text;
    StoreVariants::StorePlatform expected;
    bool logsError;
};

TEST(StorePlatformFromString, ReadsNamesInAnyCase) {
    const std::vector<PlatformCase> cases{
        {"android", StoreVariants::StorePlatform::Android, false},
        {"ANY", StoreVariants::StorePlatform::Any, false},
        {"DesktopMac", StoreVariants::StorePlatform::DesktopMac, false},
        {"playstation", StoreVariants::StorePlatform::Unknown, true},
    };
    for (const PlatformCase& c : cases) {
        // A new capture for each case keeps the error of one name from counting for the next.
        LogCapture logs(FilteredLogger::Severity::Error);
        EXPECT_EQ(StoreVariants::StorePlatformFromString(c.text), c.expected) << c.text;
        // Compared in both directions: "playstation" must log the error, and the three known names
        // must not.
        EXPECT_EQ(logs.Contains("[StorePlatformExtensions] Could not find platform " + c.text), c.logsError) << c.text;
    }
}

// Answers from two maps, one per platform. The Samsung side has no values, so an import is decided
// by Android and iOS alone.
class FakeImporter final : public Config::IOvsdkConfigurationImporter {
public:
    // The transparent comparison std::less<> allows lookups with a string_view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> android, ios;
    std::optional<std::string> GetValueAndroid(std::string_view key) const override { return Find(android, key); }
    std::optional<std::string> GetValueSamsung(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> GetValueIos(std::string_view key) const override { return Find(ios, key); }
    bool ContainsKeyAndroid(std::string_view key) const override { return android.contains(key); }
    bool ContainsKeySamsung(std::string_view) const override { return false; }
    bool ContainsKeyIos(std::string_view key) const override { return ios.contains(key); }

private:
    static std::optional<std::string> Find(const std::map<std::string, std::string, std::less<>>& values, std::string_view key) {
        auto found = values.find(key);
        // The explicit optional gives both branches a common type; nullopt and a plain string have
        // none. An absent key yields nullopt.
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

// The two maps are the input; displayName and appId are what the node must hold after the import.
struct ImportCase {
    const char* name;
    std::map<std::string, std::string, std::less<>> android, ios;
    bool succeeds;
    std::string displayName, appId;
    bool logsError;
};

TEST(FacebookConfigNodeImport, TakesOneSidedOrEqualValuesAndRefusesDifferentOnes) {
    // The first case takes "Racer" from iOS alone and "42" because both sides agree. In the last
    // one the names "A" and "B" differ, so the import stops there and the id "9", which would be
    // accepted by itself, is not taken.
    const std::vector<ImportCase> cases{
        {"iOS-only name, equal ids", {{"Facebook_appId", "42"}}, {{"Facebook_displayName", "Racer"}, {"Facebook_appId", "42"}},
         true, "Racer", "42", false},
        {"nothing set", {}, {}, true, "old name", "old id", false},
        {"different ids", {{"Facebook_appId", "1"}}, {{"Facebook_appId", "2"}}, false, "old name", "old id", true},
        {"different names stop before the id", {{"Facebook_displayName", "A"}, {"Facebook_appId", "9"}},
         {{"Facebook_displayName", "B"}}, false, "old name", "old id", true},
    };
    for (const ImportCase& c : cases) {
        FakeImporter importer;
        importer.android = c.android;
        importer.ios = c.ios;
        Configuration::FacebookConfigNode node;
        // Filled with old values so that a field the import leaves alone can be told from one it
        // overwrites.
        node.displayName = "old name";
        node.appId = "old id";
        LogCapture logs(FilteredLogger::Severity::Error);
        EXPECT_EQ(node.ImportConfigurationFromOvsdk(importer), c.succeeds) << c.name;
        EXPECT_EQ(node.displayName, c.displayName) << c.name;
        EXPECT_EQ(node.appId, c.appId) << c.name;
        // Any captured error line counts here; the exact text is checked once after the loop.
        EXPECT_EQ(!logs.Texts().empty(), c.logsError) << c.name;
    }
    FakeImporter importer;
    importer.android = {{"Facebook_appId", "1"}};
    importer.ios = {{"Facebook_appId", "2"}};
    Configuration::FacebookConfigNode node;
    LogCapture logs(FilteredLogger::Severity::Error);
    // The result is not looked at, as the loop already covers the refusal. This run checks that
    // the message names the key and both values.
    node.ImportConfigurationFromOvsdk(importer);
    EXPECT_TRUE(logs.Contains("FacebookConfigNode error importing configuration from plist. Value of 'Facebook_appId' in "
                              "AndroidParameters '1' is not equal to value in iOS plist '2'. Make sure they are the same "
                              "and import again."));
}

} // namespace
} // namespace Vantrel::Facebook
