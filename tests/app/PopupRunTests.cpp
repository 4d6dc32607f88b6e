// The popups in the running game: the pause menu's quit asks in the confirmation popup over the race
// (its title and both buttons read back from a headless screenshot), and Return confirms: the race ends
// as quit, the run prints its result, and no popup stays open. A run that ends while the popup still
// comes in exits cleanly.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
};

Shot Load(const std::filesystem::path& file) {
    Shot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
    if (!pixels) return shot;
    shot.rgba.assign(pixels, pixels + 4 * shot.width * shot.height);
    stbi_image_free(pixels);
    return shot;
}

struct Box {
    int x0, y0, x1, y1;
};

template <class F> int CountIn(const Shot& shot, Box box, F match) {
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < shot.height; ++y)
        for (int x = box.x0; x < box.x1 && x < shot.width; ++x)
            if (match(shot.At(x, y))) ++count;
    return count;
}

// Escape pauses (frame numbers count from the countdown's start; the race runs from frame 210), the
// pause menu's quit button asks, and Return answers.
std::string QuitRecording(const DataRoot& root) {
    const auto file = root / "quit.json";
    std::ofstream(file)
        << R"({"frames": [{"frame": 300, "events": [{"type": "KeyDown", "key": "Escape"}]},)"
        << R"( {"frame": 302, "events": [{"type": "KeyUp", "key": "Escape"}]},)"
        << R"( {"frame": 330, "events": [{"type": "TouchDown", "pointer": 1, "x": 640, "y": 353}]},)"
        << R"( {"frame": 332, "events": [{"type": "TouchUp", "pointer": 1, "x": 640, "y": 353}]},)"
        << R"( {"frame": 380, "events": [{"type": "KeyDown", "key": "Return"}]},)"
        << R"( {"frame": 382, "events": [{"type": "KeyUp", "key": "Return"}]}]})";
    return file.string();
}

std::vector<std::string> RaceArgs(const DataRoot& root, const std::string& input) {
    return {"--headless",  "--race",        "chapter:0",
            "--autopilot", "--print-ui",    "--input",
            input,         "--set-storage", R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])",
            "--data-root", root.String()};
}

// The popup's panel (dark blue), its title's white letters, the green OK and the grey cancel button, in
// a 1280x720 frame.
bool PanelBlue(const unsigned char* p) {
    return p[0] < 35 && p[1] < 40 && p[2] > 25 && p[2] < 60 && p[2] > p[0] + 8;
}
bool White(const unsigned char* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool OkGreen(const unsigned char* p) {
    return p[0] < 60 && p[1] > 120 && p[1] < 170 && p[2] > 55 && p[2] < 100;
}
bool CancelGrey(const unsigned char* p) {
    return p[0] > 65 && p[0] < 90 && p[1] > 65 && p[1] < 90 && p[2] > 75 && p[2] < 100;
}

TEST(PopupRun, ThePauseMenusQuitAsksOverTheRaceAndReturnConfirms) {
    DataRoot root;
    const std::string input = QuitRecording(root);
    const auto file = root / "asked.png";
    std::vector<std::string> args = RaceArgs(root, input);
    args.insert(args.end(), {"--frames", "360", "--screenshot", file.string()});
    const GameRun asked = AppTesting::RunGame(args);
    EXPECT_NE(asked.output.find("UI: interface=Gameplay popup=QuitRace"), std::string::npos) << asked.All();
    const Shot shot = Load(file);
    ASSERT_EQ(shot.width, 1280) << asked.All();
    // The panel is 900x520 of a 1920x1080 canvas at the centre: 600x347 here, from (340, 187).
    EXPECT_GT(CountIn(shot, Box{360, 200, 920, 520}, PanelBlue), 50000) << "the panel covers the race";
    EXPECT_GT(CountIn(shot, Box{380, 215, 900, 265}, White), 200) << "its title is written";
    EXPECT_GT(CountIn(shot, Box{400, 440, 620, 500}, OkGreen), 5000) << "the OK button";
    EXPECT_GT(CountIn(shot, Box{660, 440, 880, 500}, CancelGrey), 5000) << "the cancel button";

    DataRoot again;
    const GameRun confirmed = AppTesting::RunGame(RaceArgs(again, QuitRecording(again)));
    EXPECT_EQ(Count(confirmed.output, "Race result:"), 1) << confirmed.All();
    EXPECT_NE(confirmed.output.find("won=0"), std::string::npos) << confirmed.All();
    EXPECT_NE(confirmed.All().find("\"result\":\"cancel\""), std::string::npos) << "the race ends as quit";
    EXPECT_NE(confirmed.output.find("popup=None"), std::string::npos) << confirmed.All();
    EXPECT_EQ(confirmed.output.find("popup=QuitRace"), std::string::npos) << confirmed.All();
}

// The run's frames end just after the quit button's tap (the race's frames start a little after the
// run's), while the popup comes in and holds the window queue: the game tears its windows down around
// the running show and exits as cut short.
TEST(PopupRun, EndingWhileThePopupStillComesInExitsCleanly) {
    DataRoot root;
    std::vector<std::string> args = RaceArgs(root, QuitRecording(root));
    args.insert(args.end(), {"--frames", "345"});
    const GameRun run = AppTesting::RunGame(args);
    EXPECT_EQ(Count(run.output, "Race not finished:"), 1) << run.All();
    EXPECT_EQ(run.All().find("Sanitizer"), std::string::npos) << run.All();
    EXPECT_EQ(run.exitCode, 1) << run.All();
}

} // namespace
