// racer with stored quests: a race quest advances once per race, the set is kept across runs, and a
// fresh data root draws the first set of five.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using nlohmann::json;

// The value that --print-storage printed for CONTAINER/KEY; null when none was printed.
json Printed(const GameRun& run, const std::string& address) {
    const std::string line = AppTesting::LineOf(run.output, address + " = ");
    if (line.empty()) return nullptr;
    // Skips the address and the three characters of " = ": for "Quests/RefreshTime" (18
    // characters) the JSON starts at index 21. With exceptions off, malformed text gives a
    // discarded value, which fails the callers' is_array() checks instead of throwing.
    return json::parse(line.substr(address.size() + 3), nullptr, false);
}

// Each call is a separate run of the game; what carries over between calls is what the runs store
// under the same root.
GameRun RunQuests(const AppTesting::DataRoot& root, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--data-root", root.String()};
    // A race runs on a fixed seed.
    if (std::find(extra.begin(), extra.end(), "--race") != extra.end()) args.insert(args.end(), {"--seed", "1"});
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

TEST(QuestRun, ARaceQuestAdvancesOnceARaceAndIsKeptAcrossRuns) {
    AppTesting::DataRoot root;
    // Only this run seeds the storage. The later runs pass no --set-storage, so what they print
    // was saved by an earlier run. The refresh time lies far ahead, so the seeded set does not
    // come due for replacement.
    const GameRun first = RunQuests(root, {"--seconds", "120", "--set-storage", R"(Quests/CurrentQuests=[{"type":0,"value":0,"claimed":false}])",
                                     "--set-storage", R"(Quests/RefreshTime="2999-01-01T03:00:00.0000000Z")", "--race",
                                     "chapter:0", "--autopilot"});
    ASSERT_EQ(first.exitCode, 0) << first.All();
    const GameRun second = RunQuests(root, {"--seconds", "120", "--race", "chapter:0", "--autopilot", "--print-storage",
                                      "Quests/CurrentQuests"});
    ASSERT_EQ(second.exitCode, 0) << second.All();
    const json before = Printed(second, "Quests/CurrentQuests");
    ASSERT_TRUE(before.is_array()) << second.output;
    // Must stop the test on failure, since indexing a const json array past its end is undefined.
    ASSERT_EQ(before.size(), 1u) << "the stored set is kept: " << before.dump();
    EXPECT_EQ(before[0]["type"], 0);
    // This run races too, yet its printed value counts only the first run's race: 1, not 2.
    EXPECT_EQ(before[0]["value"], 1) << "one race: " << before.dump();

    // Runs no race of its own, so the 2 it prints shows that the second run's race was saved.
    const GameRun third = RunQuests(root, {"--frames", "5", "--print-storage", "Quests/CurrentQuests"});
    ASSERT_EQ(third.exitCode, 0) << third.All();
    const json after = Printed(third, "Quests/CurrentQuests");
    ASSERT_TRUE(after.is_array()) << third.output;
    EXPECT_EQ(after[0]["value"], 2) << "two races: " << after.dump();
    EXPECT_EQ(after[0]["claimed"], false);
    const GameRun fourth = RunQuests(root, {"--frames", "5", "--print-storage", "Quests/RefreshTime"});
    ASSERT_EQ(fourth.exitCode, 0) << fourth.All();
    EXPECT_EQ(Printed(fourth, "Quests/RefreshTime"), "2999-01-01T03:00:00.0000000Z");
}

TEST(QuestRun, AFreshDataRootDrawsFiveDifferentQuests) {
    AppTesting::DataRoot root;
    const GameRun run = RunQuests(root, {"--frames", "5", "--print-storage", "Quests/CurrentQuests"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const json quests = Printed(run, "Quests/CurrentQuests");
    ASSERT_TRUE(quests.is_array()) << run.output;
    ASSERT_EQ(quests.size(), 5u) << quests.dump();
    // Duplicates collapse here: types 0, 2, 2, 3, 4 would leave four entries and fail the size
    // check below.
    std::set<int> types;
    for (const json& quest : quests) {
        types.insert(quest["type"].get<int>());
        EXPECT_EQ(quest["value"], 0);
        EXPECT_EQ(quest["claimed"], false);
    }
    EXPECT_EQ(types.size(), 5u);
    EXPECT_FALSE(types.contains(1)) << "no first places while the league is locked";
}

} // namespace
