/*
 * Checks how the match client reads its settings file and how it behaves when that file is missing
 * or refused, with no match service running. The fixture writes a file with chosen permissions
 * into a temporary folder. Tests either read it directly through ReadSettings or install its path
 * with SetSettingsPath and count the failures that GetTime reports. That path is set through a
 * static call and outlives a test, so the teardown clears it.
 */
#include "game/online/MatchClient.h"

#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/net/NetTestSupport.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Game::MatchClient;
namespace fs = std::filesystem;

class MatchClientSettings : public ::testing::Test {
protected:
    void TearDown() override { MatchClient::SetSettingsPath({}); }

    // Each call overwrites the same file, so a path returned earlier names the newest text. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the mode is set.
    fs::path Write(const std::string& text, fs::perms mode) {
        const fs::path file = folder.Path() / "match-client.json";
        std::ofstream(file, std::ios::trunc) << text;
        fs::permissions(file, mode, fs::perm_options::replace);
        return file;
    }

    Engine::World world;
    NetTest::TemporaryFolder folder;
};

constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(MatchClientSettings, TheOwnersFileIsReadAndNoKeyIsLogged) {
    const auto keys = Servers::MatchService::MakeKeyPair(1024);
    const nlohmann::json json = {{"host", "https://127.0.0.1:9"},
                                 {"servicePublicKey", keys.publicPem},
                                 {"clientPrivateKey", keys.privatePem},
                                 {"caFile", "/tmp/ca.pem"}};
    Engine::Testing::LogCapture log;
    const auto settings = MatchClient::ReadSettings(Write(json.dump(), kOwnerOnly));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->host, "https://127.0.0.1:9");
    EXPECT_EQ(settings->servicePublicKey, keys.publicPem);
    EXPECT_EQ(settings->clientPrivateKey, keys.privatePem);
    EXPECT_EQ(settings->caFile, "/tmp/ca.pem");
    // The file has no allowPlain key, so this checks the default.
    EXPECT_FALSE(settings->allowPlain);

    MatchClient::SetSettingsPath(folder.Path() / "match-client.json");
    int errors = 0;
    MatchClient::GetTime({}, [&](const Game::RequestError&) { ++errors; }); // no routine host: ends at once
    EXPECT_EQ(errors, 1);
    for (const auto& lines : {log.Logs(), log.Warnings(), log.Errors()})
        for (const auto& line : lines) {
            // PEM text carries these words in its header lines, so a key logged whole at any of
            // the three levels would be found.
            EXPECT_EQ(line.find("PRIVATE KEY"), std::string::npos) << line;
            EXPECT_EQ(line.find("PUBLIC KEY"), std::string::npos) << line;
        }
}

TEST_F(MatchClientSettings, AFileOthersMayReadIsRefusedWithAWarning) {
    // The modes are 0644 and 0640: a read bit for the group alone is enough for a refusal.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read,
                                 kOwnerOnly | fs::perms::group_read}) {
        // A new capture for each mode keeps the count of one warning from including the round
        // before.
        Engine::Testing::LogCapture log;
        EXPECT_FALSE(MatchClient::ReadSettings(Write(R"({"host": "https://127.0.0.1:9"})", mode)));
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("other users"), std::string::npos);
    }
}

TEST_F(MatchClientSettings, WithoutSettingsNothingIsSentAndOneLineSaysOffline) {
    MatchClient::SetSettingsPath(folder.Path() / "none.json");
    Engine::Testing::LogCapture log;
    int errors = 0;
    // Every call has to fail by itself with code 0, while the offline line has to appear once for
    // all three.
    for (int i = 0; i < 3; ++i)
        MatchClient::GetTime([](const std::string&) { ADD_FAILURE() << "answered"; },
                             [&](const Game::RequestError& error) {
                                 ++errors;
                                 EXPECT_EQ(error.code, 0);
                             });
    EXPECT_EQ(errors, 3);
    int offline = 0;
    for (const auto& line : log.Logs())
        offline += line.find("plays offline") != std::string::npos;
    EXPECT_EQ(offline, 1);
}

TEST_F(MatchClientSettings, PlainOrBrokenSettingsAreRefused) {
    Engine::Testing::LogCapture log;
    // The first text is valid JSON but no object, the second is cut off before its value; both
    // give no settings instead of an exception.
    EXPECT_FALSE(MatchClient::ReadSettings(Write("[1, 2]", kOwnerOnly)));
    EXPECT_FALSE(MatchClient::ReadSettings(Write("{\"host\": ", kOwnerOnly)));
    const auto plain = MatchClient::ReadSettings(Write(R"({"host": "https://h", "allowPlain": true})", kOwnerOnly));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->allowPlain);
    // An http address is refused when the client is made: the game plays offline.
    MatchClient::SetSettingsPath(Write(R"({"host": "http://127.0.0.1:9", "allowPlain": true})", kOwnerOnly));
    int errors = 0;
    MatchClient::GetTime({}, [&](const Game::RequestError&) { ++errors; });
    EXPECT_EQ(errors, 1);
}

} // namespace
