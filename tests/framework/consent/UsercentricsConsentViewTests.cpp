/*
 * Tests the consent view against a hand-driven bridge, and the whole consent service against the
 * desktop consent platform. In the first group the fixture captures the listener that Show passes
 * to the bridge, and the test answers through it from a worker thread. The task then completes
 * only when the test thread runs a frame. In the second group the settings choose the player's
 * answers, and a temporary data root holds the stored choices. Bridge, settings, configuration and
 * data root are all process-wide, so the fixtures set them before the service starts and put them
 * back afterwards.
 */
#include "../kernel/RoutineHost.h"

#include "engine/device/JavaBridge.h"
#include "engine/io/Directories.h"
#include "framework/consent/ConsentService.h"
#include "framework/consent/usercentrics/UsercentricsConsentView.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/privacy/DesktopConsentPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace Vantrel::Privacy::Usercentrics {
namespace {

using Vantrel::Testing::RoutineHost;

constexpr const char* Bridge = "com.vantrel.privacy.usercentrics.CoreUsercentrics";

// A platform that keeps the listener of the latest layer call; the test answers through it.
class UsercentricsViewTest : public ::testing::Test {
protected:
    // Records this thread as the main one, then registers a bridge class whose single instance is
    // shared by every getInstance call.
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::JavaBridge::Reset();
        auto instance = std::make_shared<Engine::JavaInstance>();
        Engine::JavaBridge::Register(
            Engine::JavaClassDefinition(Bridge)
                .Static("getInstance",
                        [instance](const Engine::JavaArgs&) -> Engine::JavaValue {
                            return Engine::JavaObject::Wrap(Bridge, instance);
                        })
                .Method("showFirstLayerIfNeeded",
                        [this](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                            // Only the latest listener is kept: each layer call replaces it, so a
                            // test that shows the view twice answers the later call.
                            listener = args[0].As<std::shared_ptr<Engine::JavaProxy>>();
                            return {};
                        }));
    }
    void TearDown() override { Engine::JavaBridge::Reset(); }

    // Joins before returning, so the callback has been delivered in full when the test goes on,
    // and the captured references stay valid for the thread's lifetime.
    void AnswerFromWorker(const std::string& method, const std::string& text) {
        std::thread([&] { Engine::JavaBridge::Callback(listener, method, {text}); }).join();
    }

    RoutineHost host;
    std::shared_ptr<Engine::JavaProxy> listener;
};

TEST_F(UsercentricsViewTest, AReplyFromAWorkerCompletesShowOnTheMainThreadInOrder) {
    UsercentricsConsentView view;
    auto task = view.Show();
    // Show must have reached the bridge by the time it returns. Without a listener the later
    // answer would have nowhere to go, so the test stops here.
    ASSERT_TRUE(listener);
    auto history = Engine::JavaBridge::history();
    ASSERT_FALSE(history.empty());
    const auto& call = history.back();
    EXPECT_EQ(call.method, "showFirstLayerIfNeeded");
    // The first argument is the listener kept by the fixture; the other three are plain values
    // whose order is part of the agreement with the Java method.
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(call.args[1], Engine::JavaValue(true));
    EXPECT_EQ(call.args[2], Engine::JavaValue(0));
    EXPECT_EQ(call.args[3], Engine::JavaValue(false));

    AnswerFromWorker("ResponseReceived", R"({"consents":[{"templateId":"a","status":true},)"
                                         R"({"templateId":"b","status":false}],"shouldCollectConsent":false})");
    // The reply is already in, yet the task stays open until a frame runs, so code waiting on it
    // continues on the main thread and not on the worker.
    EXPECT_FALSE(task.IsCompleted());
    host.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const ConsentViewResult result = task.Result();
    EXPECT_TRUE(result.Error().empty());
    ASSERT_TRUE(result.Consents());
    // The consents keep the order of the reply, and each true or false status becomes Granted or
    // Denied.
    EXPECT_EQ(*result.Consents(), (std::vector<Consent>{Consent(ConsentType::Legal, "a", ConsentStatus::Granted),
                                                        Consent(ConsentType::Legal, "b", ConsentStatus::Denied)}));
}

TEST_F(UsercentricsViewTest, AFailureAndAnUnreadableReplyEndTheRequestWithAnError) {
    UsercentricsConsentView view;
    auto failed = view.Show();
    AnswerFromWorker("ResponseFailed", "M");
    host.Step();
    EXPECT_EQ(failed.Result().Error(), "M");
    EXPECT_FALSE(failed.Result().Consents());

    // The same view is used again, which also shows that a failure ends the pending request;
    // otherwise this call would get the busy error.
    auto unreadable = view.Show();
    AnswerFromWorker("ResponseReceived", "consents: none");
    host.Step();
    ASSERT_TRUE(unreadable.IsCompletedSuccessfully());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The parser's own wording after the prefix is left open.
    EXPECT_EQ(unreadable.Result().Error().rfind("Consent response could not be read: ", 0), 0u)
        << unreadable.Result().Error();
}

TEST_F(UsercentricsViewTest, ASecondShowWhileOneWaitsGetsTheBusyErrorAtOnce) {
    UsercentricsConsentView view;
    auto first = view.Show();
    // The refusal is a completed result with an error text, not a fault, and it leaves the first
    // request waiting.
    auto second = view.Show();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result().Error(), UsercentricsConsentView::BusyShowError);
    // An empty list of consents is a valid reply and ends the first request without an error.
    AnswerFromWorker("ResponseReceived", R"({"consents":[],"shouldCollectConsent":true})");
    host.Step();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.Result().Error().empty());
    // A later answer for the ended request changes nothing.
    AnswerFromWorker("ResponseFailed", "late");
    host.Step();
    EXPECT_TRUE(first.Result().Error().empty());
}

TEST_F(UsercentricsViewTest, AMissingBridgeClassFailsTheShow) {
    // Drops the class registered in SetUp, so the view finds nothing to call.
    Engine::JavaBridge::Reset();
    UsercentricsConsentView view;
    auto task = view.Show();
    // A missing class faults the task, unlike a failure reported by the platform, which completes
    // it with an error in the result.
    EXPECT_TRUE(task.IsFaulted());
    auto again = view.Show();
    EXPECT_TRUE(again.IsFaulted()) << "a failed show leaves no request waiting";
}

// The consent service on the desktop consent platform, with the choices in a temporary data root.
class DesktopConsentTest : public ::testing::Test {
protected:
    // The root carries the test's name, so tests do not read each other's stored choices. It is
    // deleted first because an interrupted run may have left files in it.
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("desktop-consent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_root);
        Utility::ThreadUtility::SetMainThreadId();
        // The old root must be read before the new one is set, since TearDown restores it from
        // here.
        _previousRoot = Engine::Directories::Root();
        Engine::Directories::SetRoot(_root);
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        Sdk::StandInSettings::Load(R"({"usercentrics": {"templates": [{"templateId": "t1", "name": "One"},
            {"templateId": "t2", "name": "Two"}], "firstLayerAnswer": "denyAll", "managementAnswer": "",
            "responseDelaySeconds": 0, "fault": ""}})");
        Sdk::Privacy::DesktopConsentPlatform::Register();
        // The configuration names the view by its type name and turns on the automatic ask, so
        // starting the service is enough to bring up the first layer.
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"consent": {"consentTypeViewConfigurations": [{"consentType": 1, "consentViewTypeName":
                "Vantrel.Privacy.Usercentrics.UsercentricsConsentView", "askForConsentAutomatically": true}]}})");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }
    // The service is stopped and destroyed while its configuration, bridge and data root are still
    // in place. The check is needed because a test may have stopped it itself or never started
    // one. The directory is deleted only after the root points elsewhere.
    void TearDown() override {
        if (service && service->IsInitialized()) static_cast<ICoreServiceBase&>(*service).Deinitialize();
        service.reset();
        CoreSeam::SetConfig(nullptr);
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        Engine::Directories::SetRoot(_previousRoot);
        std::filesystem::remove_all(_root);
    }
    // Builds a new service each time, so a second call acts as a restart that keeps only what was
    // stored on disk. The subscription comes before Initialize so that changes raised during the
    // start are recorded too.
    void Start() {
        service = std::make_unique<ConsentService>();
        service->ConsentChanged() += [this](ConsentType type) { changed.push_back(type); };
        static_cast<ICoreServiceBase&>(*service).Initialize();
    }
    // Waits (in frames) for the worker's answer.
    void StepUntil(const Engine::AwaitableBase& task) {
        // Gives up quietly after 200 rounds; the expectations that follow then report the missing
        // answer.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    RoutineHost host;
    std::filesystem::path _root;
    std::string _previousRoot;
    std::unique_ptr<ConsentService> service;
    std::vector<ConsentType> changed;
};

TEST_F(DesktopConsentTest, ADenialThenManagementWithAcceptAllGrantsEveryTemplateInOneBatch) {
    Start();
    StepUntil(service->AutomaticAsk());
    EXPECT_EQ(service->GetConsentStatus("t1"), ConsentStatus::Denied);
    EXPECT_EQ(service->GetConsentStatus("t2"), ConsentStatus::Denied);
    // Forgets the changes caused by the denial, so the last check counts only those from the
    // management view.
    changed.clear();

    // Merging alters this one answer and keeps the templates and the other settings from SetUp.
    Sdk::StandInSettings::MergeText(R"({"usercentrics": {"managementAnswer": "acceptAll"}})");
    auto managed = service->OpenConsentManagementAsync();
    StepUntil(managed);
    EXPECT_EQ(service->GetConsentStatus("t1"), ConsentStatus::Granted);
    EXPECT_EQ(service->GetConsentStatus("t2"), ConsentStatus::Granted);
    // Both templates switch from Denied to Granted, yet the event comes once for the type and not
    // once per template.
    EXPECT_EQ(changed, (std::vector<ConsentType>{ConsentType::Legal}));
}

TEST_F(DesktopConsentTest, StoredChoicesAnswerTheNextStartWithoutAFirstLayer) {
    Sdk::StandInSettings::MergeText(R"({"usercentrics": {"firstLayerAnswer": "acceptAll"}})");
    Start();
    StepUntil(service->AutomaticAsk());
    EXPECT_EQ(service->GetConsentStatus("t2"), ConsentStatus::Granted);
    // The first service is stopped before the second is made, so the two are not running side by
    // side on the same stored choices.
    static_cast<ICoreServiceBase&>(*service).Deinitialize();

    // The player's answer would now be a denial, but the stored choices come first.
    Sdk::StandInSettings::MergeText(R"({"usercentrics": {"firstLayerAnswer": "denyAll"}})");
    Start();
    StepUntil(service->AutomaticAsk());
    EXPECT_EQ(service->GetConsentStatus("t1"), ConsentStatus::Granted);
    // The log is not reset between the two starts, so the count covers both, and one more logged
    // platform call at the restart would change it.
    EXPECT_EQ(Sdk::CallLog::Entries("usercentrics").size(), 4u);
}

} // namespace
} // namespace Vantrel::Privacy::Usercentrics
