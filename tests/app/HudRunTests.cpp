// The race HUD in the real game, read back from screenshots: the clock and the speed gauge move during
// a race, and the pause menu's UI switch (reached with Escape) hides them while the switch itself stays.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::RunGame;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
};

struct Box {
    int x0, y0, x1, y1;
};

// Where the HUD draws in a 1280x720 frame.
constexpr Box ClockBox{470, 20, 810, 88};
constexpr Box GaugeBox{548, 502, 732, 684};

// A race run with the first-run tutorials done (so the gauges show), autopilot driving, ending in a
// screenshot after `frames` frames.
Shot RaceShot(int frames, const std::vector<std::string>& extra = {}) {
    DataRoot root;
    const auto file = root / "race.png";
    std::vector<std::string> args = {"--headless", "--race", "map:0", "--autopilot", "--set-storage",
                                     R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])",
                                     "--frames", std::to_string(frames), "--screenshot", file.string(),
                                     "--data-root", root.String()};
    args.insert(args.end(), extra.begin(), extra.end());
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.exitCode, 1) << "stopped inside the race: " << run.All();
    EXPECT_NE(run.output.find("Race not finished"), std::string::npos) << run.All();
    Shot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
    if (!pixels) return shot;
    shot.rgba.assign(pixels, pixels + 4 * shot.width * shot.height);
    stbi_image_free(pixels);
    return shot;
}

int Count(const Shot& shot, Box box, const std::function<bool(const unsigned char*)>& match) {
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < shot.height; ++y)
        for (int x = box.x0; x < box.x1 && x < shot.width; ++x)
            if (match(shot.At(x, y))) ++count;
    return count;
}

int Differing(const Shot& a, const Shot& b, Box box) {
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < a.height && y < b.height; ++y)
        for (int x = box.x0; x < box.x1 && x < a.width && x < b.width; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++count;
        }
    return count;
}

// The HUD's panel colour (a dark blue-grey) and the speed gauge's fill (cyan).
bool Panel(const unsigned char* p) {
    return p[0] < 60 && p[1] < 70 && p[2] < 100 && p[2] >= p[0] + 5;
}
bool GaugeFill(const unsigned char* p) {
    return p[0] < 90 && p[1] > 170 && p[2] > 200;
}
// The UI switch's amber.
bool Switch(const unsigned char* p) {
    return p[0] > 110 && p[0] < 170 && p[1] > 75 && p[1] < 130 && p[2] < 60;
}

TEST(HudRun, TheClockAndTheSpeedGaugeMoveDuringTheRace) {
    const Shot early = RaceShot(400);
    const Shot later = RaceShot(460);
    ASSERT_EQ(early.width, 1280);
    ASSERT_EQ(later.width, 1280);
    EXPECT_GT(Count(early, ClockBox, Panel), 5000) << "the clock's panel is drawn";
    EXPECT_GT(Differing(early, later, ClockBox), 100) << "a second later the clock shows another time";
    const int fillEarly = Count(early, GaugeBox, GaugeFill);
    const int fillLater = Count(later, GaugeBox, GaugeFill);
    EXPECT_GT(fillEarly, 1000) << "the gauge is filled above its third";
    EXPECT_NE(fillEarly, fillLater) << "the car sped up";
}

TEST(HudRun, EscapeThenTheUISwitchShowsTheSceneButKeepsTheSwitch) {
    DataRoot inputs;
    const auto file = inputs / "pause.json";
    {
        // Frame numbers count from the countdown's start: the race runs from 3.5 s (frame 210).
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 300, "events": [{"type": "KeyDown", "key": "Escape"}]},)"
            << R"( {"frame": 302, "events": [{"type": "KeyUp", "key": "Escape"}]},)"
            << R"( {"frame": 330, "events": [{"type": "TouchDown", "pointer": 1, "x": 737, "y": 193}]},)"
            << R"( {"frame": 332, "events": [{"type": "TouchUp", "pointer": 1, "x": 737, "y": 193}]}]})";
    }
    const Shot paused = RaceShot(328, {"--input", file.string()});
    const Shot hidden = RaceShot(360, {"--input", file.string()});
    ASSERT_EQ(hidden.width, 1280);
    EXPECT_GT(Count(paused, Box{560, 480, 900, 580}, Switch), 3000) << "the pause menu shows its UI switch";
    EXPECT_LT(Count(hidden, ClockBox, Panel), 200) << "the clock is hidden: the scene shows there";
    EXPECT_EQ(Count(hidden, GaugeBox, GaugeFill), 0) << "the gauge is hidden";
    EXPECT_LT(Count(hidden, GaugeBox, Panel), 200);
    EXPECT_GT(Count(hidden, Box{500, 380, 900, 600}, Switch), 3000) << "the switch that brings the UI back stays";
}

} // namespace
