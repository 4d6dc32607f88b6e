/*
 * Runs AppsFlyerService against fake consent, metadata, Firebase and messaging services and checks
 * the SDK calls it leaves in the shared call log. The fixture registers the fakes through
 * CoreSeam; Start then builds a service, hooks its events and initializes it, and the tests read
 * the log plus the counters and vectors the handlers fill. Call log, settings, config, root
 * directory and the service's process state outlive a single service, so they are reset around
 * each test. A test that starts a second service resets the process state first and gives the old
 * service its Deinitialize.
 */
#include "../kernel/LogCapture.h"
#include "../kernel/RoutineHost.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/Directories.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/analytics/messaging/IFirebaseMessagingService.h"
#include "framework/attribution/AppsFlyerConfigNode.h"
#include "framework/attribution/AppsFlyerListener.h"
#include "framework/attribution/AppsFlyerService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "sdk/attribution/DesktopAppsFlyer.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Vantrel::Attribution::AppsFlyer {
namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;
using Testing::LogCapture;
using Testing::RoutineHost;

// FakeFirebase hands this id out. It is what setCustomerUserId receives when no custom user id was
// set before the start.
constexpr const char* AppInstanceId = "firebase-app-instance-1";

// Consent source steered through its two public fields. Changing a field raises nothing, so a test
// sets the field first and then invokes ConsentChanged by hand.
class ScriptedConsent final : public CoreService, public Privacy::IConsentService {
public:
    // The defaults, asked and Denied, already open the consent gate, so tests that don't touch
    // this object are not held back by consent.
    bool asked = true;
    ConsentStatus advertisingId = ConsentStatus::Denied;

    Engine::Event<ConsentType>& ConsentChanged() override { return _changed; }
    Engine::Event<ConsentType, std::string, ConsentStatus>& ConsentStatusChanged() override { return _statusChanged; }
    Engine::Event<std::string>& AskForConsentFailed() override { return _failed; }
    // Unknown is reported as an empty list, not as an entry with status Unknown. The same empty
    // list answers a query for another consent type.
    std::vector<Privacy::Consent> GetConsents(ConsentType type) const override {
        if (type != ConsentType::AdvertisingIdentifier || advertisingId == ConsentStatus::Unknown) return {};
        return {Privacy::Consent(ConsentType::AdvertisingIdentifier, advertisingId)};
    }
    // Stays Unknown whatever advertisingId holds, so the differences between the gate cases come
    // from GetConsents and DidAskForConsent.
    ConsentStatus GetConsentStatus(std::string_view) const override { return ConsentStatus::Unknown; }
    bool DidAskForConsent(ConsentType) const override { return asked; }
    Engine::Awaitable<Privacy::ConsentViewResult> AskForConsentAsync(ConsentType) override {
        return Engine::FromResult(Privacy::ConsentViewResult());
    }
    Engine::Awaitable<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
        return Engine::FromResult(Privacy::ConsentViewResult());
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<ConsentType> _changed;
    Engine::Event<ConsentType, std::string, ConsentStatus> _statusChanged;
    Engine::Event<std::string> _failed;
};

class FakeMetadata final : public CoreService, public Metadata::IApplicationMetadataService {
public:
    std::string StoreApplicationIdentifier() const override { return "com.racer.game"; }
    std::string GetPrivacyPolicyUrl() const override { return {}; }
    std::string GetPrivacyPolicyUrl(bool) const override { return {}; }
    std::string GetTermsOfServiceUrl() const override { return {}; }
    std::string GetTermsOfServiceUrl(bool) const override { return {}; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

class FakeFirebase final : public CoreService, public Firebase::IFirebaseService {
public:
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const Firebase::FirebaseEventParameters&) override {}
    void LogEventOnce(std::string_view) override {}
    void SetConsent(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetUserPropertyString(std::string_view, const std::optional<std::string>&) override {}
    // The qualified name is needed: inside this class, plain AppInstanceId means the method
    // itself, not the constant above.
    std::optional<std::string> AppInstanceId() const override { return std::string(Attribution::AppsFlyer::AppInstanceId); }
    void SetAppInstanceId(std::optional<std::string>) override {}
    bool HasConsent() const override { return false; }
    Engine::Event<bool>& HasConsentChanged() override { return _changed; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<bool> _changed;
};

class FakeMessaging final : public CoreService, public Firebase::IFirebaseMessagingService {
public:
    // Empty by default, so a start finds no push token. Set it before Start to have a token ready,
    // or invoke TokenReceived to deliver one later; invoking the event does not fill this field.
    std::optional<std::string> token;
    Engine::Event<std::optional<Firebase::MessageData>>& MessageReceived() override { return _message; }
    Engine::Event<std::string>& TokenReceived() override { return _token; }
    const Firebase::MessageData& LastMessageData() const override { return _data; }
    void ClearMessages() override {}
    const std::optional<std::string>& PushToken() const override { return token; }
    void FetchMessages() override {}
    void ManualRegisterNotification() override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<std::optional<Firebase::MessageData>> _message;
    Engine::Event<std::string> _token;
    Firebase::MessageData _data;
};

// The fakes are declared before service and are therefore destroyed after it, which matters
// because the service reaches them through the raw pointers given to CoreSeam.
class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the path, so tests don't share files. Deleting the directory
        // first also clears what an aborted run left behind.
        _root = std::filesystem::temp_directory_path() /
                ("attribution-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_root);
        // Must be read before SetRoot replaces it, because TearDown restores this value.
        _previousRoot = Engine::Directories::Root();
        Engine::Directories::SetRoot(_root);
        Sdk::CallLog::Reset();
        // The SDK's conversion data comes from these settings, so they have to be loaded before
        // Start. The first test expects the same af_status back in its event.
        Sdk::StandInSettings::Load(R"({"appsFlyer": {"conversionData": {"af_status": "Organic"}}})");
        AppsFlyerService::ResetProcessState();
        // Default config with just a key. A test that needs other options calls UseConfig again
        // before Start.
        UseConfig(R"({"devKey": "dev-key-secret"})");
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
        CoreSeam::SetService<Metadata::IApplicationMetadataService>(&metadata);
        CoreSeam::SetService<Firebase::IFirebaseService>(&firebase);
        CoreSeam::SetService<Firebase::IFirebaseMessagingService>(&messaging);
    }
    void TearDown() override {
        // Tests that loop over cases destroy their service themselves, hence the null check.
        // Deinitialize comes first, while the fakes are still registered.
        if (service && service->IsInitialized()) static_cast<ICoreServiceBase&>(*service).Deinitialize();
        service.reset();
        // Steps one more frame with the service gone but the fakes still registered, so work
        // queued for the next frame is not left until after the seam is cleared.
        host.Step();
        AppsFlyerService::ResetProcessState();
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        CoreSeam::SetService<Metadata::IApplicationMetadataService>(nullptr);
        CoreSeam::SetService<Firebase::IFirebaseService>(nullptr);
        CoreSeam::SetService<Firebase::IFirebaseMessagingService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        Engine::Application::ResetIdentity();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        Engine::Directories::SetRoot(_previousRoot);
        std::error_code ignored;
        // The error_code overload reports a failed delete through its argument instead of
        // throwing, so a locked file can't fail a test that passed.
        std::filesystem::remove_all(_root, ignored);
    }
    // Takes only the inner node and wraps it: {"devKey": "k"} becomes {"appsFlyer": {"devKey":
    // "k"}}. The text must parse, since the resulting tree is dereferenced at once.
    static void UseConfig(const std::string& node) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(R"({"appsFlyer": )" + node + "}");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }
    // Handlers are added before Initialize because an automatic start raises its event during that
    // call; added later, they would miss it. A repeated call replaces the service, but started,
    // received and failures keep counting across calls.
    void Start() {
        service = std::make_unique<AppsFlyerService>();
        service->AttributionProviderStarted().Add([this] { ++started; });
        service->ConversionDataReceived().Add([this](ConversionMap data) { received.push_back(std::move(data)); });
        service->ConversionDataFailed().Add([this](std::string error) { failures.push_back(std::move(error)); });
        static_cast<ICoreServiceBase&>(*service).Initialize();
    }
    // Names in the order they were logged, without arguments, for checks on the sequence.
    static std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const auto& entry : Sdk::CallLog::Entries("appsFlyer")) calls.push_back(entry.call);
        return calls;
    }
    // Filters by exact call name and keeps the log order. The result is empty when nothing
    // matches, so indexing it needs a recorded call.
    static std::vector<Sdk::CallLogEntry> Entries(std::string_view call) {
        std::vector<Sdk::CallLogEntry> found;
        for (auto& entry : Sdk::CallLog::Entries("appsFlyer"))
            if (entry.call == call) found.push_back(std::move(entry));
        return found;
    }

    RoutineHost host;
    ScriptedConsent consent;
    FakeMetadata metadata;
    FakeFirebase firebase;
    FakeMessaging messaging;
    std::unique_ptr<AppsFlyerService> service;
    int started = 0;
    std::vector<ConversionMap> received;
    std::vector<std::string> failures;
    std::filesystem::path _root;
    std::string _previousRoot;
};

TEST_F(AttributionTest, AStartCallsTheSdkInOrderAndRaisesItsEventOnce) {
    messaging.token = "push-token";
    // Severity All makes the later search for the key cover the low levels too, not just warnings
    // and errors.
    LogCapture logs(FilteredLogger::Severity::All);
    Start();
    // The user id has to be set before startSDK, and the push token follows the start. Comparing
    // the whole list also fails on an extra or repeated call.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"initSDK", "setIsDebug", "enableTCFDataCollection", "setCustomerUserId",
                                                 "startSDK", "onConversionDataSuccess", "updateServerUninstallToken"}));
    // The log holds the length of the key instead of its text: "dev-key-secret" has 14 characters.
    EXPECT_EQ(Entries("initSDK")[0].args, (nlohmann::json::array({"(14 characters)", "com.racer.game", "AppsFlyerListener"})));
    EXPECT_EQ(Entries("setIsDebug")[0].args, nlohmann::json::array({false}));
    EXPECT_EQ(Entries("enableTCFDataCollection")[0].args, nlohmann::json::array({true}));
    EXPECT_EQ(Entries("setCustomerUserId")[0].args, nlohmann::json::array({AppInstanceId}));
    EXPECT_EQ(Entries("updateServerUninstallToken")[0].args, nlohmann::json::array({"push-token"}));
    EXPECT_TRUE(logs.Contains("AppsFlyerService :: InitAppsFlyerPurchaseConnector :: BillingClientStateListener Not Exist, "
                              "tracking In App Purchases will not be possible."));
    for (const std::string& line : logs.Texts()) EXPECT_EQ(line.find("dev-key-secret"), std::string::npos) << line;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(service->IsAttributionProviderStarted());
    // A second, explicit start must change nothing: neither the event count nor the number of
    // startSDK calls goes up.
    service->StartAttributionProvider();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Entries("startSDK").size(), 1u);

    // The conversion data reaches the listener object on the next frame.
    host.Step();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["af_status"], "Organic");
    // The settings loaded in SetUp contain only af_status, so this key was added on the way to the
    // event.
    EXPECT_EQ(received[0]["is_first_launch"], true);
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Received);
}

TEST_F(AttributionTest, ALateTokenGoesToTheSdkWhenItArrives) {
    Start();
    EXPECT_TRUE(Entries("updateServerUninstallToken").empty());
    // messaging.token stays empty here, so "late-token" can only have come from the event's
    // argument.
    messaging.TokenReceived()("late-token");
    EXPECT_EQ(Entries("updateServerUninstallToken")[0].args, nlohmann::json::array({"late-token"}));
}

// One row of the gate table. starts and warns are separate because an unavailable status does
// both: the SDK starts and a warning is logged.
struct GateCase {
    const char* name;
    bool asked;
    ConsentStatus advertisingId;
    bool starts;
    bool warns;
};

// What counts is that an answer exists, not which one: Denied starts the SDK just as Granted does.
// A Granted status without the question having been asked keeps the gate closed, and so does asked
// with no entry.
TEST_F(AttributionTest, TheConsentGateNeedsBothAnswers) {
    const std::vector<GateCase> cases{
        {"asked, denied", true, ConsentStatus::Denied, true, false},
        {"asked, granted", true, ConsentStatus::Granted, true, false},
        {"asked, unavailable", true, ConsentStatus::Unavailable, true, true},
        {"asked, unknown", true, ConsentStatus::Unknown, false, false},
        {"not asked", false, ConsentStatus::Granted, false, false},
    };
    for (const GateCase& c : cases) {
        // Clears what the previous row's service and SDK calls left, so the count of startSDK is 0
        // or 1 for this row alone.
        AppsFlyerService::ResetProcessState();
        Sdk::CallLog::Reset();
        consent.asked = c.asked;
        consent.advertisingId = c.advertisingId;
        // A fresh capture per row keeps the warning of the unavailable row from being found in the
        // rows after it.
        LogCapture logs;
        Start();
        EXPECT_EQ(Entries("startSDK").size(), c.starts ? 1u : 0u) << c.name;
        EXPECT_EQ(logs.Contains("AppsFlyerService :: HasRequiredConsents :: Advertising ID Consent Status Unavailable. "
                                "Check Consent Service configuration AppsFlyer required Advertising Id consent for proper "
                                "working."),
                  c.warns)
            << c.name;
        static_cast<ICoreServiceBase&>(*service).Deinitialize();
        service.reset();
    }
}

TEST_F(AttributionTest, AClosedGateWaitsForAConsentChangeThenStartsOnceAndLetsGo) {
    consent.advertisingId = ConsentStatus::Unknown;
    Start();
    EXPECT_TRUE(Entries("startSDK").empty());
    // The service subscribes to consent changes while it waits; the count drops to 0 after the
    // start.
    EXPECT_EQ(consent.ConsentChanged().Count(), 1u);
    // An event for an unrelated type while the advertising id is still Unknown must leave the gate
    // closed.
    consent.ConsentChanged()(ConsentType::Legal);
    EXPECT_TRUE(Entries("startSDK").empty());
    // The event carries only the consent type, so the new status must be in place before it is
    // raised for the service to read it.
    consent.advertisingId = ConsentStatus::Granted;
    consent.ConsentChanged()(ConsentType::AdvertisingIdentifier);
    // Raised after the start to show that a further change does not start the SDK a second time.
    consent.ConsentChanged()(ConsentType::All);
    EXPECT_EQ(Entries("startSDK").size(), 1u);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(consent.ConsentChanged().Count(), 0u) << "the handler is removed";
}

TEST_F(AttributionTest, ACustomUserIdKeepsTheAppInstanceIdOutAndCanTriggerTheStart) {
    UseConfig(R"({"devKey": "k", "startRequiresCustomUserId": true})");
    Start();
    // Consent is already given by the defaults, so it is the missing user id that holds the start
    // back.
    EXPECT_TRUE(Entries("startSDK").empty());
    service->SetCustomUserId("player-7");
    // No updateServerUninstallToken at the end, because messaging has no token in this test.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"initSDK", "setIsDebug", "enableTCFDataCollection", "setCustomerUserId",
                                                 "startSDK", "onConversionDataSuccess"}));
    EXPECT_EQ(Entries("setCustomerUserId")[0].args, nlohmann::json::array({"player-7"}));

    // Without the requirement, an id set before an explicit start also keeps the app instance id out.
    static_cast<ICoreServiceBase&>(*service).Deinitialize();
    // Needed before a second service in the same test. Start then replaces the old, already
    // deinitialized object.
    AppsFlyerService::ResetProcessState();
    Sdk::CallLog::Reset();
    UseConfig(R"({"devKey": "k", "startAutomatically": false})");
    Start();
    service->SetCustomUserId("player-8");
    service->StartAttributionProvider();
    const auto ids = Entries("setCustomerUserId");
    // Exactly one call shows that the app instance id was not sent before or after the custom one.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].args, nlohmann::json::array({"player-8"}));
}

// connector is the usePurchaseConnector flag in the config; sent says whether TrackPurchase must
// leave a sendEvent.
struct PurchaseCase {
    StoreVariants::Store store;
    bool connector;
    bool sent;
};

// With the connector on, amazon, samsung, huawei and xiaomi purchases are sent as events, while
// google_play, ios, steam and invalid are not. With it off, google_play and ios are sent as well.
TEST_F(AttributionTest, PurchasesOnAndroidFollowTheStoreAndTheConnector) {
    using StoreVariants::Store;
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    const std::vector<PurchaseCase> cases{
        {Store::amazon, true, true},       {Store::samsung, true, true}, {Store::huawei, true, true},
        {Store::xiaomi, true, true},       {Store::google_play, true, false}, {Store::ios, true, false},
        {Store::steam, true, false},       {Store::invalid, true, false}, {Store::google_play, false, true},
        {Store::ios, false, true},
    };
    for (const PurchaseCase& c : cases) {
        AppsFlyerService::ResetProcessState();
        // The store goes into the config as its enum number and the flag as a bare JSON true or
        // false, so neither is quoted.
        UseConfig(R"({"devKey": "k", "startAutomatically": false, "usePurchaseConnector": )" +
                  std::string(c.connector ? "true" : "false") + R"(, "storeVariant": )" +
                  std::to_string(static_cast<int>(c.store)) + "}");
        Start();
        // Drops the calls made during Start, leaving just what TrackPurchase causes.
        Sdk::CallLog::Reset();
        service->TrackPurchase(4.99, "EUR", "gems_100");
        const auto sent = Entries("sendEvent");
        const std::string label = std::to_string(static_cast<int>(c.store)) + (c.connector ? " connector" : " none");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << label;
        if (c.sent) {
            EXPECT_EQ(sent[0].args[0], "af_purchase");
            // Price and quantity arrive as text: the double 4.99 becomes "4.99", and the quantity
            // is "1".
            EXPECT_EQ(sent[0].args[1], (nlohmann::json{{"af_currency", "EUR"},
                                                       {"af_revenue", "4.99"},
                                                       {"af_quantity", "1"},
                                                       {"af_content_id", "gems_100"}}))
                << label;
        }
        static_cast<ICoreServiceBase&>(*service).Deinitialize();
        service.reset();
    }
}

TEST_F(AttributionTest, AdRevenueMapsTheMediationAndRefusesOther) {
    UseConfig(R"({"devKey": "k", "startAutomatically": false})");
    Start();
    LogCapture logs;
    // Other has no SDK counterpart the service accepts, so the call ends in a log line and nothing
    // reaches the SDK.
    service->LogAdRevenue("ironsource", AdRevenueMediation::Other, 0.01, "USD", {});
    EXPECT_TRUE(Entries("logAdRevenue").empty());
    EXPECT_TRUE(logs.Contains("AppsFlyerService :: LogAdRevenue :: AppsFlyer will not log ad revenue for mediation type other."));
    service->LogAdRevenue("ironsource", AdRevenueMediation::LevelPlay, 0.01, "USD", {{"placement", "p"}});
    // LevelPlay is passed on as "IronSource". The order also changes: the service takes revenue
    // before currency, the SDK call has currency first.
    EXPECT_EQ(Entries("logAdRevenue")[0].args,
              (nlohmann::json::array({"ironsource", "IronSource", "USD", 0.01, {{"placement", "p"}}})));
    service->SendEvent("click");
    // Without parameters the SDK gets null, which is not the same as an empty map.
    EXPECT_TRUE(Entries("sendEvent")[0].args[1].is_null()) << "no parameter map";
    service->SetAdditionalData({});
    EXPECT_TRUE(logs.Contains("AppsFlyerService :: SetAdditionalData :: Additional data is empty."));
    EXPECT_TRUE(Entries("setAdditionalData").empty());
}

TEST_F(AttributionTest, UnreadableConversionDataFallsBackToTheEarlierMapOrFails) {
    // No automatic start, so the SDK delivers no conversion data of its own and the first
    // unreadable text finds no earlier map to fall back on.
    UseConfig(R"({"devKey": "k", "startAutomatically": false})");
    Start();
    // Calls the service directly instead of going through the listener, so the result can be
    // checked without stepping a frame.
    service->OnConversionDataSuccess("not json");
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Failed);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].empty());
    EXPECT_TRUE(received.empty());

    service->OnConversionDataSuccess(R"({"af_status": "Non-organic", "media_source": "x"})");
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Received);
    // Valid JSON but an array, not a map. The map from the call before is raised again, so
    // received grows to 2, the status stays Received and no failure is added.
    service->OnConversionDataSuccess("[1, 2]");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1]["af_status"], "Non-organic");
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Received);
    EXPECT_EQ(failures.size(), 1u);

    // A failure reported by the SDK sets Failed even though an earlier map exists; the fallback
    // applies to unreadable data.
    service->OnConversionDataFail("network");
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Failed);
    EXPECT_EQ(failures.back(), "network");
}

// The link id matters once userInviteAttribution is on; before that an empty id is valid. Empty
// and wrong length give different messages: "" is reported as empty, "abc" as badly formed, and
// "abcd" passes.
TEST(AppsFlyerConfigNode, UserInvitesNeedAFourCharacterLinkId) {
    Configuration::AppsFlyerConfigNode node;
    EXPECT_TRUE(node.IsValid());
    node.userInviteAttribution = true;
    LogCapture logs;
    EXPECT_FALSE(node.IsValid());
    EXPECT_TRUE(logs.Contains("AppsFlyerConfigNode :: IsValid :: one link ID is empty."));
    node.oneLinkId = "abc";
    EXPECT_FALSE(node.IsValid());
    EXPECT_TRUE(logs.Contains("AppsFlyerConfigNode :: IsValid :: one link ID didn't contain the correct format, and should "
                              "have 4 characters."));
    node.oneLinkId = "abcd";
    EXPECT_TRUE(node.IsValid());
}

} // namespace
} // namespace Vantrel::Attribution::AppsFlyer
