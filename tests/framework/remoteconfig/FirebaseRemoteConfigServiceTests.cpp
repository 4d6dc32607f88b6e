// The remote-configuration service and its tester page over the shared bridge, on the desktop stand-in
// of the Java wrapper class with inline values.
#include "../kernel/LogCapture.h"
#include "../tester/RecordingElementFactory.h"
#include "RemoteConfigTestSupport.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/device/JavaBridge.h"
#include "engine/io/TestFolder.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/FirebaseRemoteConfigFoldout.h"
#include "framework/remoteconfig/FirebaseRemoteConfigService.h"
#include "framework/remoteconfig/FirebaseRemoteConfigWrapper.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseRemoteConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Vantrel::Firebase {
namespace {

using FilteredLogger::Severity;
using Testing::LogCapture;

class RemoteConfigService : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        Utility::ThreadUtility::SetMainThreadId();
        Engine::MainThreadQueue::SetMainThread();
        CoreSeam::SetConfig(
            std::make_shared<Config::Config>(*Serialization::Json::Json::GetPropertyTreeFromJson("{}")));
        CoreSeam::SetService<IFirebaseService>(&firebase);
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        // These two entries are the data a successful fetch brings back: the tests expect the map
        // {speed: 12, track: coast} and, on the page, the lines speed=12 and track=coast.
        Sdk::StandInSettings::Load(
            R"({"firebaseRemoteConfig": {"values": {"speed": "12", "track": "coast"}, "fault": ""}})");
        Sdk::Firebase::DesktopFirebaseRemoteConfig::Register();
        FirebaseRemoteConfigWrapper::Reset();
    }
    void TearDown() override {
        // The guard covers tests that never start the service and tests that have already stopped
        // it themselves.
        if (service.IsInitialized()) static_cast<ICoreServiceBase&>(service).Deinitialize();
        CoreSeam::SetService<IFirebaseRemoteConfigService>(nullptr);
        // These frames let work that is still queued run while the Firebase service, the config
        // and the Java bridge are in place; they are taken away only afterwards.
        frames.Settle(5);
        FirebaseRemoteConfigWrapper::Reset();
        CoreSeam::SetService<IFirebaseService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        TestFolder::TearDown();
    }
    // Initialize merely begins the start. The success arrives over later frames, so the helper
    // steps them until the service reports it.
    void StartService() {
        static_cast<ICoreServiceBase&>(service).Initialize();
        ASSERT_TRUE(frames.Until([&] { return service.IsRemoteConfigInitialized(); }));
    }
    static int Fetches() {
        int fetches = 0;
        for (const auto& entry : Sdk::CallLog::Entries("firebaseRemoteConfig")) fetches += entry.call == "fetch";
        return fetches;
    }
    // Whole texts are compared, not parts of them, so the expected string needs the page's prefix
    // and any trailing newline, as in "Config Received :\n".
    static int Count(const LogCapture& log, const std::string& text) {
        const std::vector<std::string> texts = log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    Testing::RemoteConfigFrames frames;
    Testing::ConsentOnlyFirebase firebase;
    FirebaseRemoteConfigService service;
};

TEST_F(RemoteConfigService, ForwardsToTheOneSharedBridgeAndKeepsItsValuesAcrossAStop) {
    IFirebaseRemoteConfig& bridge = FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
    StartService();
    // The bridge was obtained before the service started and was never started directly, so its
    // flag shows that the service passed the start on.
    EXPECT_TRUE(bridge.IsInitialized());
    EXPECT_FALSE(service.IsRemoteConfigLoaded());
    bool initializedAgain = false;
    // Subscribing after the first start has finished means that only a later start can set the
    // flag.
    service.FirebaseRemoteConfigInitializedSuccessful() += [&] { initializedAgain = true; };

    auto task = service.FetchRemoteConfigAsync();
    ASSERT_TRUE(frames.Until([&] { return task.IsCompleted(); }));
    ASSERT_TRUE(task.Result());
    // Comparing addresses proves that the task result and the service both expose the bridge's own
    // map; an equal copy would fail here.
    EXPECT_EQ(task.Result().get(), &bridge.RemoteConfig());
    EXPECT_EQ(&service.RemoteConfig(), &bridge.RemoteConfig());
    EXPECT_EQ(service.RemoteConfig(), (RemoteConfigValues{{"speed", "12"}, {"track", "coast"}}));
    EXPECT_TRUE(service.IsRemoteConfigLoaded());
    EXPECT_FALSE(service.IsFetching());

    static_cast<ICoreServiceBase&>(service).Deinitialize();
    EXPECT_FALSE(service.IsRemoteConfigInitialized());
    // A stop clears the initialized state but leaves the loaded values and their flag alone.
    EXPECT_TRUE(service.IsRemoteConfigLoaded());
    // A second service object is the same bridge: started again, it reports through the events the
    // first one's subscriber holds.
    FirebaseRemoteConfigService second;
    static_cast<ICoreServiceBase&>(second).Initialize();
    ASSERT_TRUE(frames.Until([&] { return initializedAgain; }));
    EXPECT_EQ(&second.RemoteConfig(), &bridge.RemoteConfig());
    // TearDown stops just the fixture's service, so this local one has to be stopped before it
    // goes out of scope.
    static_cast<ICoreServiceBase&>(second).Deinitialize();
}

// The fixture's service object exists here but is not registered in CoreSeam, so the page finds no
// service to ask.
TEST_F(RemoteConfigService, ThePageWithoutTheServiceLogsTwoLinesAndFetchesNothing) {
    FirebaseRemoteConfigFoldout page;
    EXPECT_EQ(page.Name(), "FirebaseRemoteConfig");
    Testing::RecordingElementFactory factory;
    page.FillContent(factory);
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"button Fetch Remote Config"}));
    // All three severities are captured because the whole list is compared below: an extra warning
    // or error would also fail the test.
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    ASSERT_TRUE(factory.Press("Fetch Remote Config"));
    // A fetch that was merely delayed would get its frames here, before the count is expected to
    // be 0.
    frames.Settle();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"FirebaseRemoteConfigFoldout :: Fetch Remote Config",
                                                     "FirebaseRemoteConfigFoldout :: No FirebaseRemoteConfig"}));
    EXPECT_EQ(Fetches(), 0);
}

TEST_F(RemoteConfigService, TwoPressesDuringOneFetchLogItsValuesTwice) {
    StartService();
    CoreSeam::SetService<IFirebaseRemoteConfigService>(&service);
    FirebaseRemoteConfigFoldout page;
    Testing::RecordingElementFactory factory;
    page.FillContent(factory);
    LogCapture log(Severity::Info);
    // The answer reaches the main thread only with the next frame: both presses join one fetch.
    ASSERT_TRUE(factory.Press("Fetch Remote Config"));
    // No frame is stepped between the presses, so the first fetch is still running when the second
    // press asks. Each press still logs the full result, which gives two of each line from one
    // fetch.
    ASSERT_TRUE(factory.Press("Fetch Remote Config"));
    ASSERT_TRUE(frames.Until([&] { return Count(log, "FirebaseRemoteConfigFoldout :: speed=12") == 2; }));
    // The wait ends as soon as the second speed line appears; the extra frames would bring out a
    // third report or a second fetch.
    frames.Settle();
    EXPECT_EQ(Count(log, "FirebaseRemoteConfigFoldout :: Config Received :\n"), 2);
    EXPECT_EQ(Count(log, "FirebaseRemoteConfigFoldout :: track=coast"), 2);
    EXPECT_EQ(Fetches(), 1);

    // A failing fetch reports through the page's failure callback.
    Sdk::StandInSettings::MergeText(R"({"firebaseRemoteConfig": {"fault": "fail"}})");
    ASSERT_TRUE(factory.Press("Fetch Remote Config"));
    // The earlier fetch has completed, so this press starts a new one, and the values already
    // loaded do not hide its failure.
    ASSERT_TRUE(frames.Until([&] { return Count(log, "FirebaseRemoteConfigFoldout :: Fetch failed") == 1; }));
}

} // namespace
} // namespace Vantrel::Firebase
