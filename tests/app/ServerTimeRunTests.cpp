// The framework's server-time requests in the real executable, against a scripted HTTPS peer on
// loopback: a run that quits with a request still open ends cleanly, and failed requests are retried
// on the wall clock, however fast the headless frames pass.
#include "app/GameRun.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/ScriptedRoutes.h"
#include "tools/servers/TestCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using AppTesting::GameRun;
using Servers::ScriptedRoutes;

class ServerTimeRun : public ::testing::Test {
protected:
    void SetUp() override {
        auto certificate = std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate());
        certificate->WriteCertificate(root / "ca.pem");
        server = std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{.certificate = certificate});
        routes.AddTo(*server);
        server->Start();
    }
    void TearDown() override { server->Stop(); }

    // The packaged content asking the scripted route for the time, without the NTP servers.
    std::string Content() const {
        const std::filesystem::path copy = root / "content";
        std::filesystem::copy(AppTesting::PackagedContent(), copy, std::filesystem::copy_options::recursive);
        std::ifstream in(copy / "Core" / "config.json");
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
        in.close();
        auto& time = document["core_time"];
        time["useNtpServerDateTimeRequest"] = false;
        time["httpsRequestURL"] = server->BaseUrl() + ScriptedRoutes::Prefix + "date";
        time["timeout"] = 60;
        time["startupRetryInterval"] = 5;
        time["startupRetryAttempts"] = -1;
        std::ofstream(copy / "Core" / "config.json", std::ios::trunc) << document.dump(1);
        return copy.string();
    }

    GameRun Run(std::vector<std::string> length) const {
        std::vector<std::string> args{"--headless", "--content", Content(), "--data-root", (root / "data").string(),
                                      "--ca-file", (root / "ca.pem").string()};
        args.insert(args.end(), length.begin(), length.end());
        return AppTesting::RunGame(args);
    }

    AppTesting::DataRoot root;
    ScriptedRoutes routes;
    std::unique_ptr<Servers::HttpServer> server;
};

TEST_F(ServerTimeRun, QuittingWhileATimeRequestIsOpenEndsCleanly) {
    routes.Script("date", {ScriptedRoutes::Step::Hang()});
    // The request goes out with the framework's start and is never answered: it is open at the quit,
    // whether or not the peer has read it by then.
    const GameRun run = Run({"--frames", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_LE(routes.Requests("date").size(), 1u) << run.All();
    EXPECT_NE(run.output.find("\nRan 1001 frames\n"), std::string::npos) << run.All();
}

TEST_F(ServerTimeRun, FailedRequestsAreRetriedOnTheWallClock) {
    routes.Script("date", {ScriptedRoutes::Step::Answer(503, "unavailable")});
    const auto started = std::chrono::steady_clock::now();
    // Five minutes of game time, which a headless run passes in a fraction of that.
    const GameRun run = Run({"--seconds", "300"});
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const std::size_t requests = routes.Requests("date").size();
    EXPECT_GE(requests, 1u);
    // One at the start, then at most one each five seconds of real time.
    EXPECT_LE(static_cast<double>(requests), 1.0 + wall / 5.0 + 1.0) << "in " << wall << " s\n" << run.All();
}

} // namespace
