/*
 * Drives the Android messaging service against a desktop messaging class and checks the data it
 * keeps and the events it raises. Launch extras are read while the service initializes, so tests
 * set them before Start; the token and pushed messages come later, as named messages to a receiver
 * object, and are handled when the host steps. The fixture subscribes to the service's events and
 * records them in order. A separate group imports one configuration value from per-platform maps,
 * with neither service nor bridge involved.
 */
#include "../../kernel/LogCapture.h"
#include "../../kernel/RoutineHost.h"

#include "engine/core/GameObject.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/SceneMessages.h"
#include "engine/io/ScopedDataRoot.h"
#include "framework/analytics/messaging/AndroidFirebaseMessagingService.h"
#include "framework/analytics/messaging/FirebaseCloudMessagingConfigNode.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseMessaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace Vantrel::Firebase {
namespace {

using Testing::LogCapture;
using Testing::RoutineHost;

// Fourteen characters long; the masked log line shows the first six, "tok-12", and that length, so
// changing the token means changing the expected line too.
constexpr const char* Token = "tok-1234567890";
constexpr const char* Receiver = "FirebaseMessagingReceiver";

class MessagingTest : public ::testing::Test {
protected:
    // First, so it outlives everything the test starts that writes into the data root.
    EngineTests::ScopedDataRoot _root{"messaging"};

    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::JavaBridge::Reset();
        Engine::JavaBundle::Register();
        Engine::JavaActivity::Register();
        Sdk::CallLog::Reset();
        Sdk::StandInSettings::Load(std::string(R"({"messaging": {"token": ")") + Token + R"(", "tokenFails": false}})");
        Sdk::Firebase::DesktopFirebaseMessaging::Register();
        // Subscribed before any test calls Start, because a launch notification is already
        // reported during initialization. An empty optional stands for a message that yielded no
        // data.
        service.MessageReceived().Add([this](std::optional<MessageData> data) { received.push_back(std::move(data)); });
        service.TokenReceived().Add([this](std::string token) { tokens.push_back(std::move(token)); });
        service.InitializationSucceeded.Add([this] { outcomes.push_back("succeeded"); });
        service.InitializationFailed.Add([this] { outcomes.push_back("failed"); });
    }
    // Also has to cope with a service that was never started: both counts are then 0, so the wait
    // ends at once, and the initialized check skips the deinitialization.
    void TearDown() override {
        // The token answer comes from a worker: let it land before the data root goes.
        StepUntil([] { return AnswerCount() >= FetchCount(); });
        // The worker's log entry can be there before the answer has reached the service on the
        // main thread, so one more frame runs while the service is still up. The step after
        // Deinitialize lets the removal of the receiver object take effect.
        host.Step();
        if (service.IsInitialized()) static_cast<ICoreServiceBase&>(service).Deinitialize();
        host.Step();
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
    }
    static std::size_t FetchCount() {
        std::size_t n = 0;
        for (const auto& entry : Sdk::CallLog::Entries("messaging")) n += entry.call == "fetchToken";
        return n;
    }
    static std::size_t AnswerCount() {
        std::size_t n = 0;
        // A match at position 0 means "starts with", so successful and failed answers both count,
        // one for each fetch.
        for (const auto& entry : Sdk::CallLog::Entries("messaging")) n += entry.call.rfind("OnTokenFetch", 0) == 0;
        return n;
    }
    void Start() { static_cast<ICoreServiceBase&>(service).Initialize(); }
    template <class Predicate> bool StepUntil(Predicate done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    RoutineHost host;
    AndroidFirebaseMessagingService service;
    std::vector<std::optional<MessageData>> received;
    std::vector<std::string> tokens;
    std::vector<std::string> outcomes;
};

TEST_F(MessagingTest, ANewLaunchNotificationIsReportedOnceWithItsPrefixedEntries) {
    // The message id is what makes these extras a notification. All three entries are counted in
    // the log, but only the one with the "orvik." prefix ends up in the message data.
    Engine::JavaActivity::SetLaunchExtras({{"google.message_id", "m1"}, {"orvik.reward", "gems"}, {"other", "x"}});
    LogCapture logs(FilteredLogger::Severity::All);
    Start();
    const MessageData expected{{"orvik.reward", "gems"}};
    EXPECT_EQ(service.LastMessageData(), expected);
    EXPECT_EQ(received, (std::vector<std::optional<MessageData>>{expected}));
    const auto texts = logs.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Intent extras contain new message, sending event"), 1);
    EXPECT_TRUE(logs.Contains("Intent extras size: 3"));
    EXPECT_TRUE(logs.Contains("Intent extras orvik.reward = gems"));

    // The same notification read again builds the same data and reports nothing.
    service.FetchMessages();
    EXPECT_EQ(service.LastMessageData(), expected);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(MessagingTest, ExtrasWithoutAMessageIdAreNoNotification) {
    // Both entries carry the wanted prefix, yet without "google.message_id" they are ignored.
    Engine::JavaActivity::SetLaunchExtras({{"orvik.reward", "gems"}, {"orvik.n", "1"}});
    Start();
    EXPECT_TRUE(service.LastMessageData().empty());
    EXPECT_TRUE(received.empty());
}

TEST_F(MessagingTest, NoExtrasAreLogged) {
    LogCapture logs(FilteredLogger::Severity::All);
    Start();
    EXPECT_TRUE(logs.Contains("Intent extras null"));
    EXPECT_TRUE(service.LastMessageData().empty());
}

TEST_F(MessagingTest, TheTokenArrivesByNamedMessageAndIsLoggedMasked) {
    LogCapture logs(FilteredLogger::Severity::All);
    Start();
    // The receiver must exist as soon as Start returns, since the token answer finds it by name.
    ASSERT_NE(Engine::GameObject::Find(Receiver), nullptr);
    ASSERT_TRUE(StepUntil([&] { return service.PushToken().has_value(); }));
    EXPECT_EQ(*service.PushToken(), Token);
    EXPECT_EQ(tokens, std::vector<std::string>{Token});
    EXPECT_TRUE(outcomes.empty()) << "the service already counted as started";
    EXPECT_TRUE(logs.Contains("AndroidFirebaseMessagingComponent OnTokenFetchSucceeded 'tok-12... (14 characters)'."))
        << ::testing::PrintToString(logs.Texts());
    // Searches each captured line for the full token, so a leak in a line other than the masked
    // one fails too.
    for (const std::string& line : logs.Texts()) EXPECT_EQ(line.find(Token), std::string::npos) << line;
}

// Start is left out on purpose and the callbacks are called directly: before initialization each
// answer raises an outcome, whereas after Start neither does. The later failure is reported but
// leaves the token "early" in place.
TEST_F(MessagingTest, ATokenBeforeTheServiceCountsAsStartedCompletesItsStart) {
    service.OnTokenFetchSucceeded("early");
    EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"});
    EXPECT_EQ(service.PushToken(), std::optional<std::string>("early"));
    EXPECT_EQ(tokens, std::vector<std::string>{"early"});
    service.OnTokenFetchFailed("SERVICE_NOT_AVAILABLE");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"succeeded", "failed"}));
    EXPECT_EQ(service.PushToken(), std::optional<std::string>("early"));
}

TEST_F(MessagingTest, AFailedTokenRequestAfterTheStartChangesNothing) {
    Sdk::StandInSettings::Load(R"({"messaging": {"token": "", "tokenFails": true}})");
    Start();
    ASSERT_TRUE(StepUntil([] { return AnswerCount() >= 1; }));
    // The wait ends when the worker has logged its answer; this frame hands that answer to the
    // service. Without it the checks below could pass just because nothing had arrived yet.
    host.Step();
    EXPECT_FALSE(service.PushToken());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(tokens.empty());
}

TEST_F(MessagingTest, APushedMessageKeepsItsPrefixedDataAsTextAndTextThatIsNotJsonKeepsThePrevious) {
    Start();
    LogCapture logs;
    // The number 5 is kept as the text "5", and "x" is dropped for lack of the prefix.
    Engine::SceneMessages::Send(Receiver, "OnMessageReceived", R"({"data": {"orvik.n": 5, "x": 1}})");
    host.Step();
    const MessageData expected{{"orvik.n", "5"}};
    EXPECT_EQ(service.LastMessageData(), expected);
    Engine::SceneMessages::Send(Receiver, "OnMessageReceived", "this is not JSON {");
    host.Step();
    // Text that cannot be parsed leaves the stored data alone, but the event is still raised, with
    // an empty optional.
    EXPECT_EQ(service.LastMessageData(), expected);
    // JSON without a "data" object is read, so the previous data is gone.
    for (const char* bad : {R"({"notification": {}})", R"({"data": 5})"}) {
        Engine::SceneMessages::Send(Receiver, "OnMessageReceived", bad);
        host.Step();
        EXPECT_TRUE(service.LastMessageData().empty()) << bad;
    }
    // One good message and three bad ones: the unparsable text and the two without a "data" object
    // look the same to a subscriber, though only the latter clear the stored data.
    EXPECT_EQ(received, (std::vector<std::optional<MessageData>>{expected, std::nullopt, std::nullopt, std::nullopt}));
    ASSERT_EQ(logs.Texts().size(), 3u) << ::testing::PrintToString(logs.Texts());
    for (const std::string& line : logs.Texts())
        EXPECT_EQ(line.rfind("AndroidFirebaseMessagingService Error while loading json\n", 0), 0u) << line;
}

TEST_F(MessagingTest, StoppingRemovesTheReceiverObject) {
    Start();
    // With the token in, no answer is still on its way when the receiver object is removed.
    ASSERT_TRUE(StepUntil([&] { return service.PushToken().has_value(); }));
    static_cast<ICoreServiceBase&>(service).Deinitialize();
    host.Step();
    EXPECT_EQ(Engine::GameObject::Find(Receiver), nullptr);
    EXPECT_EQ(Sdk::CallLog::Entries("messaging").front().call, "fetchToken");
}

TEST_F(MessagingTest, ClearingAndManualRegistrationReachTheJavaClass) {
    Start();
    service.ClearMessages();
    service.ManualRegisterNotification();
    // The token answer comes from a worker and may land anywhere between the other calls, so it is
    // left out of the ordered comparison.
    std::vector<std::string> calls;
    for (const auto& entry : Sdk::CallLog::Entries("messaging"))
        if (entry.call != "OnTokenFetchSucceeded") calls.push_back(entry.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"fetchToken", "clearNotifications", "manualRegisterNotification"}));
}

// The legacy SDK configuration of one key, per platform.
class FakeImporter final : public Config::IOvsdkConfigurationImporter {
public:
    std::map<std::string, std::string, std::less<>> android, samsung, ios;
    // A missing key gives an empty optional, while a key with an empty value gives an empty
    // string; the import table below relies on the difference. The transparent comparator allows
    // the lookup by string_view without building a string.
    static std::optional<std::string> Get(const std::map<std::string, std::string, std::less<>>& values, std::string_view key) {
        auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::optional<std::string> GetValueAndroid(std::string_view key) const override { return Get(android, key); }
    std::optional<std::string> GetValueSamsung(std::string_view key) const override { return Get(samsung, key); }
    std::optional<std::string> GetValueIos(std::string_view key) const override { return Get(ios, key); }
    bool ContainsKeyAndroid(std::string_view key) const override { return android.contains(key); }
    bool ContainsKeySamsung(std::string_view key) const override { return samsung.contains(key); }
    bool ContainsKeyIos(std::string_view key) const override { return ios.contains(key); }
};

// An empty optional leaves the key out of that platform's map. The last two members are the
// expected return value and the expected setting in the node afterwards.
struct ImportCase {
    std::optional<std::string> android;
    std::optional<std::string> ios;
    bool succeeds;
    bool pushManual;
};

class LegacyImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(LegacyImport, TakesTheOneValueGivenAndRefusesTwoDifferentOnes) {
    const ImportCase& c = GetParam();
    FakeImporter importer;
    if (c.android) importer.android["push_manual"] = *c.android;
    if (c.ios) importer.ios["push_manual"] = *c.ios;
    FirebaseCloudMessagingConfigNode node;
    LogCapture logs;
    EXPECT_EQ(node.ImportConfigurationFromOvsdk(importer), c.succeeds);
    EXPECT_EQ(node.pushManual, c.pushManual);
    // A log line is expected exactly when the import is refused; a successful one stays silent.
    EXPECT_EQ(logs.Texts().empty(), c.succeeds);
}

// Letter case does not matter, so "TRUE" and "True" both turn the setting on. An empty iOS value
// does not conflict with the Android "false", and no value at all is a success that leaves the
// setting off. "true" against "false" is refused, as is "yes", which is not taken as a boolean; in
// both cases the setting stays false.
INSTANTIATE_TEST_SUITE_P(, LegacyImport,
                         ::testing::Values(ImportCase{std::nullopt, std::nullopt, true, false},
                                           ImportCase{std::nullopt, "TRUE", true, true},
                                           ImportCase{"true", std::nullopt, true, true},
                                           ImportCase{"True", "True", true, true},
                                           ImportCase{"false", "", true, false},
                                           ImportCase{"true", "false", false, false},
                                           ImportCase{"yes", std::nullopt, false, false}));

TEST(LegacyImportError, NamesTheKeyAndBothValues) {
    FakeImporter importer;
    importer.android["push_manual"] = "true";
    importer.ios["push_manual"] = "false";
    FirebaseCloudMessagingConfigNode node;
    LogCapture logs;
    EXPECT_FALSE(node.ImportConfigurationFromOvsdk(importer));
    EXPECT_EQ(logs.Texts(), std::vector<std::string>{
                                "FirebaseCloudMessagingConfigNode error importing configuration from plist. Value of "
                                "'push_manual' in AndroidParameters 'true' is not equal to value in iOS plist 'false'. "
                                "Make sure they are the same and import again."});
    EXPECT_EQ(node.Key(), "firebase");
    // The importer held no other key, so these two values are the node's own and not imported
    // ones.
    EXPECT_FALSE(node.developmentForApsEnvironment);
    EXPECT_TRUE(node.requestPermissionOnStart);
}

} // namespace
} // namespace Vantrel::Firebase
