// The playable loop from the menu, driven by recorded input: the lobby's play button (a tap, or Enter)
// starts chapter 0 as --race chapter:0 does, the race ends in the race summary with its result, the
// summary's OK (or Enter) brings the menu back with the car on its stand, and the play button races again.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::LineOf;

// Points of the 1280x720 screen, y from the bottom as the recorded touches give them.
struct Point {
    int x;
    int y;
};
constexpr Point kStartButton{1069, 207}; // the lobby's play button
constexpr Point kSummaryOk{860, 113}; // the race summary's OK button

// A recorded input stream, one event pair at a time.
class Recording {
public:
    Recording& Tap(int frame, Point at) {
        Add(frame, R"({"type": "TouchDown", "pointer": 0, "x": )" + std::to_string(at.x) + R"(, "y": )" +
                       std::to_string(at.y) + "}");
        Add(frame + 2, R"({"type": "TouchUp", "pointer": 0, "x": )" + std::to_string(at.x) + R"(, "y": )" +
                           std::to_string(at.y) + "}");
        return *this;
    }
    Recording& Key(int frame, const std::string& key) {
        Add(frame, R"({"type": "KeyDown", "key": ")" + key + R"("})");
        Add(frame + 2, R"({"type": "KeyUp", "key": ")" + key + R"("})");
        return *this;
    }
    std::string Save(const DataRoot& root) const {
        const auto file = root / "input.json";
        std::ofstream(file) << R"({"frames": [)" << _frames << "]}";
        return file.string();
    }

private:
    void Add(int frame, const std::string& event) {
        _frames += (_frames.empty() ? "" : ", ") +
                   (R"({"frame": )" + std::to_string(frame) + R"(, "events": [)") + event + "]}";
    }
    std::string _frames;
};

GameRun RunMenu(const DataRoot& root, const Recording& input, int frames,
                const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless",     "--frames",    std::to_string(frames), "--input",
                                     input.Save(root), "--data-root", root.String()};
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

// Pixels near the colour (r, g, b) inside the box [x0, x1) x [y0, y1) (rows from the top) of a PNG.
int PixelsNear(const std::string& png, int r, int g, int b, int x0, int x1, int y0, int y1) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    auto near = [](int value, int target) { return std::abs(value - target) < 20; };
    int count = 0;
    for (int y = std::max(0, y0); y < y1 && y < height; ++y)
        for (int x = std::max(0, x0); x < x1 && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (near(p[0], r) && near(p[1], g) && near(p[2], b)) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

// The play button: 294x138 pixels at 922..1216 across, 444..582 down, green (brighter while selected).
constexpr int kPlayButtonArea = 294 * 138;
int StartButtonPixels(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int y = 444; y < 582 && y < height; ++y)
        for (int x = 922; x < 1216 && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[1] > 100 && p[1] > p[0] + 50 && p[1] > p[2] + 50) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

// The tab bar under the pages: its tabs' faces (41, 48, 69) across the screen, 640..714 down.
int MenuPanelPixels(const std::string& png) {
    return PixelsNear(png, 41, 48, 69, 0, 1280, 640, 714);
}
constexpr int kTabFaces = 1260 * 70;

// Pixels of the whole screen that read as magenta or hot pink (the missing-material colour): red and
// blue both bright, green well below both.
int MagentaPixels(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = pixels + 4 * i;
        if (p[0] > 150 && p[2] > 100 && p[1] * 3 < p[0] * 2 && p[1] * 3 < p[2] * 2) ++count;
    }
    stbi_image_free(pixels);
    return count;
}

// Red-dominant pixels where the car stands on the menu's stand (480..860 across, 260..470 down).
int CarOnTheStandPixels(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int y = 260; y < 470 && y < height; ++y)
        for (int x = 480; x < 860 && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[0] > 100 && p[0] > 2 * p[1] && p[0] > 2 * p[2]) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

TEST(MenuRun, TheMenuShowsTheStartButton) {
    DataRoot root;
    const auto shot = (root / "menu.png").string();
    // Past the first race, nothing on the lobby is highlighted.
    const GameRun run = AppTesting::RunGame({"--headless", "--frames", "90", "--screenshot", shot, "--data-root",
                                             root.String(), "--set-storage",
                                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    // The white "RACE" over it takes a few of its pixels.
    EXPECT_GT(StartButtonPixels(shot), kPlayButtonArea * 3 / 4);
    EXPECT_GT(CarOnTheStandPixels(shot), 10000) << "the car on its stand";
    EXPECT_GT(MenuPanelPixels(shot), kTabFaces * 3 / 4) << "the tab bar under the pages";
    EXPECT_EQ(MagentaPixels(shot), 0) << "nothing on the menu is magenta";
}

struct StartCase {
    const char* name;
    std::function<Recording()> input;
};
class MenuStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MenuStart, StartsChapter0AndItsCountdown) {
    DataRoot root;
    const GameRun run = RunMenu(root, GetParam().input(), 500);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Start pressed\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading: chapter 0\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loaded: chapter 0\n"), 1);
    EXPECT_EQ(Count(run.output, "Race countdown: chapter 0\n"), 1);
    EXPECT_LT(run.output.find("Start pressed"), run.output.find("Race loaded"));
    EXPECT_EQ(Count(run.output, "Race result"), 0) << "the race is still on";
}

INSTANTIATE_TEST_SUITE_P(, MenuStart,
                         ::testing::Values(StartCase{"Tap", [] { return Recording().Tap(60, kStartButton); }},
                                           StartCase{"Enter", [] { return Recording().Key(90, "Return"); }}),
                         [](const auto& test) { return std::string(test.param.name); });

// The chapter race started from the menu runs without a hand on the wheel: the car crashes its way
// along until the stage time runs out, some 25 s into the race (well before frame 3000).
constexpr int kRaceOver = 3000;
// A run with --screenshot draws every frame, which under the sanitizers costs far more than the race
// itself; those runs stop soon after what they look at. The race ends by about frame 2050 (its time
// varies between 23 and 27 s); its summary reveals the result and the rewards before its buttons, which
// are up by frame 2700, and the menu is back by frame 2900 once an OK tap after they showed has flown
// the rewards to the counters and closed the summary.
constexpr int kSummaryShown = 2700;
constexpr int kMenuBack = 2900;

// `recording` with `press(frame)` every 100 frames from the race's end on until `until`.
Recording EveryHundredFrames(Recording recording, int until,
                             const std::function<void(Recording&, int)>& press) {
    for (int frame = 1200; frame < until; frame += 100)
        press(recording, frame);
    return recording;
}

TEST(MenuRun, ARaceFromTheMenuEndsInItsSummaryWithItsOkButton) {
    DataRoot root;
    const auto shot = (root / "summary.png").string();
    const GameRun run =
        RunMenu(root, Recording().Tap(60, kStartButton), kSummaryShown, {"--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const std::string result = LineOf(run.output, "Race result: ");
    ASSERT_EQ(result.rfind("Race result: map=1 track=0 ", 0), 0u) << run.All();
    // The OK button: 185x60 pixels at 767..952 across, 577..637 down, green (38, 153, 77).
    EXPECT_GT(PixelsNear(shot, 38, 153, 77, 767, 952, 577, 637), 185 * 60 / 2) << "the summary's OK button";
    // The menu's tab bar is not back yet: back, it covers more than three quarters of its band. The
    // race behind the summary has up to some ten thousand slate pixels of its own there (its sky and
    // ground where the camera of a wrecked car looks up).
    EXPECT_LT(MenuPanelPixels(shot), kTabFaces / 2) << "the menu waits for the summary's OK";
}

TEST(MenuRun, TheSummaryOkBringsTheMenuBackWithTheCarOnItsStand) {
    DataRoot root;
    const auto shot = (root / "back.png").string();
    // Taps on the summary's OK; once the menu is back they land on the lobby's chapter strip.
    const Recording taps = EveryHundredFrames(Recording().Tap(60, kStartButton), kMenuBack,
                                              [](Recording& r, int frame) { r.Tap(frame, kSummaryOk); });
    const GameRun run = RunMenu(root, taps, kMenuBack, {"--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race result: "), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Start pressed"), 1);
    EXPECT_GT(StartButtonPixels(shot), kPlayButtonArea * 3 / 4) << "the menu is back";
    EXPECT_GT(CarOnTheStandPixels(shot), 10000) << "with the car on its stand";
}

TEST(MenuRun, EnterClosesTheSummaryAndStartsTheNextChapterWithThePaySaved) {
    DataRoot root;
    const Recording enters = EveryHundredFrames(Recording().Tap(60, kStartButton), kRaceOver + 500,
                                                [](Recording& r, int frame) { r.Key(frame, "Return"); });
    const GameRun run = RunMenu(root, enters, kRaceOver + 500);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    ASSERT_EQ(Count(run.output, "Race result: "), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Start pressed\n"), 2) << run.All();
    // The play button starts the latest chapter: chapter 1 once chapter 0 is won.
    EXPECT_LT(run.output.find("Race result: "), run.output.find("Race loaded: chapter 1\n"))
        << "the second race starts after the first one's result";
    // The race's coins are in the saved wallet.
    const auto coins = static_cast<long long>(AppTesting::FieldOf(LineOf(run.output, "Race result: "), "coins"));
    EXPECT_GT(coins, 0);
    const std::string wallet = AppTesting::ReadPreferences(root.Path())["Storage$$General"];
    // Built up in steps: GCC 12's restrict check misfires on a literal + string + literal at -O3.
    std::string stored(1, '[');
    stored += std::to_string(coins);
    stored += ",0,0,0]";
    EXPECT_NE(wallet.find(stored), std::string::npos) << coins << " in " << wallet;
}

} // namespace
