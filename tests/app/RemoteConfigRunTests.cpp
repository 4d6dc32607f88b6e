// The framework's remote-configuration patch in the real executable, started headless from a copy of
// the packaged content whose configuration waits for the remote values and writes its information
// lines.
#include "app/GameRun.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/RemoteConfigRoutes.h"
#include "tools/servers/TestCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;

constexpr const char* Patched = "Core Config patched with remote diff from Firebase Remote Config.";
constexpr const char* FirstService = "Initialize service of type";
const std::string TimePatch = R"({"core_time": {"timeout": 7}})";

class RemoteConfigRun : public ::testing::Test {
protected:
    // The packaged content with the framework waiting for the remote configuration at most `timeout`
    // seconds, and with its information lines in the console.
    std::string WaitingContent(double timeout) {
        const std::filesystem::path copy = _root / "content";
        if (!std::filesystem::exists(copy))
            std::filesystem::copy(AppTesting::PackagedContent(), copy, std::filesystem::copy_options::recursive);
        std::ifstream in(copy / "Core" / "config.json");
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
        in.close();
        document["servicesFacade"]["waitForRemoteConfig"] = true;
        document["servicesFacade"]["serviceInitializationTimeout"] = timeout;
        for (auto& [key, node] : document.items())
            if (key.starts_with("Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode"))
                node["releaseBuildFilterSettings"]["typeFilter"] = 2147483647;
        std::ofstream(copy / "Core" / "config.json", std::ios::trunc) << document.dump(1);
        return copy.string();
    }

    GameRun Run(const std::string& content, const nlohmann::json& remoteConfig, int frames = 120,
                const std::vector<std::string>& extra = {}, const AppTesting::RunOptions& options = {}) {
        const auto settings = _root / "settings.json";
        // The advertising identifier is never answered: these runs quit as soon as the services have
        // started, and an answer still queued for the next frame would leave the consent request that
        // waits for it unfinished at exit.
        std::ofstream(settings, std::ios::trunc)
            << nlohmann::json{{"firebaseRemoteConfig", remoteConfig}, {"advertisingId", {{"fault", "never"}}}}.dump();
        std::vector<std::string> args = {"--headless",     "--frames",          std::to_string(frames),
                                         "--content",      content,             "--data-root",
                                         Data().string(),  "--sdk-settings",    settings.string(),
                                         "--print-config", "core_time"};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run = AppTesting::RunGame(args, options);
        EXPECT_EQ(run.exitCode, 0) << run.All();
        return run;
    }

    std::filesystem::path Data() const { return _root / "data"; }
    std::optional<std::filesystem::path> Stored(const std::string& name) const {
        return AppTesting::FindBelow(Data(), name);
    }
    static std::string Text(const std::filesystem::path& file) { return AppTesting::ReadText(file); }
    // The time limit the time service read, from the printed section.
    static std::optional<int> TimeServiceTimeout(const GameRun& run) {
        const std::string marker = "Config core_time: ";
        const auto at = run.output.find(marker);
        if (at == std::string::npos) return std::nullopt;
        const auto end = run.output.find('\n', at);
        const auto section = nlohmann::json::parse(run.output.substr(at + marker.size(), end - at - marker.size()),
                                                   nullptr, false);
        if (!section.is_object() || !section.contains("timeout")) return std::nullopt;
        return section["timeout"].get<int>();
    }

    AppTesting::DataRoot _root;
};

// The stand-ins answer from worker threads while headless frames run as fast as they can: a waiting
// start runs until its services have started (well within its time limit), then it is told to quit.
AppTesting::RunOptions UntilStarted() {
    AppTesting::RunOptions options;
    options.signalWhen = "Core InitializationSucceeded";
    return options;
}
constexpr int ManyFrames = 40000;

TEST_F(RemoteConfigRun, WaitingModeStartsTheServicesOnThePatchAndTheNextStartKnowsIt) {
    const std::string content = WaitingContent(600);
    const nlohmann::json remote = {{"values", {{"CORE_CONFIG_DIFF", TimePatch}}}, {"fault", ""}};
    const GameRun first = Run(content, remote, ManyFrames, {}, UntilStarted());
    const auto waiting = first.errors.find("Waiting for config.");
    const auto patched = first.errors.find(Patched);
    const auto service = first.errors.find(FirstService);
    ASSERT_NE(waiting, std::string::npos) << first.All();
    ASSERT_NE(patched, std::string::npos) << first.All();
    ASSERT_NE(service, std::string::npos) << first.All();
    EXPECT_LT(waiting, patched);
    EXPECT_LT(patched, service);
    EXPECT_NE(first.output.find("Core InitializationSucceeded"), std::string::npos) << first.All();
    EXPECT_EQ(TimeServiceTimeout(first), 7) << first.output;
    const auto stored = Stored("lastPatch.json");
    ASSERT_TRUE(stored) << "no lastPatch.json below " << Data();
    EXPECT_EQ(Text(*stored), TimePatch);

    const GameRun second = Run(content, remote, ManyFrames, {}, UntilStarted());
    EXPECT_NE(second.errors.find("New patch is identical to currently applied one"), std::string::npos)
        << second.All();
    EXPECT_EQ(TimeServiceTimeout(second), 7);
}

TEST_F(RemoteConfigRun, AFetchThatIsNeverAnsweredHoldsTheStartOnlyUntilTheTimeLimit) {
    const GameRun run = Run(WaitingContent(2), {{"values", {{"CORE_CONFIG_DIFF", TimePatch}}}, {"fault", "never"}},
                            400);
    const auto timedOut = run.errors.find("Error: Downloading Firebase Remote Config failed. (timed out)");
    const auto service = run.errors.find(FirstService);
    ASSERT_NE(timedOut, std::string::npos) << run.All();
    ASSERT_NE(service, std::string::npos) << run.All();
    EXPECT_LT(timedOut, service);
    EXPECT_NE(run.output.find("Core InitializationSucceeded"), std::string::npos) << run.All();
    EXPECT_EQ(run.errors.find(Patched), std::string::npos);
    EXPECT_EQ(TimeServiceTimeout(run), 5);
    // The continuation ran once, from the time limit.
    EXPECT_EQ(AppTesting::Count(run.errors, "Downloading Firebase Remote Config failed."), 1);
}

TEST_F(RemoteConfigRun, AWaitThatEndsWhileTheGameQuitsStartsNoService) {
    // The two seconds are up in the frame that announces the quit asked for after frame 120.
    const GameRun run = Run(WaitingContent(2), {{"values", nlohmann::json::object()}, {"fault", "never"}}, 120);
    EXPECT_NE(run.errors.find("Downloading Firebase Remote Config failed. (timed out)"), std::string::npos)
        << run.All();
    EXPECT_NE(run.errors.find("The application quits: the framework's services are not started."), std::string::npos)
        << run.All();
    EXPECT_EQ(run.errors.find(FirstService), std::string::npos);
    EXPECT_EQ(run.output.find("Core started services"), std::string::npos);
}

TEST_F(RemoteConfigRun, AServerThatRefusesEndsTheWaitAtOnceAndTheStoredPatchStays) {
    // No time limit (headless frames run far faster than real time, so a limit in game time could
    // still pass before a slow answer): the wait can only end with the fetch's failure.
    const std::string content = WaitingContent(0);
    // A first start stores the patch, then the stand-in forgets the values it kept from that fetch.
    Run(content, {{"values", {{"CORE_CONFIG_DIFF", TimePatch}}}, {"fault", ""}}, ManyFrames, {}, UntilStarted());
    ASSERT_TRUE(Stored("lastPatch.json"));
    const auto kept = Stored("firebase-remote-config.json");
    ASSERT_TRUE(kept);
    std::filesystem::remove(*kept);

    auto certificate = std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate());
    certificate->WriteCertificate(_root / "ca.pem");
    Servers::HttpServer server(Servers::HttpServer::Options{.certificate = certificate});
    Servers::RemoteConfigRoutes routes({{"CORE_CONFIG_DIFF", TimePatch}});
    routes.AddTo(server);
    server.Start();
    // The loopback answer comes in real time, while headless frames (fastest at the release optimisation)
    // do not wait for it: the frame count is only a bound, the run ends when the services have started.
    const GameRun run = Run(content, {{"url", server.BaseUrl() + "/remote-config/fail"}, {"fault", ""}},
                            ManyFrames * 100, {"--ca-file", (_root / "ca.pem").string()}, UntilStarted());
    server.Stop();
    EXPECT_NE(run.errors.find("Warning: Remote configuration fetch failed: status 503"), std::string::npos)
        << run.All();
    EXPECT_NE(run.errors.find("Error: Downloading Firebase Remote Config failed.\n"), std::string::npos) << run.All();
    EXPECT_EQ(run.errors.find("(timed out)"), std::string::npos);
    EXPECT_NE(run.output.find("Core InitializationSucceeded"), std::string::npos) << run.All();
    EXPECT_EQ(TimeServiceTimeout(run), 7);
}

} // namespace
