// racer --race chapter:N: a chapter race pays its coins and experience and saves them before the run
// ends, the next run starts with them, a locked chapter is refused, and the same seed and input give
// the same lines.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::LineOf;

// The whole number after " name=" in the line; -1 when the line has none.
long long WholeFieldOf(const std::string& line, const std::string& name) {
    // FieldOf marks a missing field with NaN, which must be caught before the cast, as converting
    // NaN to an integer is undefined. The cast drops any fraction.
    const double value = AppTesting::FieldOf(line, name);
    return std::isnan(value) ? -1 : static_cast<long long>(value);
}

// Every line that starts with "Race", in order.
std::string RaceLines(const std::string& output) {
    // Keeps just the lines two runs can be compared by; getline strips each newline, so it is put
    // back.
    std::istringstream in(output);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Race", 0) == 0) lines += line + "\n";
    return lines;
}

// Each container is kept as JSON text under "Storage$$" plus its name. Exceptions are switched off
// for the parse, so text that is not JSON gives a discarded value, for which is_object() is false.
nlohmann::json StoredContainer(const AppTesting::DataRoot& root, const std::string& container) {
    return nlohmann::json::parse(AppTesting::ReadPreferences(root.Path())["Storage$$" + container], nullptr, false);
}

// Leaves the exit code to the caller, because the refused chapters are expected to end with 1.
GameRun Chapter(const AppTesting::DataRoot& root, const std::string& chapter, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--seconds", "120", "--data-root", root.String(), "--race",
                                     "chapter:" + chapter};
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

// Both runs share one data root on purpose: the second can only match the sums below if the first
// saved its coins, experience and ghost before it ended.
TEST(ChapterRun, TwoRunsOnOneDataRootPayAndKeepTheirRewards) {
    AppTesting::DataRoot root;
    const GameRun first = Chapter(root, "0", {"--autopilot"});
    ASSERT_EQ(first.exitCode, 0) << first.All();
    EXPECT_EQ(Count(first.output, "Race loading: chapter 0\n"), 1) << first.output;
    EXPECT_EQ(Count(first.output, "Race loaded: chapter 0\n"), 1);
    const std::string result = LineOf(first.output, "Race result: ");
    ASSERT_EQ(result.rfind("Race result: map=1 track=0 won=1 ", 0), 0u) << first.output;
    const long long coins = WholeFieldOf(result, "coins");
    const long long exp = WholeFieldOf(result, "exp");
    // Six stages at 10 experience and 100 coins each, and the coins picked up on the way.
    EXPECT_EQ(exp, 60) << result;
    EXPECT_GE(coins, 600) << result;
    EXPECT_NE(result.find(" state="), std::string::npos);
    // The 7 skips " state=" itself. The rest of the line must be exactly 16 characters, so a field
    // printed after the hash fails here.
    EXPECT_EQ(result.substr(result.find(" state=") + 7).size(), 16u) << "the hash ends the line: " << result;
    EXPECT_LT(first.output.find("Race result"), first.output.find("Race events:"));

    // The values inside the container are strings themselves: 60 experience is stored as "60", and
    // 640 coins as the text "[640,0,0,0]", hence to_string and dump on the expected side.
    const nlohmann::json general = StoredContainer(root, "General");
    ASSERT_TRUE(general.is_object()) << general.dump();
    EXPECT_EQ(general["PlayerExp"], std::to_string(exp));
    EXPECT_EQ(general["Currencies"], nlohmann::json::array({coins, 0, 0, 0}).dump());
    // StoredContainer has already undone one level of escaping, so the key is searched with plain
    // quotes. The Chapters check below reads the raw preference text, where the inner quotes still
    // carry their backslashes.
    EXPECT_NE(StoredContainer(root, "Ghosts").value("RaceGhosts", std::string()).find("\"Ghost_1_0_1_0\":{"),
              std::string::npos)
        << "a won race keeps its run among the best runs";
    EXPECT_NE(AppTesting::ReadPreferences(root.Path())["Storage$$Chapters"].find("\\\"finished\\\":true"),
              std::string::npos)
        << AppTesting::ReadPreferences(root.Path())["Storage$$Chapters"];

    const GameRun second = Chapter(root, "0", {"--autopilot", "--print-storage", "General/Currencies"});
    ASSERT_EQ(second.exitCode, 0) << second.All();
    EXPECT_EQ(Count(second.output, "General/Currencies = [" + std::to_string(coins) + ",0,0,0]\n"), 1)
        << "the second run starts with the first one's coins: " << second.output;
    const std::string again = LineOf(second.output, "Race result: ");
    ASSERT_FALSE(again.empty()) << second.All();
    EXPECT_NE(again.find("/2 "), std::string::npos) << "raced against the first run's ghost: " << again;
    const nlohmann::json after = StoredContainer(root, "General");
    // The container holds totals while the result line holds one race's pay. After 60 from the
    // first run, another 60 must be stored as "120".
    EXPECT_EQ(after["PlayerExp"], std::to_string(exp + WholeFieldOf(again, "exp")));
    EXPECT_EQ(after["Currencies"], nlohmann::json::array({coins + WholeFieldOf(again, "coins"), 0, 0, 0}).dump());
}

// A fresh data root has chapter 1 still locked. The three zero counts show that the refusal comes
// before any loading, and that the run did not simply use up its seconds.
TEST(ChapterRun, ALockedChapterIsRefused) {
    AppTesting::DataRoot root;
    const GameRun run = Chapter(root, "1");
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.errors, "Chapter 1 is locked"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading"), 0);
    EXPECT_EQ(Count(run.output, "Race result"), 0);
    EXPECT_EQ(Count(run.output, "Race not finished"), 0);
}

// The exit code is 1 just as for a locked chapter, so the message is what tells the two cases
// apart.
TEST(ChapterRun, AnUnknownChapterIsReported) {
    AppTesting::DataRoot root;
    const GameRun run = Chapter(root, "99");
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.errors, "Race not loaded: unknown chapter 99"), 1) << run.All();
}

// A wrong command line ends with 2, unlike the 1 of a refused chapter. The second call does name a
// race, which leaves the value "x" as the only thing wrong.
TEST(ChapterRun, SeedNeedsARace) {
    const GameRun run = AppTesting::RunGame({"--headless", "--seed", "7"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--seed needs --race"), std::string::npos) << run.All();
    const GameRun bad = AppTesting::RunGame({"--headless", "--race", "chapter:0", "--seed", "x"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("--seed needs a whole number"), std::string::npos) << bad.All();
}

// Two runs each on a fresh data root, with the same seed and the same input, print the same lines.
TEST(ChapterRun, TheSameSeedAndInputGiveByteIdenticalLines) {
    // This root only holds the input file. Each run gets its own fresh root, since rewards and
    // ghosts saved by the first would change what the second prints.
    AppTesting::DataRoot root;
    const auto file = root.Path() / "drive.json";
    {
        // The inner block closes the stream, so the whole file is on disk before the game opens
        // it. The left arrow is held from frame 300 to 340 and the space bar from 400 to 402.
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 300, "events": [{"type": "KeyDown", "key": "LeftArrow"}]},)"
            << R"( {"frame": 340, "events": [{"type": "KeyUp", "key": "LeftArrow"}]},)"
            << R"( {"frame": 400, "events": [{"type": "KeyDown", "key": "Space"}]},)"
            << R"( {"frame": 402, "events": [{"type": "KeyUp", "key": "Space"}]}]})";
    }
    std::vector<std::string> lines;
    for (int i = 0; i < 2; ++i) {
        AppTesting::DataRoot fresh;
        const GameRun run = AppTesting::RunGame({"--headless", "--race", "chapter:0", "--seed", "7", "--input",
                                                 file.string(), "--seconds", "60", "--data-root", fresh.String()});
        lines.push_back(RaceLines(run.output));
        // Guards the comparison at the end: two runs that printed no race lines would also be
        // equal.
        EXPECT_NE(lines.back().find(" state="), std::string::npos) << run.All();
    }
    EXPECT_EQ(lines[0], lines[1]);
}

// Unlike the recorded drive, the autopilot has to bring the race to its finish, so the exit code
// and a result line are required of both runs before their lines are compared.
TEST(ChapterRun, TwoAutopilotRunsWithTheSameSeedFinishAlike) {
    std::vector<std::string> lines;
    for (int i = 0; i < 2; ++i) {
        AppTesting::DataRoot fresh;
        const GameRun run = Chapter(fresh, "0", {"--autopilot", "--seed", "7"});
        EXPECT_EQ(run.exitCode, 0) << run.All();
        lines.push_back(RaceLines(run.output));
        EXPECT_NE(lines.back().find("Race result: "), std::string::npos) << run.All();
    }
    EXPECT_EQ(lines[0], lines[1]);
}

} // namespace
