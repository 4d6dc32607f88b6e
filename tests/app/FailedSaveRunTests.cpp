// Runs the real game where its progress cannot be saved, with a stored value of the wrong type, and
// with a content folder that is not there, and reads what it said.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::RunGame;

// A data root whose saved-data folder is a plain file: nothing can be written there, not even by root.
void BlockSaves(const DataRoot& root) {
    std::filesystem::create_directories(root.Path());
    std::ofstream(root / "persistent") << "not a folder";
}

// The lines of `text` that hold `what`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& what) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(FailedSave, AChapterRaceWhoseSavesCannotBeWrittenSaysSoOnceAndExitsOne) {
    DataRoot root;
    BlockSaves(root);
    const GameRun run = RunGame({"--headless", "--race", "chapter:0", "--autopilot", "--seed", "1", "--data-root",
                                 root.String()});
    EXPECT_EQ(run.exitCode, 1) << run.All();
    // The race itself ran and was paid as ever: only keeping it failed.
    EXPECT_NE(run.output.find("Race result: map=1"), std::string::npos) << run.All();
    const std::vector<std::string> errors = LinesWith(run.errors, "Error:");
    ASSERT_EQ(errors.size(), 1u) << run.All();
    EXPECT_NE(errors[0].find("PreferenceStore: cannot open '" + (root / "persistent/preferences.db").string() +
                             "'"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("nothing is saved"), std::string::npos) << errors[0];
    EXPECT_EQ(Count(run.All(), "preferences.db"), 1) << run.All();
}

TEST(FailedSave, ASaveThatWorksEndsTheSameRaceWithExitZero) {
    DataRoot root;
    const GameRun run = RunGame({"--headless", "--race", "chapter:0", "--autopilot", "--seed", "1", "--data-root",
                                 root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.errors, "Error:"), 0) << run.All();
}

// Pixels of the notice's dark red banner at the top of a screenshot of the menu after `frames` frames.
int NoticePixelsAfter(int frames, bool blocked) {
    DataRoot root;
    if (blocked) BlockSaves(root);
    DataRoot shots;
    const auto shot = shots / "notice.png";
    // Past the first race, no tutorial highlight dims the menu under the notice.
    const GameRun run = RunGame({"--headless", "--frames", std::to_string(frames), "--screenshot", shot.string(),
                                 "--data-root", root.String(), "--set-storage",
                                 R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"});
    EXPECT_EQ(run.exitCode, blocked ? 1 : 0) << run.All();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int y = 0; y < 120 && y < height; ++y)
        for (int x = 300; x < 980 && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[0] > 110 && p[0] < 170 && p[1] < 60 && p[2] < 70) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

TEST(FailedSave, TheWindowShowsAShortNoticeThatGoesByItself) {
    // The banner is 640x58 pixels of the 1280x720 screen, its text over part of it.
    EXPECT_GT(NoticePixelsAfter(60, true), 640 * 58 / 2) << "a save failed at the start";
    EXPECT_LT(NoticePixelsAfter(60, false), 100) << "no notice while saving works";
    EXPECT_LT(NoticePixelsAfter(420, true), 100) << "gone after a few seconds";
}

TEST(FailedSave, AStoredValueOfTheWrongTypeIsReportedWhenRead) {
    DataRoot root;
    const GameRun run = RunGame({"--headless", "--race", "chapter:0", "--autopilot", "--seed", "1", "--set-storage",
                                 "General/PlayerExp=\"lots\"", "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const std::vector<std::string> reports = LinesWith(run.errors, "PlayerExp' of");
    ASSERT_EQ(reports.size(), 1u) << run.All();
    EXPECT_EQ(reports[0], "Warning: Storage: 'PlayerExp' of 'Storage$$General' holds \"lots\", which does not read "
                          "as Int32; 0 is used instead; the text is kept under 'PlayerExp$$Unreadable'");
}

TEST(FailedSave, AWalletThatCannotBeReadIsKeptAsideWhenARacePaysIntoIt) {
    DataRoot root;
    const GameRun race = RunGame({"--headless", "--race", "chapter:0", "--autopilot", "--seed", "1", "--set-storage",
                                  "General/Currencies=\"100\"", "--data-root", root.String()});
    ASSERT_EQ(race.exitCode, 0) << race.All();
    EXPECT_EQ(LinesWith(race.errors, "'Currencies' of").size(), 1u) << race.All();
    const GameRun next = RunGame({"--headless", "--frames", "3", "--print-storage", "General/Currencies$$Unreadable",
                                  "--data-root", root.String()});
    EXPECT_NE(next.output.find("General/Currencies$$Unreadable = \"100\"\n"), std::string::npos) << next.All();
    EXPECT_EQ(LinesWith(next.errors, "'Currencies' of").size(), 0u) << "the wallet the race paid into reads";
}

struct ContentCase {
    const char* name;
    bool isFile;   // a plain file stands where the folder is named
    bool relative; // named relative to the working folder
    const char* said;
};

class MissingContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(MissingContent, IsNamedAsGivenAndSaidToBeMissing) {
    DataRoot root;
    const ContentCase& c = GetParam();
    const std::filesystem::path where = root / "no-content";
    if (c.isFile) std::ofstream(where) << "not a folder";
    const std::string given =
        c.relative ? std::filesystem::relative(where, std::filesystem::current_path()).string() : where.string();
    const GameRun run = RunGame({"--headless", "--frames", "5", "--content", given, "--data-root",
                                 (root / "data").string()});
    EXPECT_EQ(run.exitCode, 2) << run.All();
    EXPECT_EQ(run.errors, "The content folder '" + given + "' given with --content " + c.said + "\n") << run.All();
}

INSTANTIATE_TEST_SUITE_P(, MissingContent,
                         ::testing::Values(ContentCase{"Absent", false, false, "does not exist"},
                                           ContentCase{"AbsentRelative", false, true, "does not exist"},
                                           ContentCase{"AFile", true, false, "is not a folder"}),
                         [](const ::testing::TestParamInfo<ContentCase>& param) { return param.param.name; });

} // namespace
