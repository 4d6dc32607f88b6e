/*
 * Checks how crash reporting follows the legal consent and what a crash leaves on disk. The
 * service reads a scripted consent, calls a desktop crash class through the Java bridge, and the
 * tests read those calls back from a shared call log. Crashes run in a child process, so the
 * report file is what carries their result back to the parent. Bridge, log and settings are
 * process-wide and are reset around each test; the crash class and consent are in place before the
 * service starts.
 */
#include "../../consent/ScriptedConsent.h"
#include "../../kernel/LogCapture.h"
#include "../../tester/RecordingElementFactory.h"

#include "engine/device/JavaBridge.h"
#include "engine/io/ScopedDataRoot.h"
#include "framework/analytics/crashlytics/AndroidFirebaseCrashlyticsService.h"
#include "framework/analytics/crashlytics/FirebaseCrashlyticsFoldout.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopCrashlytics.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Vantrel::Firebase {
namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;
using Testing::ScriptedConsent;

// The id under which the tests script a status; the service has to ask for the same id to see it.
constexpr std::string_view CrashTemplate = "rkCrash-Rprt01";

// Death tests start the child afresh (the process has worker threads); the suite's style comes back after.
class ThreadsafeDeathTests {
public:
    // The style is a process-wide flag, so the old value is saved before the new one is set and is
    // put back by the destructor, even when an ASSERT leaves the test early.
    ThreadsafeDeathTests() : _style(GTEST_FLAG_GET(death_test_style)) { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ~ThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, _style); }

private:
    std::string _style;
};

// Crash reporting on the desktop crash class, its report in a temporary data root.
class CrashlyticsTest : public ::testing::Test {
protected:
    // First, so it outlives everything the test starts that writes into the data root.
    EngineTests::ScopedDataRoot _root{"crashlytics"};

    void SetUp() override {
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        // Two kept lines make the limit visible: the crash test logs three.
        Sdk::StandInSettings::Load(R"({"crashlytics": {"keptLogLines": 2}})");
        // Registering also sends a report found in the data root, which would add an entry to the
        // call log. The fresh temporary root keeps reports of other tests out.
        Sdk::Firebase::DesktopCrashlytics::Register();
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
    }
    void TearDown() override {
        // Some tests end with the service already stopped, hence the check. It stops while the
        // consent service is still registered, so it can end its subscription.
        if (service.IsInitialized()) static_cast<ICoreServiceBase&>(service).Deinitialize();
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        Sdk::Firebase::DesktopCrashlytics::Unregister();
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
    }
    void Start() { static_cast<ICoreServiceBase&>(service).Initialize(); }
    // The collection switches the crash class received, in order.
    static std::vector<bool> Switches() {
        std::vector<bool> switches;
        // Other calls of the crash class are skipped, so the result shows just the on and off
        // decisions.
        for (const auto& entry : Sdk::CallLog::Entries("crashlytics"))
            if (entry.call == "setCrashlyticsCollectionEnabled") switches.push_back(entry.args.at(0).get<bool>());
        return switches;
    }
    // Presses the tester page's "Crash" button: the process ends.
    void Crash() {
        FirebaseCrashlyticsFoldout page;
        Testing::RecordingElementFactory factory;
        page.FillContent(factory);
        // Meant to run inside EXPECT_DEATH. If the button did not end the process, this would
        // return and the death check would fail.
        factory.Press("Crash");
    }

    ScriptedConsent consent;
    AndroidFirebaseCrashlyticsService service;
};

TEST_F(CrashlyticsTest, GrantedAtTheStartSwitchesCollectionOnWithoutFollowingConsent) {
    consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Granted;
    Start();
    EXPECT_EQ(Switches(), std::vector<bool>{true});
    // A decisive answer at the start is final for the service, so it takes no subscription.
    EXPECT_EQ(consent.Subscribers(), 0u);
}

TEST_F(CrashlyticsTest, DeniedAtTheStartSwitchesCollectionOff) {
    consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Denied;
    Start();
    // A denial is passed on as an explicit false; it is not the same as making no call.
    EXPECT_EQ(Switches(), std::vector<bool>{false});
}

TEST_F(CrashlyticsTest, AnUndecidedStartWaitsForADecisiveLegalChange) {
    // Both undecided statuses must behave alike. The same service object is started and stopped
    // once per round, which also shows that it can start again.
    for (ConsentStatus undecided : {ConsentStatus::Unknown, ConsentStatus::Unavailable}) {
        consent.statuses[std::string(CrashTemplate)] = undecided;
        Start();
        EXPECT_TRUE(Switches().empty());
        consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Granted;
        // The status already says Granted, but the change announced is of another type, so nothing
        // may be switched.
        consent.ConsentChanged()(ConsentType::AdvertisingIdentifier);
        EXPECT_TRUE(Switches().empty()) << "only legal consent decides";
        consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Unknown;
        // Now the type is right but the status is still undecided. The service must ignore this
        // and keep listening.
        consent.ConsentChanged()(ConsentType::Legal);
        EXPECT_TRUE(Switches().empty());
        consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Denied;
        consent.ConsentChanged()(ConsentType::Legal);
        consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Granted;
        // All counts as a legal change too. The denial before it gave false and this grant gives
        // true, so the first decision does not end the subscription.
        consent.ConsentChanged()(ConsentType::All);
        EXPECT_EQ(Switches(), (std::vector<bool>{false, true}));
        // Stopped, it follows consent no more and calls nothing.
        static_cast<ICoreServiceBase&>(service).Deinitialize();
        EXPECT_EQ(consent.Subscribers(), 0u);
        consent.ConsentChanged()(ConsentType::Legal);
        service.SetCustomKey("after", "stop");
        EXPECT_EQ(Switches(), (std::vector<bool>{false, true}));
        // Counts every entry of the crash class, not just the switches, so the custom key set
        // after the stop would show up as a third.
        EXPECT_EQ(Sdk::CallLog::Entries("crashlytics").size(), 2u);
        // Empties the log so that the next round starts counting from zero.
        Sdk::CallLog::Reset();
    }
}

TEST_F(CrashlyticsTest, EachOperationCallsItsJavaStaticAndAnErrorObjectSendsNothing) {
    // No status is scripted, and the expected list has no collection switch. Keys and messages are
    // still passed on; whether a crash leaves a report is decided separately.
    Start();
    service.SetCustomKey("text", "a");
    service.SetCustomKey("int", std::int32_t{3});
    service.SetCustomKey("float", 1.5f);
    service.SetCustomKey("bool", true);
    service.LogMessage("line");
    service.SetUserId("user-1");
    service.LogException("handled");
    Testing::LogCapture logs(FilteredLogger::Severity::All);
    // The exception overload writes a log line and makes no call, whereas the text overload above
    // is sent as reportException.
    service.LogException(std::runtime_error("boom"));
    EXPECT_TRUE(logs.Contains("AndroidFirebaseCrashlyticsService LogException Exception 'boom' not sent. Method obsolete"));
    std::vector<std::string> calls;
    // Dumping the arguments as JSON shows their types as well: 3 is a number and "a" a string. The
    // value 1.5 has an exact float form, so no rounding digits appear.
    for (const auto& entry : Sdk::CallLog::Entries("crashlytics")) calls.push_back(entry.call + " " + entry.args.dump());
    EXPECT_EQ(calls, (std::vector<std::string>{R"(setCustomKey ["text","a"])", R"(setCustomKey ["int",3])",
                                               R"(setCustomKey ["float",1.5])", R"(setCustomKey ["bool",true])",
                                               R"(logMessage ["line"])", R"(setUserId ["user-1"])",
                                               R"(reportException ["handled"])"}));
}

TEST_F(CrashlyticsTest, ACrashUnderGrantedConsentLeavesAReportWithTheKeysAndTheMessage) {
    // In this style the child runs the test again from its start, so SetUp and the lines up to
    // EXPECT_DEATH are executed there as well.
    const ThreadsafeDeathTests style;
    consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Granted;
    Start();
    service.SetCustomKey("module", "Core 1.2.0");
    service.SetCustomKey("level", std::int32_t{4});
    for (const char* line : {"one", "two", "three"}) service.LogMessage(line);
    // The pattern is matched against the child's error output, and the escaped dot stands for a
    // literal one. The child's memory is lost with it; the file it wrote is what the checks below
    // read.
    EXPECT_DEATH(Crash(), "Fatal error: This is a test crash, ignore\\.");

    std::ifstream in(Sdk::Firebase::DesktopCrashlytics::ReportFile());
    // Stops here when there is no file, as parsing empty text would throw.
    ASSERT_TRUE(in) << "no report was left";
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json report = nlohmann::json::parse(text.str());
    EXPECT_EQ(report["message"], "This is a test crash, ignore.");
    EXPECT_EQ(report["keys"], (nlohmann::json{{"module", "Core 1.2.0"}, {"level", 4}}));
    // With two lines kept, "one" is pushed out by "three". The braces hold plain strings, so they
    // form a JSON array and not an object.
    EXPECT_EQ(report["logLines"], (nlohmann::json{"two", "three"})) << "the last lines kept";

    // The next start sends it and removes it.
    in.close();
    // A second Register in the same process plays the part of the next start. The stream is closed
    // before it because Windows refuses to delete a file that is open.
    Sdk::Firebase::DesktopCrashlytics::Register();
    ASSERT_EQ(Sdk::CallLog::Entries("crashlytics").back().call, "sendReport");
    EXPECT_EQ(Sdk::CallLog::Entries("crashlytics").back().args.at(0), report);
    EXPECT_FALSE(std::filesystem::exists(Sdk::Firebase::DesktopCrashlytics::ReportFile()));
}

TEST_F(CrashlyticsTest, ACrashWithoutTheGrantWritesNothing) {
    const ThreadsafeDeathTests style;
    consent.statuses[std::string(CrashTemplate)] = ConsentStatus::Unknown;
    Start();
    service.SetCustomKey("module", "Core 1.2.0");
    // The process dies with the same message as under a grant; the missing file is the one
    // difference.
    EXPECT_DEATH(Crash(), "Fatal error: This is a test crash, ignore\\.");
    EXPECT_FALSE(std::filesystem::exists(Sdk::Firebase::DesktopCrashlytics::ReportFile()));
}

} // namespace
} // namespace Vantrel::Firebase
