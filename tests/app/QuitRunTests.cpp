// A run that quits while the server-time service still waits for an answer ends as its command asked:
// a chapter race cut short by --seconds (with and without a screenshot) exits 1 as not finished, and a
// run whose time server takes the connection but never answers exits 0, without a crash at exit.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;

// A loopback port that takes connections into its backlog and never answers them.
class SilentServer {
public:
    SilentServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_socket, 8) != 0 || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        _port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (_socket >= 0) ::close(_socket);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};

struct CutShort {
    const char* name;
    bool screenshot;
};

class QuitDuringARace : public ::testing::TestWithParam<CutShort> {};

TEST_P(QuitDuringARace, ExitsAsNotFinishedWithoutACrash) {
    AppTesting::DataRoot root;
    const std::filesystem::path shot = root.Path() / "F.png";
    std::vector<std::string> args = {"--headless", "--race",  "chapter:0", "--autopilot", "--seed",
                                     "1",          "--seconds", "5",       "--data-root", root.String()};
    if (GetParam().screenshot) args.insert(args.end(), {"--screenshot", shot.string()});
    const GameRun run = AppTesting::RunGame(args);
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race not finished: map=1 track=0 "), 1) << run.All();
    if (GetParam().screenshot) {
        EXPECT_EQ(Count(run.output, "Saved a screenshot to " + shot.string()), 1) << run.All();
        EXPECT_TRUE(std::filesystem::is_regular_file(shot));
        EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    }
}

INSTANTIATE_TEST_SUITE_P(, QuitDuringARace,
                         ::testing::Values(CutShort{"Plain", false}, CutShort{"WithScreenshot", true}),
                         [](const ::testing::TestParamInfo<CutShort>& param) { return std::string(param.param.name); });

TEST(QuitRun, AnUnansweredTimeRequestAtQuitEndsTheRunCleanly) {
    SilentServer server;
    ASSERT_GT(server.Port(), 0);
    AppTesting::DataRoot root;
    const std::filesystem::path content = AppTesting::ContentWithConfig(root.Path(), [&](nlohmann::json& config) {
        config["core_time"]["useNtpServerDateTimeRequest"] = false;
        config["core_time"]["httpsRequestURL"] = "https://127.0.0.1:" + std::to_string(server.Port()) + "/time";
        config["core_time"]["timeout"] = 60;
    });
    const GameRun run = AppTesting::RunGame(
        {"--headless", "--frames", "120", "--content", content.string(), "--data-root", (root.Path() / "data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "OnApplicationQuit after "), 1) << run.All();
}

} // namespace
