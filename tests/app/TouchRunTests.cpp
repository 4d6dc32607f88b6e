// racer --race chapter:0 --input: a recorded mouse drag over the left of the race screen steers the car,
// as a finger would. With the semi autopilot the HUD's touch area takes the press and the held side
// steers; with the autopilot off the race controls' joystick takes it once it opens, a second into the
// race. Either way the car ends the race elsewhere across the road than with no input.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::FieldOf;
using AppTesting::LineOf;

// A left-button drag from (200, 360) of the 1280 x 720 screen 95 pixels further left, held until
// `frames` after the press; `start` counts from the countdown's start (50 frames a second).
void WriteDrag(const std::filesystem::path& file, int start, int frames) {
    std::ofstream out(file);
    out << R"({"frames": [{"frame": )" << start << R"(, "events": [{"type": "MouseDown", "pointer": 0, "x": 200, "y": 360}]})";
    for (int i = 1; i < 20; ++i)
        out << R"(, {"frame": )" << start + 2 * i << R"(, "events": [{"type": "MouseMove", "pointer": 0, "x": )"
            << 200 - 5 * i << R"(, "y": 360}]})";
    out << R"(, {"frame": )" << start + frames << R"(, "events": [{"type": "MouseUp", "pointer": 0, "x": 105, "y": 360}]}]})";
}

// The offset= of the race's result line (NaN when there is none).
double RaceOffset(const AppTesting::DataRoot& root, int mode, const std::string& input) {
    std::vector<std::string> args{"--headless", "--race", "chapter:0", "--seconds", "120", "--data-root", root.String(),
                                  "--set-storage", "Settings/AutopilotMode=" + std::to_string(mode)};
    if (!input.empty()) {
        args.push_back("--input");
        args.push_back(input);
    }
    const AppTesting::GameRun run = AppTesting::RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const std::string result = LineOf(run.output, "Race result: ");
    EXPECT_FALSE(result.empty()) << run.All();
    return result.empty() ? std::nan("") : FieldOf(result, "offset");
}

struct DragCase {
    const char* name;
    int mode;  // the stored autopilot mode: 0 off, 1 semi
    int start; // frame of the press after the countdown's start
};

class MouseDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(MouseDrag, OverTheLeftOfTheScreenSteersTheCar) {
    AppTesting::DataRoot plain, dragged;
    const auto file = dragged.Path() / "swipe.json";
    WriteDrag(file, GetParam().start, 130);
    const double without = RaceOffset(plain, GetParam().mode, "");
    const double with = RaceOffset(dragged, GetParam().mode, file.string());
    EXPECT_GT(std::fabs(with - without), 0.5) << "offset " << with << " with the drag, " << without << " without";
}

INSTANTIATE_TEST_SUITE_P(, MouseDrag,
                         ::testing::Values(DragCase{"SemiAutopilotThroughTheHudTouchArea", 1, 200},
                                           DragCase{"AutopilotOffThroughTheJoystick", 0, 400}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
