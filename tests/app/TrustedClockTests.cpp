// The trusted clock asks the match service for its time: the packaged game names none and plays
// offline without a request; with the local service's settings it sends one enciphered GET "/time".
#include "app/GameRun.h"

#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(TrustedClock, WithoutAMatchServiceTheGameStaysOfflineWithOneLine) {
    AppTesting::DataRoot root;
    const AppTesting::GameRun run =
        AppTesting::RunGame({"--headless", "--seconds", "35", "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(AppTesting::Count(run.All(), "the game plays offline"), 1) << run.All();
}

class TrustedClockOnline : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = root.Path() / "service.db", .clientConfig = root.Path() / "c.json"});
        service->Start();
    }
    std::string SettingsText() const {
        std::ifstream in(root.Path() / "c.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    AppTesting::DataRoot root;
    std::unique_ptr<Servers::MatchService> service;
};

TEST_F(TrustedClockOnline, TheGameAsksTheServiceOnceAndLogsNoKey) {
    const auto settings = service->ClientSettings();
    // Headless, game time runs far ahead of the wall clock; the enciphered exchange needs real time, so
    // the run lasts long enough for the answer on a loaded machine.
    const AppTesting::GameRun run = AppTesting::RunGame({"--headless", "--seconds", "240", "--data-root",
                                                         (root.Path() / "data").string(), "--match-config",
                                                         (root.Path() / "c.json").string()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const auto requests = service->Requests("/time");
    ASSERT_EQ(requests.size(), 1u) << run.All();
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].appVer, RACER_PROJECT_VERSION);
    EXPECT_EQ(AppTesting::Count(run.All(), "\"name\":\"/time\",\"code\":200,\"result\":\"success\""), 1) << run.All();
    for (const std::string& key : {settings["clientPrivateKey"].get<std::string>(),
                                  settings["servicePublicKey"].get<std::string>()}) {
        // Any line of the key's base64 body.
        const std::string line = key.substr(key.find('\n') + 1, 64);
        EXPECT_EQ(AppTesting::Count(run.All(), line), 0);
    }
    EXPECT_EQ(AppTesting::Count(run.All(), "PRIVATE KEY"), 0);
}

TEST_F(TrustedClockOnline, SettingsOthersMayReadAreRefused) {
    fs::permissions(root.Path() / "c.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::others_read,
                    fs::perm_options::replace);
    const AppTesting::GameRun run = AppTesting::RunGame({"--headless", "--seconds", "5", "--data-root",
                                                         (root.Path() / "data").string(), "--match-config",
                                                         (root.Path() / "c.json").string()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(AppTesting::Count(run.errors, "may be read by other users"), 1) << run.All();
    EXPECT_EQ(AppTesting::Count(run.All(), "the game plays offline"), 1) << run.All();
    EXPECT_TRUE(service->Requests().empty());
}

} // namespace
