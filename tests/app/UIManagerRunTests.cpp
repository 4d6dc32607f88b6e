// The UI manager in the running game: recorded menu input from the frame the menu shows (Return or
// Space on the lobby's selected play button, or a mouse click on it, start chapter 0), the screen shown
// by name, the back key in the menu, and the state printed at the end.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;

// The lobby's play button at the centre of its rectangle (y from the bottom, as recorded).
constexpr int kStartX = 1069;
constexpr int kStartY = 207;
// Its rectangle, rows from the top.
constexpr int kPlayLeft = 922, kPlayRight = 1216, kPlayTop = 444, kPlayBottom = 582;

std::string KeyEvents(int frame, const std::string& key) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "events": [{"type": "KeyDown", "key": ")" + key +
           R"("}]}, {"frame": )" + std::to_string(frame + 2) + R"(, "events": [{"type": "KeyUp", "key": ")" + key +
           R"("}]})";
}

std::string MouseClick(int frame, int x, int y) {
    const std::string at = R"(, "pointer": 0, "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
    return R"({"frame": )" + std::to_string(frame) + R"(, "events": [{"type": "MouseDown")" + at + R"(]}, {"frame": )" +
           std::to_string(frame + 2) + R"(, "events": [{"type": "MouseUp")" + at + "]}";
}

// A recording of the given frames, with a last event late enough for the race to load before the run
// ends 1 s after it.
std::string Save(const DataRoot& root, const std::vector<std::string>& frames, int lastFrame = 250) {
    std::string all;
    for (const std::string& f : frames) all += f + ", ";
    all += R"({"frame": )" + std::to_string(lastFrame) + R"(, "events": [{"type": "KeyUp", "key": "F1"}]})";
    const auto file = root / "menu-input.json";
    std::ofstream(file) << R"({"frames": [)" << all << "]}";
    return file.string();
}

GameRun RunMenu(const DataRoot& root, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-root", root.String(), "--print-ui"});
    return AppTesting::RunGame(args);
}

struct StartCase {
    const char* name;
    std::vector<std::string> frames;
};
class MenuInputStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MenuInputStart, StartsChapter0) {
    DataRoot root;
    const GameRun run = RunMenu(root, {"--menu-input", Save(root, GetParam().frames)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Start pressed\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loaded: chapter 0\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Gameplay popup=None history=[Lobby, Gameplay]\n"), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    , MenuInputStart,
    ::testing::Values(StartCase{"ReturnOnTheSelectedPlayButton", {KeyEvents(40, "Return")}},
                      StartCase{"Space", {KeyEvents(40, "Space")}},
                      StartCase{"MouseClick", {MouseClick(40, kStartX, kStartY)}}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST(MenuInput, TheRunEndsOneSecondAfterTheLastEvent) {
    DataRoot root;
    // Headless, 50 frames a second: the last event at frame 10 of the menu, the end 50 frames later.
    const GameRun run = RunMenu(root, {"--menu-input", Save(root, {}, 10)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Start pressed"), 0);
    EXPECT_EQ(Count(run.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << run.output;
}

TEST(MenuInput, APlainStartPrintsTheLobby) {
    DataRoot root;
    const GameRun run = RunMenu(root, {"--frames", "90"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << run.output;
}

TEST(MenuInput, AShowOfANameThatIsNoScreenLogsOnceAndChangesNothing) {
    DataRoot root;
    const GameRun run = RunMenu(root, {"--frames", "90", "--show", "Nope"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.All(), "Failure when tried to convert \"Nope\" to an InterfaceType."), 1) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << run.output;
}

TEST(MenuInput, TheBackKeyLeavesAScreenThatIsNotMainAndKeepsTheMenu) {
    DataRoot root;
    const GameRun shown = RunMenu(root, {"--frames", "90", "--show", "Cars"});
    ASSERT_EQ(shown.exitCode, 0) << shown.All();
    EXPECT_EQ(Count(shown.output, "UI: interface=Cars popup=None history=[Lobby, Cars]\n"), 1) << shown.output;

    DataRoot again;
    const auto shot = (again / "menu.png").string();
    const GameRun back = RunMenu(again, {"--show", "Cars", "--menu-input",
                                     Save(again, {KeyEvents(30, "Escape"), KeyEvents(60, "Escape")}, 70),
                                     "--screenshot", shot, "--frames", "400"});
    ASSERT_EQ(back.exitCode, 0) << back.All();
    EXPECT_EQ(Count(back.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << back.output;
    // The second Escape, on the lobby, leaves it on the screen: the play button's green pixels.
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    int green = 0;
    for (int y = kPlayTop; y < kPlayBottom && y < height; ++y)
        for (int x = kPlayLeft; x < kPlayRight && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (std::abs(p[0] - 40) < 20 && std::abs(p[1] - 130) < 20 && std::abs(p[2] - 60) < 20) ++green;
        }
    stbi_image_free(pixels);
    EXPECT_GT(green, (kPlayRight - kPlayLeft) * (kPlayBottom - kPlayTop) / 2) << "the play button";
}

} // namespace
