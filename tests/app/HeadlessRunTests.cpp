// Starts the real game executable headless and reads what it printed.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::RunGame;

TEST(HeadlessRun, RunsTheFramesAndQuitsCleanlyOnce) {
    DataRoot root;
    GameRun r = RunGame({"--headless", "--frames", "120", "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(Count(r.output, "OnApplicationQuit"), 1) << r.All();
    // The quit asked for after frame 120 is delivered at the start of the next one.
    EXPECT_NE(r.output.find("Ran 121 frames"), std::string::npos) << r.All();
}

TEST(HeadlessRun, SimulatedSecondsAndVerboseReport) {
    DataRoot root;
    GameRun r = RunGame({"--headless", "--seconds", "3", "--verbose", "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(Count(r.output, "average frame time"), 3) << r.All();
    EXPECT_EQ(Count(r.output, "OnApplicationQuit"), 1);
}

TEST(HeadlessRun, TerminationSignalQuitsThroughTheGame) {
    DataRoot root;
    // Runs until told to stop; the first once-a-second report says the game is up.
    GameRun r = RunGame({"--headless", "--verbose", "--data-root", root.String()},
                        {.signalWhen = "average frame time"});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(Count(r.output, "OnApplicationQuit"), 1) << r.All();
}

TEST(HeadlessRun, ScreenshotSavesAPngOfTheLastFrame) {
    DataRoot root;
    const auto shot = root / "out.png";
    GameRun r = RunGame({"--headless", "--screenshot", shot.string(), "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.output.find("Ran 4 frames"), std::string::npos) << r.All();
    EXPECT_NE(r.output.find("Saved a screenshot to " + shot.string()), std::string::npos) << r.All();
    std::ifstream in(shot, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    in.read(reinterpret_cast<char*>(signature.data()), signature.size());
    const std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(signature, png);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a 1280x720 picture of the demo scene";
}

// Near-white pixels in the title's corner of a screenshot of the game after `frames` frames.
int WhitePixelsInTitleAfter(int frames) {
    DataRoot root;
    const auto shot = root / "title.png";
    GameRun r = RunGame({"--headless", "--frames", std::to_string(frames), "--screenshot", shot.string(),
                         "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 16; x < 200; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

TEST(HeadlessRun, TheTitleFadesInOnItsEffect) {
    EXPECT_EQ(WhitePixelsInTitleAfter(3), 0) << "the fade has only begun";
    EXPECT_GT(WhitePixelsInTitleAfter(180), 200) << "after three seconds the title shows in full";
}

// Pixels of the demo window's panel colour in a screenshot taken after `frames` frames.
int DemoPanelPixelsAfter(int frames, std::string* output) {
    DataRoot root;
    const auto shot = root / "window.png";
    GameRun r = RunGame({"--headless", "--frames", std::to_string(frames), "--screenshot", shot.string(),
                         "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    if (output) *output = r.output;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    auto near = [](int value, int target) { return value > target - 24 && value < target + 24; };
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (near(p[0], 230) && near(p[1], 41) && near(p[2], 161)) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

TEST(HeadlessRun, TheDemoWindowShowsOverTheScene) {
    std::string output;
    const int pixels = DemoPanelPixelsAfter(90, &output);
    // The 420x192 coloured part of the panel, scaled from the 1080-line reference layout to 720 lines.
    EXPECT_GT(pixels, 280 * 128 * 9 / 10) << "the window's panel is drawn over the scene";
    EXPECT_EQ(output.find("Prefab loaded from path \"UI/PredefinedWindows/"), std::string::npos)
        << "every predefined window template is packaged";
}

TEST(HeadlessRun, ScreenshotIntoAMissingFolderFails) {
    DataRoot root;
    GameRun r = RunGame({"--headless", "--screenshot", (root / "missing" / "out.png").string(), "--data-root",
                         root.String()});
    EXPECT_EQ(r.exitCode, 1) << r.All();
}

TEST(HeadlessRun, ReplaysARecordedInputStream) {
    DataRoot root;
    const auto file = root / "input.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 2, "events": [{"type": "TouchDown", "pointer": 1, "x": 10, "y": 20}]},)"
            << R"( {"frame": 4, "events": [{"type": "TouchUp", "pointer": 1, "x": 10, "y": 20}]}]})";
    }
    GameRun r =
        RunGame({"--headless", "--frames", "10", "--input", file.string(), "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.output.find("Replaying recorded input: 5 frames"), std::string::npos) << r.All();

    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 2, "events": [{"type": "Swipe"}]}]})";
    }
    r = RunGame({"--headless", "--frames", "10", "--input", file.string(), "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 2) << "a broken recording is refused before the game starts";
    r = RunGame({"--headless", "--input", (root / "missing.json").string(), "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 2);
}

TEST(HeadlessRun, TapsOnTheOverlayButtonDropBoxes) {
    DataRoot root;
    const auto file = root / "taps.json";
    {
        // Two taps on the button in the bottom-right corner of the 1280x720 screen, one on the sky.
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 2, "events": [{"type": "TouchDown", "pointer": 0, "x": 1136, "y": 60}]},)"
            << R"( {"frame": 4, "events": [{"type": "TouchUp", "pointer": 0, "x": 1136, "y": 60}]},)"
            << R"( {"frame": 6, "events": [{"type": "TouchDown", "pointer": 0, "x": 1200, "y": 40}]},)"
            << R"( {"frame": 8, "events": [{"type": "TouchUp", "pointer": 0, "x": 1200, "y": 40}]},)"
            << R"( {"frame": 10, "events": [{"type": "TouchDown", "pointer": 0, "x": 640, "y": 600}]},)"
            << R"( {"frame": 12, "events": [{"type": "TouchUp", "pointer": 0, "x": 640, "y": 600}]}]})";
    }
    GameRun r =
        RunGame({"--headless", "--frames", "20", "--input", file.string(), "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(Count(r.output, "Dropped box"), 2) << r.All();
    EXPECT_NE(r.output.find("Dropped box 2"), std::string::npos) << r.All();
}

TEST(HeadlessRun, StartsTheFrameworkFromItsPackagedConfiguration) {
    DataRoot root;
    GameRun r = RunGame({"--headless", "--frames", "3", "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(Count(r.output, "Core InitializationSucceeded"), 1) << r.All();
    // The engine host comes before the services that require it.
    const auto services = r.output.find("Core started services: ");
    ASSERT_NE(services, std::string::npos) << r.All();
    const std::string line = r.output.substr(services, r.output.find('\n', services) - services);
    const auto host = line.find("Vantrel.Engine.EngineHostService");
    const auto plugins = line.find("Vantrel.TestPlugins.TestPluginsService");
    ASSERT_NE(host, std::string::npos) << line;
    ASSERT_NE(plugins, std::string::npos) << line;
    EXPECT_LT(host, plugins) << line;
    // The framework starts before the first frame's components.
    EXPECT_LT(r.output.find("Core InitializationSucceeded"), r.output.find("OnApplicationQuit")) << r.All();
}

TEST(HeadlessRun, BadArgumentsAreRefusedWithUsage) {
    GameRun r = RunGame({"--frames", "lots"});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
