// racer --race twice on one data root: the first finished race stores the run driven, and the second
// race of the same map is raced against it, the ghost ranked beside the player. A run stored the way
// the game stored runs before is raced too, and moves into the map of best runs.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::LineOf;

GameRun Race(const AppTesting::DataRoot& root, const std::string& race, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--seconds", "120", "--data-root", root.String(), "--race", race};
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

// The container "Ghosts" as stored, and its map of best runs.
nlohmann::json Ghosts(const AppTesting::DataRoot& root) {
    return nlohmann::json::parse(AppTesting::ReadPreferences(root.Path())["Storage$$Ghosts"], nullptr, false);
}
nlohmann::json BestRuns(const nlohmann::json& ghosts) {
    if (!ghosts.is_object() || !ghosts.contains("RaceGhosts") || !ghosts["RaceGhosts"].is_string()) return nullptr;
    return nlohmann::json::parse(ghosts["RaceGhosts"].get<std::string>(), nullptr, false);
}

TEST(GhostRun, TheNextRaceOfAMapRacesTheRunStoredByTheLastOne) {
    AppTesting::DataRoot root;
    const GameRun first = Race(root, "map:0");
    ASSERT_EQ(first.exitCode, 0) << first.All();
    EXPECT_NE(LineOf(first.output, "Race result: ").find(" position=1/1 "), std::string::npos) << first.output;
    const nlohmann::json runs = BestRuns(Ghosts(root));
    ASSERT_TRUE(runs.is_object() && runs.contains("Ghost_0_0_0_0")) << Ghosts(root).dump();
    ASSERT_TRUE(runs["Ghost_0_0_0_0"]["data"].is_array());
    EXPECT_EQ(runs["Ghost_0_0_0_0"]["data"].size() % 5, 0u) << "frames of five integers";

    const GameRun second = Race(root, "map:0", {"--print-storage", "Ghosts/RaceGhosts"});
    ASSERT_EQ(second.exitCode, 0) << second.All();
    EXPECT_NE(second.output.find("Ghosts/RaceGhosts = {\"Ghost_0_0_0_0\":{"), std::string::npos)
        << "the record read back after the restart: " << second.output.substr(0, 2000);
    EXPECT_NE(LineOf(second.output, "Race result: ").find("/2 "), std::string::npos)
        << "the ghost is ranked with the player: " << second.output;
}

TEST(GhostRun, AChapterRunStoredTheOlderWayIsRacedAndMovesIntoTheBestRuns) {
    // A run of chapter 0 in the form the game stored before: its own key, the text of {"time",
    // "visuals", "username", "records"} with nine numbers a sample, standing at the start.
    const nlohmann::json older = {{"time", 1000.0},
                                  {"visuals", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                  {"username", "Before"},
                                  {"records", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0, 0, 0, 0, 0}}}};
    AppTesting::DataRoot root;
    const GameRun run = Race(root, "chapter:0",
                             {"--autopilot", "--set-storage",
                              "Ghosts/Ghost_1_0_1_0=" + nlohmann::json(older.dump()).dump()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(LineOf(run.output, "Race result: ").find("/2 "), std::string::npos)
        << "the stored run races beside the player: " << run.output;

    const nlohmann::json ghosts = Ghosts(root);
    ASSERT_TRUE(ghosts.is_object()) << ghosts.dump();
    std::vector<std::string> keys;
    for (const auto& [key, value] : ghosts.items())
        keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>{"RaceGhosts"}) << "the older key is gone: " << ghosts.dump();
    const nlohmann::json runs = BestRuns(ghosts);
    ASSERT_TRUE(runs.is_object() && runs.contains("Ghost_1_0_1_0")) << ghosts.dump();
    EXPECT_LT(runs["Ghost_1_0_1_0"]["time"].get<double>(), 1000.0) << "the player's faster run replaced it";
}

} // namespace
