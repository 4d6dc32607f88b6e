// racer --race with the race summary: --keep-summary ends the run on the chapter panel (its title and
// reward rows on screen), and without it the run presses the summary's OK once its buttons show and ends
// back in the menu with the same result line and the coins saved.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::LineOf;

// Pixels in the rows [top, bottom) (fractions of the height) that `match` picks.
template <class Match> int CountIn(const AppTesting::Picture& picture, double top, double bottom, Match match) {
    int count = 0;
    for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); ++y)
        for (int x = 0; x < picture.width; ++x)
            if (match(picture.At(x, y))) ++count;
    return count;
}
// The panel's gold (titles, coins) and the experience row's blue, over the dimmed screen.
bool Gold(const unsigned char* p) {
    return p[0] > 150 && p[1] > 110 && p[0] > p[2] + 80;
}
bool Blue(const unsigned char* p) {
    return p[2] > 150 && p[2] > p[0] + 50 && p[1] > 120;
}

GameRun Chapter(const AppTesting::DataRoot& root, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--seconds", "120", "--data-root", root.String(),
                                     "--race", "chapter:0", "--autopilot", "--print-ui"};
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

TEST(RaceSummaryRun, AKeptSummaryShowsTheChapterPanelsTitleAndRewardRows) {
    AppTesting::DataRoot root;
    const std::string file = (root / "summary.png").string();
    const GameRun run = Chapter(root, {"--keep-summary", "--screenshot", file});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race result: map=1 track=0 won=1 "), 1) << run.output;
    const AppTesting::Picture picture = AppTesting::LoadPicture(file);
    ASSERT_GT(picture.width, 0);
    // The gold title near the panel's top; the experience row's blue and the coins row's gold below.
    EXPECT_GT(CountIn(picture, 0.10, 0.22, Gold), 200) << "the title";
    EXPECT_GT(CountIn(picture, 0.56, 0.68, Blue), 200) << "the experience row";
    EXPECT_GT(CountIn(picture, 0.66, 0.76, Gold), 200) << "the coins row";
}

TEST(RaceSummaryRun, WithoutKeepingTheSummaryTheRunEndsInTheMenuWithTheSameResultLine) {
    AppTesting::DataRoot root;
    const GameRun run = Chapter(root, {});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const std::string result = LineOf(run.output, "Race result: ");
    ASSERT_EQ(result.rfind("Race result: map=1 track=0 won=1 ", 0), 0u) << run.output;
    EXPECT_NE(result.find(" state="), std::string::npos);
    EXPECT_EQ(Count(run.output, "UI: interface=RaceSummary"), 0) << run.output;
    // The coins the race paid are the ones saved.
    const long long coins = static_cast<long long>(AppTesting::FieldOf(result, "coins"));
    const std::string general = AppTesting::ReadPreferences(root.Path())["Storage$$General"];
    EXPECT_NE(general.find("\"Currencies\":\"[" + std::to_string(coins) + ",0,0,0]\""), std::string::npos) << general;
}

} // namespace
