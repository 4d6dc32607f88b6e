/*
 * Runs the analytics service on a desktop and checks what it passes on, under scripted or real
 * consent. A call goes from the service over the Java bridge to a desktop analytics class, and the
 * tests read it at two depths: the bridge history shows what was sent, the call log what the
 * desktop class let through. Bridge, wrapper, settings and call log are process-wide, so the
 * fixture resets them around its tests. Worker answers show up after frames have run, which is why
 * tests step the host until a condition holds.
 */
#include "../../consent/ScriptedConsent.h"
#include "../../kernel/LogCapture.h"
#include "../../kernel/RoutineHost.h"
#include "../../tester/RecordingElementFactory.h"

#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/io/Directories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/ScopedDataRoot.h"
#include "framework/analytics/firebase/AndroidFirebase.h"
#include "framework/analytics/firebase/FirebaseSDKFoldout.h"
#include "framework/analytics/firebase/FirebaseService.h"
#include "framework/analytics/firebase/FirebaseWrapper.h"
#include "framework/consent/ConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"
#include "sdk/privacy/DesktopConsentPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace Vantrel::Firebase {
namespace {

using Testing::LogCapture;
using Testing::ScriptedConsent;
using Testing::RoutineHost;

constexpr std::string_view Analytics = "com.orvik.sdk.firebase.core.Analytics";

// The Firebase service on the desktop analytics class, with its files in a temporary data root.
class FirebaseServiceTest : public ::testing::Test {
protected:
    // First, so it outlives everything the test starts that writes into the data root.
    EngineTests::ScopedDataRoot _root{"firebase"};

    // The bridge is cleared before anything registers on it. The service is not started here, so a
    // test can still prepare consent and settings before it calls Start.
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::JavaBridge::Reset();
        Engine::JavaBundle::Register();
        Sdk::CallLog::Reset();
        Sdk::StandInSettings::Load(R"({"firebaseAnalytics": {"heldLimit": 1000, "appInstanceIdDelaySeconds": 0}})");
        Sdk::Firebase::DesktopFirebaseAnalytics::Register();
        FirebaseWrapper::Reset();
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
    }
    void TearDown() override {
        Stop();
        // The desktop class answers "getAppInstanceId" from a worker that writes into the data root:
        // every answer is in before the root goes.
        const auto answered = [] {
            std::size_t count = 0;
            for (const auto& entry : Sdk::CallLog::Entries("firebaseAnalytics")) count += entry.call == "AppInstanceIdReceived";
            return count;
        };
        // The count comes from the call log, so this wait has to run before the log is reset
        // below. A test that restarts the service has two starts and waits for two answers.
        StepUntil([&] { return answered() >= _starts; });
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        CoreSeam::SetService<IFirebaseService>(nullptr);
        FirebaseWrapper::Reset();
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        Engine::PreferenceStore::Default().DeleteAll();
    }
    void Start() {
        ++_starts; // each start asks the desktop class for the app instance id once
        service = std::make_unique<FirebaseService>();
        CoreSeam::SetService<IFirebaseService>(service.get());
        static_cast<ICoreServiceBase&>(*service).Initialize();
    }
    // Can run again after a test has stopped the service itself, because the pointer is then null.
    // The order is deinitialize, unregister, destroy, so the seam does not keep a pointer to a
    // destroyed object.
    void Stop() {
        if (service && service->IsInitialized()) static_cast<ICoreServiceBase&>(*service).Deinitialize();
        CoreSeam::SetService<IFirebaseService>(nullptr);
        service.reset();
    }
    // Lets the frames run until `done` holds (worker answers come through the main-thread queue).
    template <class Predicate> bool StepUntil(Predicate done) {
        // The predicate is tested before the first step, so a condition that already holds costs
        // no frame, and once more after the loop, so one met by the last step still counts.
        for (int i = 0; i < 400 && !done(); ++i) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The static calls the Java analytics class received, by method.
    static std::vector<Engine::JavaArgs> JavaCalls(std::string_view method) {
        // The history runs from the last bridge reset or ClearHistory, not from the last Start, so
        // after a restart within one test the calls of both runs are in the list.
        std::vector<Engine::JavaArgs> calls;
        for (const auto& call : Engine::JavaBridge::history())
            if (call.kind == Engine::JavaCallKind::Static && call.className == Analytics && call.method == method)
                calls.push_back(call.args);
        return calls;
    }
    // What the desktop class delivered (and the consent calls between), without the id answers.
    static std::vector<Sdk::CallLogEntry> Deliveries() {
        // Id answers are logged from a worker at no fixed moment; leaving them out lets tests
        // compare the whole list by position.
        std::vector<Sdk::CallLogEntry> entries;
        for (auto& entry : Sdk::CallLog::Entries("firebaseAnalytics"))
            if (entry.call != "AppInstanceIdReceived") entries.push_back(std::move(entry));
        return entries;
    }
    static std::vector<std::string> Delivered() {
        std::vector<std::string> calls;
        for (const auto& entry : Deliveries()) calls.push_back(entry.call);
        return calls;
    }

    RoutineHost host;
    ScriptedConsent consent;
    std::unique_ptr<FirebaseService> service;
    // Number of id requests made so far, and so the number of answers TearDown waits for.
    std::size_t _starts = 0;
};

struct TruncationCase {
    const char* name;
    std::string value;
    std::string sent;
    int informationLines;
};

class UserPropertyTruncation : public FirebaseServiceTest, public ::testing::WithParamInterface<TruncationCase> {};

TEST_P(UserPropertyTruncation, CutsTheValueToThirtySixUnitsWithoutSplittingAPair) {
    Start();
    LogCapture logs(FilteredLogger::Severity::Info);
    service->SetUserPropertyString("p", GetParam().value);
    auto calls = JavaCalls("setUserProperty");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], Engine::JavaValue("p"));
    EXPECT_EQ(calls[0][1], Engine::JavaValue(GetParam().sent));
    int information = 0;
    for (const auto& line : logs.Lines())
        if (line.text.find("User Property exceeded 36 characters") != std::string::npos) ++information;
    EXPECT_EQ(information, GetParam().informationLines);
}

// Units are UTF-16 code units, not bytes: in PairInside 34 letters and a pair fill exactly 36
// units, so the pair stays and "bc" goes, although the text sent is 38 bytes long. In PairAtTheEnd
// the total is 37 units, and a cut at 36 would leave half a pair. The empty first argument leaves
// the suite without a name prefix.
INSTANTIATE_TEST_SUITE_P(
    , UserPropertyTruncation,
    ::testing::Values(TruncationCase{"ThirtySix", std::string(36, 'a'), std::string(36, 'a'), 0},
                      TruncationCase{"ThirtySeven", std::string(36, 'a') + "b", std::string(36, 'a'), 1},
                      TruncationCase{"Empty", "", "", 0},
                      // U+1F600 takes two units: the 36th unit opens the pair, so 35 are kept.
                      TruncationCase{"PairAtTheEnd", std::string(35, 'a') + "\xF0\x9F\x98\x80", std::string(35, 'a'), 1},
                      TruncationCase{"PairInside", std::string(34, 'a') + "\xF0\x9F\x98\x80" + "bc",
                                     std::string(34, 'a') + "\xF0\x9F\x98\x80", 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FirebaseServiceTest, ANullUserPropertyWarnsAndClearsTheProperty) {
    Start();
    LogCapture logs;
    service->SetUserPropertyString("p", std::nullopt);
    auto calls = JavaCalls("setUserProperty");
    ASSERT_EQ(calls.size(), 1u);
    // A missing value still crosses the bridge, as null, unlike the empty string of the truncation
    // table, which arrives as an empty string.
    EXPECT_TRUE(calls[0][1].isNull());
    EXPECT_TRUE(logs.Contains("User-property 'p' received a null value \u2013 passing null (clears property)."))
        << ::testing::PrintToString(logs.Texts());
}

// A logged event leaves the value 1 in the preference store under a key built from its name,
// "event_x_tracked" for "x". The mark has to outlive the service object, which is destroyed in
// between.
TEST_F(FirebaseServiceTest, AnEventLoggedOnceIsSentOnceAcrossARestart) {
    Start();
    service->LogEventOnce("x");
    service->LogEventOnce("x");
    Stop();
    // A restart: the store is written, read back from its file, and a new service starts.
    ASSERT_TRUE(Engine::PreferenceStore::Default().Save());
    // Moving the root makes the store read from a directory without the saved file, so the mark
    // reads 0. Moving it back loads the file again, which shows that the 1 comes from disk and not
    // from memory.
    Engine::Directories::SetRoot(_root / "elsewhere");
    EXPECT_EQ(Engine::PreferenceStore::Default().GetInt("event_x_tracked"), 0);
    Engine::Directories::SetRoot(_root.Path());
    EXPECT_EQ(Engine::PreferenceStore::Default().GetInt("event_x_tracked"), 1);
    // The wrapper holds static state that outlives the service object, so the simulated restart
    // clears it by hand.
    FirebaseWrapper::Reset();
    Start();
    service->LogEventOnce("x");
    service->LogEventOnce("y");

    std::vector<std::string> sent;
    for (const auto& args : JavaCalls("logEvent")) sent.push_back(args[0].As<std::string>());
    // The history spans both runs: "x" was sent in the first, "y" in the second, and the other two
    // requests for "x" sent nothing.
    EXPECT_EQ(sent, (std::vector<std::string>{"x", "y"}));
}

enum class Small : std::int8_t { A = 1 };
enum class Wide : std::int32_t { B = 7 };

// Uses neither service nor fixture, so it sets up the bridge itself. Of thirteen distinct keys
// eight are kept: null counts as a known kind and stays as an entry, and a 32-bit enum goes in as
// its int value, while the 8-bit enum is dropped like the short.
TEST(FirebaseBundle, TakesTheKindsFirebaseKnowsInOrderAndDropsTheRest) {
    Engine::JavaBridge::Reset();
    Engine::JavaBundle::Register();
    FirebaseEventParameters parameters;
    parameters.Set("null", nullptr)
        .Set("bool", true)
        .Set("int", 3)
        .Set("enum", Wide::B)
        .Set("long", std::int64_t{1} << 40)
        .Set("float", 1.5f)
        .Set("double", 2.25)
        .Set("text", "t")
        .Set("unsigned", 4u)
        .Set("short", std::int16_t{5})
        .Set("char", 'c')
        .Set("small enum", Small::A)
        .Set("decimal", FirebaseParameterValue::Other("decimal"))
        .Set("int", 9); // keeps its place

    auto entries = Engine::JavaBundle::Entries(AndroidFirebase::CreateAndroidBundleFromDictionary(parameters));
    Engine::JavaBridge::Reset();

    // A list of pairs, so the comparison covers order as well as content: "int" stands third with
    // the value 9, although that value was set last.
    std::vector<std::pair<std::string, Engine::JavaValue>> expected{
        {"null", Engine::JavaValue()},          {"bool", Engine::JavaValue(true)},
        {"int", Engine::JavaValue(9)},          {"enum", Engine::JavaValue(7)},
        {"long", Engine::JavaValue(std::int64_t{1} << 40)}, {"float", Engine::JavaValue(1.5f)},
        {"double", Engine::JavaValue(2.25)},    {"text", Engine::JavaValue("t")}};
    EXPECT_EQ(entries, expected);
}

TEST_F(FirebaseServiceTest, AnUnsignedParameterIsLeftOutOfTheEvent) {
    Start();
    FirebaseEventParameters parameters;
    parameters.Set("f", 0.5f).Set("s", "text").Set("i", 2).Set("u", std::uint32_t{3});
    service->LogEvent("e", parameters);
    auto calls = JavaCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    auto entries = Engine::JavaBundle::Entries(calls[0][1].As<Engine::JavaObject>());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "f");
    EXPECT_EQ(entries[1].first, "s");
    EXPECT_EQ(entries[2].first, "i");
}

TEST_F(FirebaseServiceTest, TheTesterButtonSendsTheTestEvent) {
    Start();
    Testing::RecordingElementFactory page;
    FirebaseSDKFoldout foldout;
    EXPECT_EQ(foldout.Name(), "FirebaseSDK");
    foldout.FillContent(page);
    EXPECT_EQ(page.Rows(), std::vector<std::string>{"button Test Event"});
    LogCapture logs(FilteredLogger::Severity::Info);
    ASSERT_TRUE(page.Press("Test Event"));
    EXPECT_TRUE(logs.Contains("FirebaseSDKFoldout :: Test Event"));

    auto calls = JavaCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], Engine::JavaValue("testEvent"));
    std::vector<std::pair<std::string, Engine::JavaValue>> expected{
        {"keyA", Engine::JavaValue(1.0f)}, {"keyB", Engine::JavaValue("val2")}, {"keyC", Engine::JavaValue(15)}};
    EXPECT_EQ(Engine::JavaBundle::Entries(calls[0][1].As<Engine::JavaObject>()), expected);
}

// Each of the two checks has its own ID and effect: one status drives setConsent and HasConsent,
// the other the "allow_personalized_ads" property. Granting the first and denying the second shows
// which call belongs to which.
TEST_F(FirebaseServiceTest, OnlyLegalConsentChangesApplyTheTwoChecksAgain) {
    Start();
    EXPECT_TRUE(JavaCalls("setConsent").empty()) << "an unknown status sets nothing";
    EXPECT_FALSE(service->HasConsent());
    consent.statuses[std::string(AndroidFirebase::UsercentricsID)] = Privacy::ConsentStatus::Granted;
    consent.statuses[std::string(AndroidFirebase::GoogleAnalyticsUsercentricsID)] = Privacy::ConsentStatus::Denied;
    std::vector<bool> raised;
    service->HasConsentChanged() += [&raised](bool value) { raised.push_back(value); };

    Engine::JavaBridge::ClearHistory();
    // The statuses are already set and the history is empty, so the silence shows that the consent
    // type is what filters this change.
    consent.ConsentChanged()(Privacy::ConsentType::AdvertisingIdentifier);
    EXPECT_TRUE(Engine::JavaBridge::history().empty());

    consent.ConsentChanged()(Privacy::ConsentType::All);
    EXPECT_EQ(JavaCalls("setConsent"), std::vector<Engine::JavaArgs>{Engine::JavaArgsOf(true)});
    EXPECT_EQ(JavaCalls("setUserProperty"),
              std::vector<Engine::JavaArgs>{Engine::JavaArgsOf("allow_personalized_ads", "false")});
    EXPECT_TRUE(service->HasConsent());

    // The same value again: passed on, but no change is raised.
    consent.ConsentChanged()(Privacy::ConsentType::Legal);
    // The history was not cleared after the previous change, so 2 means one call for All and one
    // for Legal.
    EXPECT_EQ(JavaCalls("setConsent").size(), 2u);
    EXPECT_EQ(raised, std::vector<bool>{true});
}

TEST_F(FirebaseServiceTest, TheAppInstanceIdArrivesFromTheDesktopClassAndStaysTheSame) {
    Start();
    // Even with a delay of 0 the answer has to wait for a frame, so nothing is there straight
    // after Start.
    EXPECT_FALSE(service->AppInstanceId());
    ASSERT_TRUE(StepUntil([&] { return service->AppInstanceId().has_value(); }));
    const std::string first = *service->AppInstanceId();
    EXPECT_FALSE(first.empty());
    Stop();
    FirebaseWrapper::Reset();
    Start();
    ASSERT_TRUE(StepUntil([&] { return service->AppInstanceId().has_value(); }));
    EXPECT_EQ(*service->AppInstanceId(), first);
}

// The real consent service on the desktop consent platform decides what the desktop analytics class
// delivers.
class FirebaseConsentRun : public FirebaseServiceTest {
protected:
    // Settings, platform and config must be in place before the consent service initializes, and
    // analytics starts last so that it finds the real consent service. The answer is pasted into
    // JSON text unescaped, so it must not contain quotes or backslashes.
    void StartWithConsent(const std::string& answer) {
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        // Merged, not loaded, to keep the analytics settings from SetUp.
        Sdk::StandInSettings::MergeText(R"({"usercentrics": {"templates": [{"templateId": "rkFbAnalytic01"},
            {"templateId": "rkGoogleAnly01"}], "firstLayerAnswer": ")" + answer + R"(", "fault": ""}})");
        Sdk::Privacy::DesktopConsentPlatform::Register();
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"consent": {"consentTypeViewConfigurations": [{"consentType": 1, "consentViewTypeName":
                "Vantrel.Privacy.Usercentrics.UsercentricsConsentView", "askForConsentAutomatically": true}]}})");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        realConsent = std::make_unique<Privacy::ConsentService>();
        CoreSeam::SetService<Privacy::IConsentService>(realConsent.get());
        static_cast<ICoreServiceBase&>(*realConsent).Initialize();
        Start();
    }
    // The analytics service goes first because it uses the consent service; the base teardown goes
    // last because it resets the bridge and settings under both. Its own Stop then finds no
    // service, but it still waits for the id answers.
    void TearDown() override {
        Stop();
        if (realConsent && realConsent->IsInitialized()) static_cast<ICoreServiceBase&>(*realConsent).Deinitialize();
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        realConsent.reset();
        CoreSeam::SetConfig(nullptr);
        FirebaseServiceTest::TearDown();
    }

    std::unique_ptr<Privacy::ConsentService> realConsent;
};

TEST_F(FirebaseConsentRun, ADenialKeepsEventsFromTheCallLog) {
    StartWithConsent("denyAll");
    ASSERT_TRUE(StepUntil([&] { return realConsent->AutomaticAsk().IsCompleted(); }));
    EXPECT_EQ(JavaCalls("setConsent"), std::vector<Engine::JavaArgs>{Engine::JavaArgsOf(false)});
    LogCapture logs;
    service->LogEvent("after_denial");
    EXPECT_TRUE(logs.Contains("Firebase Consent Status is 'Denied'. Won't log Firebase events."))
        << ::testing::PrintToString(logs.Texts());
    // The service passed the event over the bridge despite the warning. The desktop class holds it
    // back, which is why the event shows up here but not in the call log.
    ASSERT_EQ(JavaCalls("logEvent").size(), 1u);
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"setConsent"}));
}

TEST_F(FirebaseConsentRun, AnEventBeforeTheGrantIsDeliveredAtTheGrantWithItsParameters) {
    StartWithConsent("acceptAll");
    FirebaseEventParameters parameters;
    parameters.Set("level", 4).Set("car", "cobra");
    service->LogEvent("early", parameters);
    // No frame has run since StartWithConsent, so the answer is still open and the event is held.
    EXPECT_TRUE(Delivered().empty());
    ASSERT_TRUE(StepUntil([&] { return realConsent->AutomaticAsk().IsCompleted(); }));
    EXPECT_TRUE(service->HasConsent());

    auto entries = Deliveries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].call, "setConsent");
    EXPECT_EQ(entries[0].args, nlohmann::json::array({true}));
    EXPECT_EQ(entries[1].call, "logEvent");
    EXPECT_EQ(entries[1].args, nlohmann::json::parse(R"(["early", {"level": 4, "car": "cobra"}])"));
    // Google Analytics granted too: its user property follows the held event.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].args, nlohmann::json::parse(R"(["allow_personalized_ads", "true"])"));
}

} // namespace
} // namespace Vantrel::Firebase
