// The Firebase patch handler in real framework starts: Core with the engine host, consent, Firebase
// analytics and remote configuration on the desktop stand-ins of their Java classes.
#include "../kernel/KernelTestFolder.h"
#include "../kernel/LogCapture.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/io/PreferenceStore.h"
#include "framework/analytics/firebase/FirebaseWrapper.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/remoteconfig/FirebaseRemoteConfigHandler.h"
#include "framework/remoteconfig/FirebaseRemoteConfigWrapper.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"
#include "sdk/firebase/DesktopFirebaseRemoteConfig.h"
#include "sdk/privacy/DesktopConsentPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::Firebase {
namespace {

using Testing::LogCapture;
using FilteredLogger::Severity;

// HandlerOutcome compares this with whole log lines where it is expected, so it has to match the
// logged text exactly.
constexpr const char* Patched = "Core Config patched with remote diff from Firebase Remote Config.";

// The defaults describe a start that fetches in the background. Tests override single fields with
// designated initializers, which must follow the order of declaration here: .waitForRemoteConfig
// before .values, and .values before .standIn.
struct StartOptions {
    bool waitForRemoteConfig = false;
    bool delayFetchUntilConsent = false;
    std::string coreDiffKey = "CORE_CONFIG_DIFF";
    // In seconds; it also limits how long a waiting start holds out for the remote configuration.
    double serviceInitializationTimeout = 2;
    // The stand-in's values, and its other settings.
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json standIn = nlohmann::json::object();
};

// Each test packages a configuration document, starts the real Core over it and steps frames until
// an event reports the result. Core, the Java bridge and the Firebase wrappers are process-wide,
// which is why SetUp() and TearDown() both bring them back to a known state.
class RemoteConfigStart : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        Utility::ThreadUtility::SetMainThreadId();
        Engine::MainThreadQueue::SetMainThread();
        _wasLinked = CoreSeam::IsLinkedToCore();
        CoreSeam::SetLinkedToCore(true);
        {
            LogCapture quiet;
            // Ends a framework that an earlier test in the same process may have left running.
            Core::ShutDown(true);
        }
        // Limits the start to the engine's services and the three features needed here. Each
        // feature is listed by interface and by implementation name; the engine's types are
        // matched by prefix.
        Core::CoreInitializer().SetServiceTypeFilter([](const ::Engine::TypeInfo& type) {
            static const std::vector<std::string> names = {
                "Vantrel.Privacy.IConsentService", "Vantrel.Privacy.ConsentService",
                "Vantrel.Firebase.IFirebaseService", "Vantrel.Firebase.FirebaseService",
                "Vantrel.Firebase.IFirebaseRemoteConfigService", "Vantrel.Firebase.FirebaseRemoteConfigService"};
            const std::string& name = type.FullName();
            return name.starts_with("Vantrel.Engine.") || std::find(names.begin(), names.end(), name) != names.end();
        });
        Engine::JavaBridge::Reset();
        Engine::JavaBundle::Register();
        Sdk::CallLog::Reset();
        // The wrappers are reset along with the Java bridge, so this test doesn't use a bridge
        // object made for an earlier one.
        FirebaseWrapper::Reset();
        FirebaseRemoteConfigWrapper::Reset();
    }
    void TearDown() override {
        // A start still waiting ends at its time limit, so the next test can start the framework.
        Until([] { return !Core::IsInitializing(); });
        {
            LogCapture quiet;
            // Only a started framework lets its document go: a failed start is started again without
            // waiting, so the next test loads its own document.
            if (!Core::IsInitialized() && Core::Config() != nullptr) {
                // Patches the document that is still loaded, so the start below doesn't wait for a
                // remote configuration again.
                Config::ConfigTools::ApplyPatch(*Core::Config(), R"({"servicesFacade": {"waitForRemoteConfig": false}})",
                                                false);
                Core::Initialize();
            }
            Core::ShutDown(true);
        }
        // An empty filter lifts the restriction to the types listed in SetUp().
        Core::CoreInitializer().SetServiceTypeFilter({});
        Config::ConfigTools::ResetConfigCache();
        // The stand-ins answer from worker threads: what is in flight lands before the bridge goes.
        Settle(5);
        // The wrappers let go of their bridge objects before the Java bridge they work through is
        // reset.
        FirebaseRemoteConfigWrapper::Reset();
        FirebaseWrapper::Reset();
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        Engine::PreferenceStore::Default().DeleteAll();
        CoreSeam::SetLinkedToCore(_wasLinked);
        KernelTestFolder::TearDown();
    }

    // Packages the document and the stand-ins' settings and starts the framework; returns at once.
    void Start(const StartOptions& options) {
        nlohmann::json standIn = options.standIn;
        // Written after the copy, so `values` replaces any "values" entry given in `standIn`.
        standIn["values"] = options.values;
        Sdk::StandInSettings::Load(nlohmann::json{{"firebaseRemoteConfig", standIn},
                                                  {"firebaseAnalytics", {{"appInstanceIdDelaySeconds", 0}}}}
                                       .dump());
        Sdk::Privacy::DesktopConsentPlatform::Register();
        Sdk::Firebase::DesktopFirebaseAnalytics::Register();
        Sdk::Firebase::DesktopFirebaseRemoteConfig::Register();
        // The appId "packaged" is a marker: a patch turns it into "remote" or "late", so a test
        // can tell from this one field which configuration is in force.
        const nlohmann::json document = {
            {"servicesFacade",
             {{"remoteConfigHandlerTypeName", "Vantrel.Firebase.FirebaseRemoteConfigHandler"},
              {"waitForRemoteConfig", options.waitForRemoteConfig},
              {"serviceInitializationTimeout", options.serviceInitializationTimeout}}},
            {"core_firebaseRemoteConfig",
             {{"delayFetchUntilConsent", options.delayFetchUntilConsent},
              {"coreDiffKey", options.coreDiffKey},
              {"appId", "packaged"}}},
            {"consent", {{"consentTypeViewConfigurations", nlohmann::json::array()}}}};
        Package("Core/config.json", document.dump());
        // Drops the configuration read earlier, so Core loads the document just packaged.
        Config::ConfigTools::ResetConfigCache();
        // Subscribed before Initialize(), since a start that doesn't wait reports its result
        // inside that call.
        Core::InitializationSucceeded() += _succeeded;
        Core::InitializationFailed() += _failed;
        Core::Initialize();
    }

    void Step() {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checks before the first step, so a condition that already holds costs no frame, and checks
    // once more after the last. At one millisecond or more per frame, the default 3000 frames last
    // at least three seconds, longer than the default two-second initialization limit.
    template <class Predicate> bool Until(Predicate done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    // For checks that something does not happen: it gives a late or surplus event a chance to show
    // up.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) Step();
    }

    // Empty until Core reports either outcome, so "still starting" and "failed" stay distinct.
    std::optional<bool> Result() const { return _result; }
    // Adds one for each "fetch" entry and none for the others: "initialize",
    // "InitializeSucceeded", "fetch", "FetchFailed" count as 1.
    static int Fetches() {
        int fetches = 0;
        for (const auto& entry : Sdk::CallLog::Entries("firebaseRemoteConfig")) fetches += entry.call == "fetch";
        return fetches;
    }
    // A remote patch changes this node in place: a test may hold the pointer across the fetch and
    // see the new appId through it.
    static std::shared_ptr<FirebaseRemoteConfigConfigNode> Node() {
        return Core::Config()->GetConfigNode<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::ConfigKey);
    }
    bool PatchStored() const { return std::filesystem::exists(persistent / "lastPatch.json"); }

    // The index of the first line holding `text`, or the line count when none does.
    static std::size_t IndexOf(const LogCapture& log, const std::string& text) {
        // Returning the line count places a missing text after every line found, so EXPECT_LT
        // fails when the text that should come first is missing.
        const auto lines = log.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return i;
        return lines.size();
    }
    // Whether a line holding `text` was logged (lines from worker threads may still be arriving).
    static bool Logged(const LogCapture& log, const std::string& text) {
        const auto lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.text.find(text) != std::string::npos; });
    }

    Engine::Testing::TestWorld world;

private:
    bool _wasLinked = false;
    std::optional<bool> _result;
    // Kept as members because the same handler objects are needed again to unsubscribe.
    Engine::Event<>::Handler _succeeded{[this] { _result = true; }};
    Engine::Event<>::Handler _failed{[this] { _result = false; }};

protected:
    ~RemoteConfigStart() override {
        // Core's events outlive the fixture and the handlers capture `this`, so they are removed
        // here, before the members go. TearDown() may start Core once more, and that result still
        // finds a living fixture.
        Core::InitializationSucceeded() -= _succeeded;
        Core::InitializationFailed() -= _failed;
    }
};

// One outcome of a start: what it logs and what it leaves.
struct OutcomeCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    StartOptions options;
    bool succeeds;
    // Severity and full text must both match a line; the texts in `notLogged` are looked for as
    // parts of lines.
    std::vector<std::pair<Severity, std::string>> logged;
    std::vector<std::string> notLogged;
    // The exact number of fetches, so one too many fails as well.
    int fetches;
    bool patchStored;
};

class HandlerOutcome : public RemoteConfigStart, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HandlerOutcome, LogsItsLinesAndLeavesTheStartAsExpected) {
    const OutcomeCase& c = GetParam();
    // Made before Start(), because a background start logs most of its lines inside that call.
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    Start(c.options);
    // Waits for either result; whether it is the right one is checked further down, with the log
    // at hand.
    ASSERT_TRUE(Until([&] { return Result().has_value(); })) << ::testing::PrintToString(log.Texts());
    // Whatever is fetched after the start has time to be fetched.
    Until([&] { return Fetches() >= c.fetches && !Core::CoreInitializer().IsInitializing(); });
    // The wait above ends as soon as the expected number of fetches is reached; these frames would
    // reveal an additional one.
    Settle();
    EXPECT_EQ(Result(), c.succeeds);
    for (const auto& [severity, text] : c.logged) {
        const auto& lines = log.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const auto& line) { return line.severity == severity && line.text == text; }))
            << text << "\n" << ::testing::PrintToString(log.Texts());
    }
    for (const std::string& text : c.notLogged)
        EXPECT_FALSE(Logged(log, text)) << text;
    EXPECT_EQ(Fetches(), c.fetches);
    EXPECT_EQ(PatchStored(), c.patchStored);
}

// The diff key is present but empty: this counts as a successful patch, yet no patch file is
// written.
const nlohmann::json kEmptyPatch = {{"CORE_CONFIG_DIFF", ""}, {"other", "1"}};
// The diff key is absent, which gives a warning instead of the "patched" line.
const nlohmann::json kNoPatchKey = {{"other", "1"}};

// The two empty-key cases share a message but not an outcome: in the background it is a warning
// and the start succeeds, while a waiting start fails with it as an error. Neither fetches. A
// failed fetch is counted as 1, logs an error and still lets the start succeed.
INSTANTIATE_TEST_SUITE_P(
    , HandlerOutcome,
    ::testing::Values(
        OutcomeCase{"KeyWithAnEmptyValue", {.values = kEmptyPatch}, true, {{Severity::Info, Patched}}, {}, 1, false},
        OutcomeCase{"KeyAbsent",
                    {.values = kNoPatchKey},
                    true,
                    {{Severity::Warning,
                      "Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: "
                      "CORE_CONFIG_DIFF"}},
                    {Patched},
                    1,
                    false},
        OutcomeCase{"EmptyKeyInTheBackground",
                    {.coreDiffKey = "", .values = kEmptyPatch},
                    true,
                    {{Severity::Warning, std::string(FirebaseRemoteConfigHandler::EmptyKeyMessage)}},
                    {"Fetching remote config."},
                    0,
                    false},
        OutcomeCase{"EmptyKeyWhileWaiting",
                    {.waitForRemoteConfig = true, .coreDiffKey = "", .values = kEmptyPatch},
                    false,
                    {{Severity::Error, "Exception while initializing services:\n" +
                                           std::string(FirebaseRemoteConfigHandler::EmptyKeyMessage)}},
                    {"Waiting for config.", "Fetching remote config."},
                    0,
                    false},
        OutcomeCase{"FetchFailure",
                    {.values = kEmptyPatch, .standIn = {{"fault", "fail"}}},
                    true,
                    {{Severity::Error, std::string(FirebaseRemoteConfigHandler::FailedMessage)}},
                    {Patched},
                    1,
                    false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.name); });

TEST_F(RemoteConfigStart, WaitingModeAppliesThePatchBeforeAnyServiceStarts) {
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    Start({.waitForRemoteConfig = true,
           .values = {{"CORE_CONFIG_DIFF", R"({"core_firebaseRemoteConfig": {"appId": "remote"}})"}}});
    // Start() has returned without a result: Core is holding the start until the remote
    // configuration answers.
    EXPECT_FALSE(Result().has_value());
    EXPECT_EQ(Core::GetService<IFirebaseRemoteConfigService>(), nullptr);
    ASSERT_TRUE(Until([&] { return Result().has_value(); })) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(Result(), true);
    // Together with the next check this fixes the order: wait, patch, then the first service. A
    // service started earlier would have read the packaged values.
    EXPECT_LT(IndexOf(log, "Waiting for config."), IndexOf(log, Patched));
    EXPECT_LT(IndexOf(log, Patched), IndexOf(log, "Initialize service of type"));
    EXPECT_EQ(Node()->appId, "remote");
    EXPECT_TRUE(PatchStored());
    // The service that starts afterwards uses the values already there and doesn't fetch again.
    EXPECT_EQ(Fetches(), 1);
    // The start-up fetch filled the one bridge the service forwards to.
    auto* service = Core::GetService<IFirebaseRemoteConfigService>();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->IsRemoteConfigLoaded());
    // Addresses are compared, not contents: the service hands out the bridge's own values.
    EXPECT_EQ(&service->RemoteConfig(), &FirebaseRemoteConfigWrapper::FirebaseRemoteConfig().RemoteConfig());
}

TEST_F(RemoteConfigStart, AnUnansweredWaitEndsAtTheTimeLimitAndALateAnswerStillPatches) {
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    // The platform reports its start only after the time limit has passed, so the fetch answers late.
    Start({.waitForRemoteConfig = true,
           .serviceInitializationTimeout = 1,
           .values = {{"CORE_CONFIG_DIFF", R"({"core_firebaseRemoteConfig": {"appId": "late"}})"}},
           .standIn = {{"initializeDelaySeconds", 2}}});
    // The limit is one second and the platform needs two to initialize, so this result comes while
    // the fetch is still unanswered.
    ASSERT_TRUE(Until([&] { return Result().has_value(); }));
    // Running into the limit isn't a failure: the start goes on with the packaged configuration.
    EXPECT_EQ(Result(), true);
    EXPECT_LT(IndexOf(log, "Downloading Firebase Remote Config failed. (timed out)"),
              IndexOf(log, "Initialize service of type"));
    auto node = Node();
    EXPECT_EQ(node->appId, "packaged");
    int updates = 0;
    Engine::Event<>::Handler counted([&] { ++updates; });
    // Subscribed only now, after the start, so the counter sees just the patch from the late
    // answer.
    node->UpdatedExternally += counted;
    // 6000 frames last at least six seconds, which leaves room for the platform's two-second delay
    // and the fetch after it.
    ASSERT_TRUE(Until([&] { return updates > 0; }, 6000)) << ::testing::PrintToString(log.Texts());
    // The handler refers to the local `updates`, so it has to be removed before the test body
    // ends.
    node->UpdatedExternally -= counted;
    EXPECT_EQ(node->appId, "late");
    EXPECT_EQ(updates, 1);
    // The fetch that timed out is the one that answers late; no second one was started in its
    // place.
    EXPECT_EQ(Fetches(), 1);
    // The continuation ran once: one start, one result.
    const std::vector<std::string> texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.ends_with("initialization finished with success."); }),
              1);
}

TEST_F(RemoteConfigStart, InTheBackgroundTheFetchFollowsTheStartAndPatchesRunningNodes) {
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    Start({.values = {{"CORE_CONFIG_DIFF", R"({"core_firebaseRemoteConfig": {"appId": "remote"}})"}}});
    // The services started inside the call; the handler's fetch has been asked for after them.
    ASSERT_EQ(Result(), true);
    EXPECT_LT(IndexOf(log, "Initialize service of type 'Vantrel.Firebase.FirebaseRemoteConfigService'"),
              IndexOf(log, "Fetching remote config."));
    EXPECT_FALSE(Logged(log, "Waiting for config."));
    auto node = Node();
    // No frame has been stepped since Start(), so the answer hasn't been applied yet.
    EXPECT_EQ(node->appId, "packaged");
    int updates = 0;
    Engine::Event<>::Handler counted([&] { ++updates; });
    node->UpdatedExternally += counted;

    // A fetch through the service while the handler's runs joins it.
    auto* service = Core::GetService<IFirebaseRemoteConfigService>();
    ASSERT_NE(service, nullptr);
    // This is the handler's fetch, seen through the service because both use the same bridge.
    EXPECT_TRUE(service->IsFetching());
    const RemoteConfigValues* received = nullptr;
    // The address is kept so that it can be compared with the service's own values below; the
    // failure callback fails the test if it is called.
    service->FetchRemoteConfig([&](const RemoteConfigValues& values) { received = &values; }, [] { FAIL(); });
    // Waits for both the callback and the patch, so the test doesn't depend on which comes first.
    ASSERT_TRUE(Until([&] { return received != nullptr && updates > 0; })) << ::testing::PrintToString(log.Texts());
    node->UpdatedExternally -= counted;
    EXPECT_EQ(node->appId, "remote");
    EXPECT_EQ(updates, 1);
    // Two requests, one fetch: the second caller got the result of the one already running.
    EXPECT_EQ(Fetches(), 1);
    EXPECT_EQ(received, &service->RemoteConfig());
    EXPECT_TRUE(service->IsRemoteConfigLoaded());
    EXPECT_TRUE(FirebaseRemoteConfigWrapper::FirebaseRemoteConfig().IsRemoteConfigLoaded());
}

TEST_F(RemoteConfigStart, FetchesThatWaitForConsentNeverHoldTheStart) {
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    // Both options are set on purpose: waiting for consent, which may never come, has to override
    // waiting for the configuration.
    Start({.waitForRemoteConfig = true,
           .delayFetchUntilConsent = true,
           .values = {{"CORE_CONFIG_DIFF", R"({"core_firebaseRemoteConfig": {"appId": "remote"}})"}}});
    // The result is there as soon as Start() returns, without a single frame.
    ASSERT_EQ(Result(), true);
    auto* handler = dynamic_cast<FirebaseRemoteConfigHandler*>(Core::RemoteConfigHandler());
    ASSERT_NE(handler, nullptr);
    // The handler could be awaited in principle; the consent delay alone turns the third answer to
    // false.
    EXPECT_TRUE(handler->IsAwaitable());
    EXPECT_TRUE(handler->FetchDelayedUntilConsentObtained());
    EXPECT_FALSE(handler->AllowsForWaitingForRemoteConfigDuringInitialization());
    EXPECT_FALSE(Logged(log, "Waiting for config."));
    EXPECT_LT(IndexOf(log, "initialization finished with success."),
              IndexOf(log, "Fetching remote config."));
    // No consent was given: the fetch waits for it and nothing is fetched meanwhile.
    const std::string waitingForConsent =
        "AndroidFirebaseRemoteConfig Waiting for consent. Fetch will be started when consent is granted.";
    ASSERT_TRUE(Until([&] { return Logged(log, waitingForConsent); }));
    // Gives a fetch that ignored the missing consent time to appear in the call log before zero is
    // expected.
    Settle();
    EXPECT_LT(IndexOf(log, "Fetching remote config."), IndexOf(log, waitingForConsent));
    EXPECT_EQ(Fetches(), 0);
    EXPECT_EQ(Node()->appId, "packaged");
}

} // namespace
} // namespace Vantrel::Firebase
