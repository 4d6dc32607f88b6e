// racer --race license:ID: a licence level's race prints its stars and goal states, saves the level's
// state, counts each run's attempt, and a level the configuration cannot race is refused at start-up
// without stopping the others.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::LineOf;

// Drives the game through licence races and checks what it prints and saves. License starts one
// headless autopilot run on level 0 with seed 1, and LevelZero picks that level's saved state out
// of the text printed for --print-storage. Runs given the same data root share one save, which is
// how the attempt count can grow from run to run. The refusal cases tell apart a bad entry in the
// configuration, which costs one error line, and a bad id on the command line, which ends the game
// with exit code 1.
GameRun License(const AppTesting::DataRoot& root, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--seconds", "120", "--data-root", root.String(),
                                     "--seed",     "1",         "--race",    "license:0", "--autopilot"};
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

// The saved state of level 0 as --print-storage printed it; null when it is not there.
nlohmann::json LevelZero(const GameRun& run) {
    const std::string line = LineOf(run.output, "Levels/LicenseStates = ");
    if (line.empty()) return nullptr;
    // With exceptions off, malformed text parses to a discarded value, which is not an array, so
    // the check below turns it into null.
    const nlohmann::json states = nlohmann::json::parse(line.substr(line.find(" = ") + 3), nullptr, false);
    if (!states.is_array()) return nullptr;
    // An entry without a configId reads as -1 and so cannot pass for level 0.
    for (const auto& state : states)
        if (state.is_object() && state.value("configId", -1) == 0) return state;
    return nullptr;
}

TEST(LicenseRun, ALevelRacePrintsItsStarsAndGoalsAndEachRunCountsAnAttempt) {
    AppTesting::DataRoot root;
    const GameRun first = License(root);
    ASSERT_EQ(first.exitCode, 0) << first.All();
    EXPECT_EQ(Count(first.output, "Race loaded: license 0\n"), 1) << first.output;
    const std::string result = LineOf(first.output, "Race result: ");
    // "… stars=N goals=GGG state=<16 hex digits>" ends the line.
    const std::size_t at = result.find(" stars=");
    ASSERT_NE(at, std::string::npos) << result;
    const std::string tail = result.substr(at);
    // The fields sit at fixed columns: N at 7, GGG at 15 to 17, the digits from 25, 41 characters
    // in all. The size is checked first so that the reads below stay in range.
    ASSERT_EQ(tail.size(), std::string(" stars=N goals=GGG state=").size() + 16) << result;
    ASSERT_EQ(tail.substr(8, 7), " goals=") << result;
    ASSERT_EQ(tail.substr(18, 7), " state=") << result;
    const int stars = tail[7] - '0';
    const std::string goals = tail.substr(15, 3);
    ASSERT_EQ(goals.find_first_not_of("01"), std::string::npos) << result;
    // One star for each goal met: goals=101 needs stars=2.
    EXPECT_EQ(stars, static_cast<int>(std::count(goals.begin(), goals.end(), '1'))) << result;

    // This run races too, but its storage shows the state before its own attempt is counted: 1
    // here, and 2 in the third run.
    const GameRun second = License(root, {"--print-storage", "Levels/LicenseStates"});
    ASSERT_EQ(second.exitCode, 0) << second.All();
    const nlohmann::json before = LevelZero(second);
    ASSERT_TRUE(before.is_object()) << second.output;
    EXPECT_EQ(before["attempts"], 1) << before.dump();
    nlohmann::json expected = nlohmann::json::array();
    // The saved states are JSON booleans, so 101 must be stored as [true, false, true].
    for (char goal : goals) expected.push_back(goal == '1');
    EXPECT_EQ(before["goalStates"], expected) << before.dump();

    const GameRun third = License(root, {"--print-storage", "Levels/LicenseStates"});
    ASSERT_EQ(third.exitCode, 0) << third.All();
    EXPECT_EQ(LevelZero(third)["attempts"], 2) << third.output;
}

TEST(LicenseRun, ALevelOfANegativeChapterIsRefusedAndTheOthersStillRun) {
    AppTesting::DataRoot root;
    const std::filesystem::path copy = std::filesystem::path(root.String()) / "content";
    std::filesystem::copy(AppTesting::PackagedContent(), copy, std::filesystem::copy_options::recursive);
    nlohmann::json asset = nlohmann::json::parse(AppTesting::ReadText(copy / "DefaultGameConfiguration.json"));
    auto& levels = asset["licenseSystem"]["levels"];
    ASSERT_TRUE(levels.is_array() && levels.size() > 1);
    levels[1]["chapter"] = -1;
    const int refused = levels[1]["id"];
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(copy / "DefaultGameConfiguration.json", std::ios::trunc) << asset.dump(2);

    const GameRun run = License(root, {"--content", copy.string()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.errors, "Licence level " + std::to_string(refused) + " is left out: its chapter -1 is outside"),
              1)
        << run.errors;
    EXPECT_FALSE(LineOf(run.output, "Race result: ").empty()) << run.All();
}

TEST(LicenseRun, AnUnknownLevelIsReported) {
    AppTesting::DataRoot root;
    // Built without License, whose arguments already ask for license:0.
    const GameRun run = AppTesting::RunGame(
        {"--headless", "--seconds", "60", "--data-root", root.String(), "--race", "license:99"});
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.errors, "Race not loaded: unknown licence level 99"), 1) << run.All();
}

} // namespace
