#include "RemoteConfigTestSupport.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/device/JavaBridge.h"
#include "engine/io/Directories.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/android/AndroidFirebaseRemoteConfig.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseRemoteConfig.h"
#include "tools/servers/RemoteConfigRoutes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Vantrel::Firebase {
namespace {

// The bridge on the desktop wrapper class, fetching from the loopback remote-configuration server
// over HTTPS, with the kept values in a temporary data root.
class DesktopRemoteConfig : public ::testing::Test {
protected:
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::MainThreadQueue::SetMainThread();
        _previousRoot = Engine::Directories::Root();
        Engine::Directories::SetRoot(_folder.Path() / "data");
        _previousCa = Engine::HttpClient::ExtraCaFile();
        _caFile = _folder.Path() / "ca.pem";
        _certificate->WriteCertificate(_caFile);
        // The server's certificate is generated for the test, so the HTTP client has to be told to
        // accept it before the first request.
        Engine::HttpClient::SetExtraCaFile(_caFile.string());
        routes.AddTo(*server);
        // The server runs before Configure() asks it for its base address.
        server->Start();
        CoreSeam::SetConfig(
            std::make_shared<Config::Config>(*Serialization::Json::Json::GetPropertyTreeFromJson("{}")));
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        Configure("/remote-config");
        Sdk::Firebase::DesktopFirebaseRemoteConfig::Register();
    }
    void TearDown() override {
        bridge.reset();
        // Two frames let callbacks already under way land before the Java bridge is reset beneath
        // them.
        frames.Settle(2);
        Engine::JavaBridge::Reset();
        server.reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        CoreSeam::SetConfig(nullptr);
        Engine::HttpClient::SetExtraCaFile(_previousCa);
        Engine::Directories::SetRoot(_previousRoot);
    }
    // Replaces the whole settings document, so a test that needs another path or an update address
    // calls this before StartBridge(). "values" stays empty: whatever a test receives came from
    // the server or from the kept file.
    void Configure(const std::string& path, const std::string& updates = {}) {
        Sdk::StandInSettings::Load(nlohmann::json{{"firebaseRemoteConfig",
                                                   {{"url", server->BaseUrl() + path},
                                                    {"updatesUrl", updates},
                                                    {"values", nlohmann::json::object()},
                                                    {"initializeDelaySeconds", 0},
                                                    {"fault", ""}}}}
                                       .dump());
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void StartBridge() {
        bridge = std::make_unique<AndroidFirebaseRemoteConfig>();
        bridge->Initialize();
        ASSERT_TRUE(frames.Until([&] { return bridge->IsInitialized(); }));
    }
    // One fetch to its end; the values, or none when it failed.
    std::shared_ptr<const RemoteConfigValues> Fetch() {
        // EXPECT is used because ASSERT can't be used in a function that returns a value; a fetch
        // that never ends therefore gives null after 12000 frames.
        auto task = bridge->FetchRemoteConfigAsync();
        EXPECT_TRUE(frames.Until([&] { return task.IsCompleted(); }, 12000));
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }

    NetTest::TemporaryFolder _folder;
    std::shared_ptr<const Servers::TestCertificate> _certificate =
        std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate());
    std::filesystem::path _caFile;
    std::string _previousRoot;
    std::string _previousCa;
    // Declared before `server`, so the routes outlive the server that answers with them.
    Servers::RemoteConfigRoutes routes{{{"speed", "12"}, {"track", "coast"}}};
    std::unique_ptr<Servers::HttpServer> server =
        std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{.certificate = _certificate});
    Testing::RemoteConfigFrames frames;
    std::unique_ptr<AndroidFirebaseRemoteConfig> bridge;
};

TEST_F(DesktopRemoteConfig, TheServersValuesArriveAndStayWhenTheServerIsGone) {
    StartBridge();
    auto values = Fetch();
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (RemoteConfigValues{{"speed", "12"}, {"track", "coast"}}));
    // The file is what the second half relies on, so it must exist before the server is stopped.
    EXPECT_TRUE(std::filesystem::exists(Sdk::Firebase::DesktopFirebaseRemoteConfig::KeptValuesFile()));

    // Stopped: the kept set answers, "fetched" false, and fills a bridge that has nothing yet.
    server->Stop();
    // A new bridge starts without the first one's values, so what it returns can't be left over in
    // memory.
    bridge = std::make_unique<AndroidFirebaseRemoteConfig>();
    bridge->Initialize();
    ASSERT_TRUE(frames.Until([&] { return bridge->IsInitialized(); }));
    auto kept = Fetch();
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (RemoteConfigValues{{"speed", "12"}, {"track", "coast"}}));
}

TEST_F(DesktopRemoteConfig, AFailingServerWithNothingKeptFailsTheFetch) {
    Configure("/remote-config/fail");
    StartBridge();
    EXPECT_FALSE(Fetch());
    std::vector<std::string> calls;
    for (const auto& entry : Sdk::CallLog::Entries("firebaseRemoteConfig")) calls.push_back(entry.call);
    // The exact list also shows that a failed fetch isn't tried a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "InitializeSucceeded", "fetch", "FetchFailed"}));
}

TEST_F(DesktopRemoteConfig, AnUpdatePostedToTheServerReachesTheBridge) {
    Configure("/remote-config", server->WebSocketBaseUrl() + "/ws/remote-config");
    StartBridge();
    ASSERT_TRUE(Fetch());
    // The update has to wait for this connection: one posted earlier would find no client to send
    // it to.
    ASSERT_TRUE(frames.Until([&] { return routes.UpdateClients() == 1; }));
    std::vector<std::string> reported;
    bridge->RemoteConfigUpdated() += [&](const RemoteConfigValues&, const std::vector<std::string>& keys) {
        reported = keys;
    };

    Engine::HttpRequest post;
    post.method = Engine::HttpMethod::Post;
    post.url = server->BaseUrl() + "/remote-config/update";
    const std::string body = R"({"changed": {"speed": "20"}, "removed": ["track"]})";
    post.body.assign(body.begin(), body.end());
    post.contentType = "application/json";
    post.timeoutSeconds = 10;
    ASSERT_EQ(Engine::HttpClient::SendSync(post).statusCode, 200);

    ASSERT_TRUE(frames.Until([&] { return !reported.empty(); }));
    // Changed and removed keys are reported in one list: "speed" went from 12 to 20 and "track" is
    // gone, so only "speed" remains in the values.
    EXPECT_EQ(reported, (std::vector<std::string>{"speed", "track"}));
    EXPECT_EQ(bridge->RemoteConfig(), (RemoteConfigValues{{"speed", "20"}}));
    EXPECT_EQ(routes.CurrentValues(), (Servers::RemoteConfigRoutes::Values{{"speed", "20"}}));
}

} // namespace
} // namespace Vantrel::Firebase
