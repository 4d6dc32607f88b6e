// The menu shell in the running game: its pages reached by swipes, by Page Down and by the tab bar; the
// page the menu comes back on after a race; the lobby with its top bar in three languages; the badges'
// stored flags across a restart.
#include "app/GameRun.h"
#include "app/MenuInput.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;

using Recording = AppTesting::MenuInput;

// A player past the first race: the lobby's play tutorial is over, so nothing is highlighted.
GameRun RunMenu(const DataRoot& root, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-root", root.String(), "--print-ui", "--set-storage",
                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"});
    return AppTesting::RunGame(args);
}

struct PageCase {
    const char* name;
    Recording input;
};
class MainMenuPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(MainMenuPages, ReachTheSettingsPageFromTheLobby) {
    DataRoot root;
    const GameRun run = RunMenu(root, {"--menu-input", GetParam().input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Settings popup=None history=[Settings]\n"), 1) << run.output;
    EXPECT_EQ(Count(run.output, "Start pressed"), 0);
}

// Two drags of 300 canvas units (200 pixels) to the left go past League; the play button is selected
// when the lobby shows, and five Tabs from it reach the Settings tab.
INSTANTIATE_TEST_SUITE_P(
    , MainMenuPages,
    ::testing::Values(PageCase{"TwoSwipes", Recording().Drag(30, 800, 600, 400).Drag(90, 800, 600, 400).Settle(200)},
                      PageCase{"PageDownTwice", Recording().Key(30, "PageDown").Key(60, "PageDown").Settle(160)},
                      PageCase{"TabToSettingsThenReturn", Recording()
                                                              .Key(30, "Tab")
                                                              .Key(40, "Tab")
                                                              .Key(50, "Tab")
                                                              .Key(60, "Tab")
                                                              .Key(70, "Tab")
                                                              .Key(80, "Return")
                                                              .Settle(180)}),
    [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

TEST(MainMenu, EscapeOnAMainPageLeavesItThere) {
    DataRoot root;
    const Recording input = Recording().Key(30, "PageDown").Key(90, "Escape").Settle(150);
    const GameRun run = RunMenu(root, {"--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=League popup=None history=[League]\n"), 1) << run.output;
}

// Escape on a screen of its own window goes back to the lobby, and the history forgets the screen: a
// race started next comes back to the lobby, not to the screen left.
class EscapeFromScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(EscapeFromScreen, GoesBackToTheLobbyAndForgetsTheScreen) {
    DataRoot root;
    const Recording input = Recording().Key(100, "Escape").Settle(200);
    const GameRun run = RunMenu(root, {"--show", GetParam(), "--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(, EscapeFromScreen,
                         ::testing::Values("Chapters", "License", "Ranks", "BattlePass", "Languages", "Cars", "Modes"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The lobby's modes button (1069, 304 from the top) opens the modes screen, whose play button (640, 648)
// runs its first card: the chapters.
TEST(MainMenu, TheModesButtonOpensTheModesScreenWhosePlayOpensTheChapters) {
    DataRoot root;
    const Recording input = Recording().Tap(60, 1069, 416).Tap(160, 640, 72).Settle(260);
    const GameRun run = RunMenu(root, {"--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Chapters popup=None history=[Lobby, Modes, Chapters]\n"), 1)
        << run.output;
}

// On the modes screen the right arrow turns the cards and Enter runs the current one: three steps reach
// the tournament card, whose board leaves the tab bar in sight; a tab closes the board, the tab of the
// page under it included.
struct BoardCase {
    const char* name;
    int tabX; // 0: no tap
    const char* ui;
};
class TournamentFromModes : public ::testing::TestWithParam<BoardCase> {};

TEST_P(TournamentFromModes, ArrowsAndEnterOpenTheBoardAndATabClosesIt) {
    DataRoot root;
    Recording input = Recording().Key(100, "RightArrow").Key(130, "RightArrow").Key(160, "RightArrow").Key(200, "Return");
    if (GetParam().tabX > 0) input.Tap(320, GetParam().tabX, 42);
    input.Settle(420);
    const GameRun run = RunMenu(root, {"--show", "Modes", "--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, GetParam().ui), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    , TournamentFromModes,
    ::testing::Values(BoardCase{"NoTap", 0, "UI: interface=Tournament popup=None history=[Tournament]\n"},
                      BoardCase{"LobbyTab", 640, "UI: interface=Lobby popup=None history=[Lobby]\n"},
                      BoardCase{"GarageTab", 384, "UI: interface=Modify popup=None history=[Modify]\n"}),
    [](const ::testing::TestParamInfo<BoardCase>& param) { return std::string(param.param.name); });

// The modes screen's join button (1100, 70 from the bottom) asks for a room's id in the room popup.
TEST(MainMenu, TheModesScreensJoinButtonOpensTheRoomPopup) {
    DataRoot root;
    const Recording input = Recording().Tap(100, 1100, 70).Settle(200);
    const GameRun run = RunMenu(root, {"--show", "Modes", "--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Modes popup=RealtimeRoom history=[Lobby, Modes]\n"), 1) << run.output;
}

TEST(MainMenu, AfterARaceTheMenuComesBackOnThePageShownBefore) {
    DataRoot root;
    const GameRun run = RunMenu(root, {"--show", "Settings", "--race", "chapter:0", "--autopilot", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    ASSERT_EQ(Count(run.output, "Race result: "), 1) << run.output;
    EXPECT_EQ(Count(run.output, "UI: interface=Settings popup=None history=[Settings]\n"), 1) << run.output;
}

// Pixels of a box [x0, x1) x [y0, y1) (rows from the top) that are near-white: the glyphs of a label.
int GlyphPixels(const AppTesting::Picture& picture, int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1 && y < picture.height; ++y)
        for (int x = x0; x < x1 && x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++count;
        }
    return count;
}

class LobbyLanguages : public ::testing::TestWithParam<const char*> {};

TEST_P(LobbyLanguages, ShowThePlayButtonTheRankAndTheTopBarCounters) {
    DataRoot root;
    const auto shot = (root / "lobby.png").string();
    const GameRun run = RunMenu(root, {"--language", GetParam(), "--frames", "150", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << run.output;
    const AppTesting::Picture picture = AppTesting::LoadPicture(shot);
    ASSERT_GT(picture.width, 0);
    // Each label's rectangle of the 1280x720 screen holds glyph pixels.
    EXPECT_GT(GlyphPixels(picture, 922, 1216, 444, 582), 400) << "the play button's text";
    EXPECT_GT(GlyphPixels(picture, 38, 461, 101, 260), 100) << "the rank area's badge number and cups";
    EXPECT_GT(GlyphPixels(picture, 0, 1280, 634, 720), 400) << "the tab bar's titles";
    EXPECT_GT(GlyphPixels(picture, 0, 1280, 0, 80), 150) << "the top bar's level, coin and gem counters";
}

INSTANTIATE_TEST_SUITE_P(, LobbyLanguages, ::testing::Values("English", "Arabic", "Japanese"));

TEST(MainMenu, BadgeFlagsSurviveARestartAndAFreshInstallHasNone) {
    DataRoot root;
    const GameRun fresh = RunMenu(root, {"--frames", "30", "--print-storage", "Tutorials/BadgeStatus"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.All();
    EXPECT_EQ(Count(fresh.output, "Tutorials/BadgeStatus = <none>\n"), 1) << fresh.output;

    // Showing the car list clears both car tips; the shop's tip stays, and the next start reads them back.
    const GameRun cars = RunMenu(root, {"--frames", "60", "--show", "Cars", "--set-storage",
                                        R"(Tutorials/BadgeStatus={"ChooseCarTip":true,"NewCarTip":true,"ShopBoxTip":true})"});
    ASSERT_EQ(cars.exitCode, 0) << cars.All();
    const GameRun again = RunMenu(root, {"--frames", "30", "--print-storage", "Tutorials/BadgeStatus"});
    ASSERT_EQ(again.exitCode, 0) << again.All();
    EXPECT_EQ(Count(again.output, R"(Tutorials/BadgeStatus = {"ChooseCarTip":false,"NewCarTip":false,"ShopBoxTip":true})"
                                  "\n"),
              1)
        << again.output;
}

} // namespace
