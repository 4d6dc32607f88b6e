// The settings page in the running game: the language chosen through the language list is stored and
// shows at the next start, a switch tapped off stays off after a restart, and a gift code typed on the
// keyboard is redeemed against the local match service.
#include "app/GameRun.h"
#include "app/MenuInput.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;

using Recording = AppTesting::MenuInput;

// A player past the first race, so no tutorial highlight holds the menu.
GameRun RunMenu(const DataRoot& root, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-root", root.String(), "--print-ui", "--set-storage",
                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"});
    return AppTesting::RunGame(args);
}

// Where the page's controls are on the 1280x720 screen.
constexpr int SettingsTabX = 1152, SettingsTabY = 43;
constexpr int LanguageButtonX = 860, LanguageButtonY = 229;
constexpr int CdKeyButtonX = 860, CdKeyButtonY = 157;
constexpr int JapaneseX = 640, JapaneseY = 350;
constexpr int ConfirmOkX = 507, ConfirmOkY = 247;
constexpr int MusicOffX = 722, MusicOffY = 517;

// Near-white pixels of the tab bar: the glyphs of its titles.
std::vector<bool> TabBarGlyphs(const AppTesting::Picture& picture) {
    std::vector<bool> glyphs;
    for (int y = 634; y < 720 && y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            glyphs.push_back(p[0] > 220 && p[1] > 220 && p[2] > 220);
        }
    return glyphs;
}

void ExpectJapaneseAtTheNextStart(const DataRoot& root) {
    const auto shot = (root / "next.png").string();
    const GameRun next = RunMenu(root, {"--frames", "200", "--print-storage", "General/Language", "--screenshot", shot});
    ASSERT_EQ(next.exitCode, 0) << next.All();
    EXPECT_EQ(Count(next.output, "General/Language = 22\n"), 1) << next.output;

    DataRoot english;
    const auto englishShot = (english / "english.png").string();
    const GameRun reference =
        RunMenu(english, {"--frames", "200", "--language", "English", "--screenshot", englishShot});
    ASSERT_EQ(reference.exitCode, 0) << reference.All();
    const AppTesting::Picture japanese = AppTesting::LoadPicture(shot);
    const AppTesting::Picture plain = AppTesting::LoadPicture(englishShot);
    ASSERT_GT(japanese.width, 0);
    ASSERT_GT(plain.width, 0);
    EXPECT_NE(TabBarGlyphs(japanese), TabBarGlyphs(plain)) << "the tab titles are not the English ones";
}

TEST(SettingsRun, TheLanguageChosenByTapsIsStoredAndShownAtTheNextStart) {
    DataRoot root;
    const Recording input = Recording()
                                .Tap(30, SettingsTabX, SettingsTabY)
                                .Tap(150, LanguageButtonX, LanguageButtonY)
                                .Tap(270, JapaneseX, JapaneseY)
                                .Tap(390, ConfirmOkX, ConfirmOkY)
                                .Settle(520);
    const GameRun run = RunMenu(root, {"--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Settings popup=None"), 1) << run.output;
    ExpectJapaneseAtTheNextStart(root);
}

TEST(SettingsRun, TheMusicSwitchTappedOffStaysOffAfterARestart) {
    DataRoot root;
    const Recording input = Recording().Tap(30, SettingsTabX, SettingsTabY).Tap(150, MusicOffX, MusicOffY).Settle(250);
    const GameRun run = RunMenu(root, {"--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const GameRun next = RunMenu(root, {"--frames", "30", "--print-storage", "Settings/MusicOn"});
    ASSERT_EQ(next.exitCode, 0) << next.All();
    EXPECT_EQ(Count(next.output, "Settings/MusicOn = false\n"), 1) << next.output;
}

TEST(SettingsRun, AGiftCodeTypedOnTheKeyboardIsRedeemed) {
    DataRoot root;
    Servers::MatchService service(Servers::MatchService::Options{.database = root / "service.db",
                                                                 .clientConfig = root / "c.json"});
    service.Start();
    service.AddCdKey(*Servers::MatchService::ParseCdKey("CODE7,group=1,coins=777"));
    Recording input;
    input.Tap(30, SettingsTabX, SettingsTabY).Tap(150, CdKeyButtonX, CdKeyButtonY);
    // The letters with Shift held, as a player types capitals.
    input.Down(215, "LeftShift");
    int frame = 220;
    for (const char* key : {"C", "O", "D", "E"}) {
        input.Key(frame, key);
        frame += 6;
    }
    input.Up(frame, "LeftShift").Key(frame + 4, "Alpha7");
    frame += 4;
    // The run goes on long enough for the lookup and the redeem to come back: the service answers in its
    // own time, and a headless frame of the optimised game takes well under a millisecond.
    input.Key(frame + 10, "Return").Settle(frame + 8000);
    const GameRun run = RunMenu(root, {"--match-config", (root / "c.json").string(), "--menu-input", input.Save(root),
                                       "--print-storage", "General/Currencies"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const GameRun next = RunMenu(root, {"--frames", "30", "--print-storage", "General/Currencies",
                                        "--print-storage", "General/UsedCdKeyGroups"});
    ASSERT_EQ(next.exitCode, 0) << next.All();
    const std::string line = AppTesting::LineOf(next.output, "General/Currencies = ");
    ASSERT_FALSE(line.empty()) << next.output;
    const nlohmann::json currencies =
        nlohmann::json::parse(line.substr(line.find('=') + 2, line.find('\n') - line.find('=') - 2), nullptr, false);
    ASSERT_TRUE(currencies.is_array()) << line;
    const std::string before = AppTesting::LineOf(run.output, "General/Currencies = ");
    const nlohmann::json start = before.empty() || before.find("<none>") != std::string::npos
                                     ? nlohmann::json()
                                     : nlohmann::json::parse(before.substr(before.find('=') + 2,
                                                                           before.find('\n') - before.find('=') - 2),
                                                             nullptr, false);
    const int startCoins = start.is_array() && !start.empty() ? start[0].get<int>() : 0;
    EXPECT_EQ(currencies[0].get<int>(), startCoins + 777)
        << service.Requests("/cdKeys").size() << " gift-code requests\n" << run.output;
    EXPECT_EQ(Count(next.output, "General/UsedCdKeyGroups = [1]\n"), 1) << next.output;
}

} // namespace
