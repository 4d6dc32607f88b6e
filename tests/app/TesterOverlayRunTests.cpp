// The tester overlay in the real executable, headless: the corner drag opens it over the game (its
// header row and console in the screenshot), its services start with the framework, and a recording
// started from its page ends with the closing line when the game quits.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::RunGame;

struct Step {
    int frame;
    const char* type;
    int x, y; // screen pixels of the 1280 x 720 screen, y from the bottom
};

void WriteInput(const std::filesystem::path& file, const std::vector<Step>& steps) {
    std::ofstream out(file);
    out << R"({"frames": [)";
    for (size_t i = 0; i < steps.size(); ++i)
        out << (i ? ", " : "") << R"({"frame": )" << steps[i].frame << R"(, "events": [{"type": ")" << steps[i].type
            << R"(", "pointer": 0, "x": )" << steps[i].x << R"(, "y": )" << steps[i].y << "}]}";
    out << "]}";
}

// The corner drag from frame 60 on, pressed in the middle: top right, bottom left, top right, bottom
// left, top left.
std::vector<Step> CornerDrag() {
    std::vector<Step> steps{{60, "MouseDown", 640, 360}};
    int frame = 62;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1200, 650}, {640, 360}, {60, 60}, {640, 360}, {1200, 650},
                                                        {640, 360}, {60, 60}, {640, 360}, {60, 650}}) {
        steps.push_back({frame, "MouseMove", x, y});
        frame += 2;
    }
    steps.push_back({frame, "MouseUp", 60, 650});
    return steps;
}

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Read(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
        if (!pixels) return false;
        rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
        stbi_image_free(pixels);
        return true;
    }
    // Pixels of rows [y0, y1) from the top, columns [x0, x1), that are clearly green.
    int Green(int x0, int x1, int y0, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                if (rgba[i + 1] > rgba[i] + 80 && rgba[i + 1] > rgba[i + 2] + 80) ++count;
            }
        return count;
    }
    // Pixels of rows [y0, y1) from the top that differ from the other shot.
    int Differing(const Shot& other, int y0, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                if (std::abs(rgba[i] - other.rgba[i]) + std::abs(rgba[i + 1] - other.rgba[i + 1]) +
                        std::abs(rgba[i + 2] - other.rgba[i + 2]) > 60)
                    ++count;
            }
        return count;
    }
};

// The page column of the 1280 x 720 screen: closed page titles 12 pixels apart from 40 pixels below
// the top, in the overlay's order (class names); "Console Log Files" only when the configuration shows
// it.
std::vector<std::string> PageTitles(bool withLogFiles) {
    std::vector<std::string> titles{"Advertisements Tester", "Application Metadata", "Basic App Info", "Business Logic",
                                    "Cleanup", "Console", "Cross-Promotion", "Facebook", "FirebaseCrashlytics",
                                    "Firebase", "FirebaseRemoteConfig", "FirebaseSDK", "FPS Counter", "LevelPlay",
                                    "Core Module Versions", "Advertisements PLEXO", "Time", "User Journey"};
    if (withLogFiles) titles.insert(titles.begin() + 6, "Console Log Files");
    return titles;
}

// Screen y (from the bottom) of a closed page's title, found by the title.
int TitleY(const std::string& title, bool withLogFiles = false) {
    const std::vector<std::string> titles = PageTitles(withLogFiles);
    const auto at = std::find(titles.begin(), titles.end(), title);
    EXPECT_NE(at, titles.end()) << title;
    return 720 - (40 + 12 * static_cast<int>(at - titles.begin()));
}

GameRun RunWith(const std::filesystem::path& root, const std::vector<Step>& steps, const std::string& shot,
                int frames) {
    std::filesystem::create_directories(root);
    std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--data-root", root.string(),
                                  "--screenshot", (root / shot).string()};
    if (!steps.empty()) {
        WriteInput(root / "input.json", steps);
        args.push_back("--input");
        args.push_back((root / "input.json").string());
    }
    return RunGame(args);
}

TEST(TesterOverlayRun, TheCornerDragOpensTheOverlayOverTheGame) {
    DataRoot root;
    const std::filesystem::path plain = root / "plain", dragged = root / "dragged";
    GameRun without = RunWith(plain, {}, "plain.png", 100);
    GameRun with = RunWith(dragged, CornerDrag(), "dragged.png", 100);
    ASSERT_EQ(with.exitCode, 0) << with.All();
    ASSERT_EQ(without.exitCode, 0) << without.All();

    const auto services = with.output.find("Core started services: ");
    ASSERT_NE(services, std::string::npos) << with.All();
    const std::string line = with.output.substr(services, with.output.find('\n', services) - services);
    EXPECT_NE(line.find("Vantrel.TesterGUI.TesterGUIService"), std::string::npos) << line;
    EXPECT_NE(line.find("Vantrel.TesterGUI.Launcher.TesterGUILauncherService"), std::string::npos) << line;

    Shot a, b;
    ASSERT_TRUE(a.Read(plain / "plain.png"));
    ASSERT_TRUE(b.Read(dragged / "dragged.png"));
    ASSERT_EQ(a.width, b.width);
    // The header row (top 34 pixels) and the console's area below the status line.
    EXPECT_GT(b.Differing(a, 0, 34), 2000) << "the header row is drawn";
    EXPECT_GT(b.Differing(a, 56, 100), 1000) << "the console's top bar and latest line";
    // The remembered state: the overlay was open at the end of the run.
    const auto prefs = AppTesting::ReadPreferences(dragged);
    ASSERT_TRUE(prefs.count("TesterGUIVisibilityKey")) << with.All();
    EXPECT_EQ(prefs.at("TesterGUIVisibilityKey"), "1");
    // Every engine line also went to the log file in the data root.
    const auto log = AppTesting::FindBelow(dragged, "Player.log");
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(AppTesting::ReadText(*log).find("Log: Game started"), std::string::npos);
}

TEST(TesterOverlayRun, ShowFpsCounterDrawsTheGraphBandWithItsBars) {
    DataRoot root;
    std::vector<Step> steps = CornerDrag();
    // The "FPS Counter" page's title opens it; its "Show Fps Counter" button is the first line below.
    const int title = TitleY("FPS Counter");
    steps.push_back({90, "MouseDown", 908, title});
    steps.push_back({92, "MouseUp", 908, title});
    steps.push_back({96, "MouseDown", 1000, title - 14});
    steps.push_back({98, "MouseUp", 1000, title - 14});
    GameRun run = RunWith(root.Path(), steps, "fps.png", 130);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    Shot shot;
    ASSERT_TRUE(shot.Read(root / "fps.png"));
    // The band covers 0.02 to 0.98 of the width and 0.86 to 0.95 of the height (rows 619 to 684); a
    // frame of 1/60 s is a bar of 6 of the texture's 40 rows, about 10 screen rows at the band's foot.
    const int x0 = 26, x1 = 1254;
    EXPECT_GT(shot.Green(x0, x1, 676, 684), 8 * 400) << "the bars of the frames sampled so far";
    EXPECT_LT(shot.Green(x0, x1, 622, 668), 200) << "nothing above the bars' height";
    EXPECT_EQ(shot.Green(x0, x1, 690, 720), 0) << "nothing below the band";
}

// The packaged content under `root`/content with the "Console Log Files" page shown.
std::filesystem::path ContentWithLogFilesPage(const std::filesystem::path& root) {
    return AppTesting::ContentWithConfig(root, [](nlohmann::json& config) {
        config["TesterGUIConfigNode"]["enabledStatusConfiguration"]["foldoutStatus"] =
            nlohmann::json::array({{{"foldoutName", "ConsoleLogReplayFoldout"}, {"enabled", true}}});
    });
}

TEST(TesterOverlayRun, ARecordingFromNowOnEndsWithTheClosingLineAtQuit) {
    DataRoot root;
    const std::filesystem::path content = ContentWithLogFilesPage(root.Path());
    std::vector<Step> steps = CornerDrag();
    // The "Console Log Files" page opens by its title; "Record from now on" is its third line.
    const int title = TitleY("Console Log Files", true);
    steps.push_back({90, "MouseDown", 908, title});
    steps.push_back({92, "MouseUp", 908, title});
    steps.push_back({96, "MouseDown", 1000, title - 45});
    steps.push_back({98, "MouseUp", 1000, title - 45});
    const std::filesystem::path data = root / "data";
    std::filesystem::create_directories(data);
    WriteInput(root / "input.json", steps);
    GameRun run = RunGame({"--headless", "--frames", "130", "--content", content.string(), "--data-root",
                           data.string(), "--input", (root / "input.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    std::optional<std::filesystem::path> recording;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().filename().string().rfind("Partial ", 0) == 0) recording = entry.path();
    ASSERT_TRUE(recording.has_value()) << run.All();
    EXPECT_EQ(recording->extension(), ".log");
    std::vector<std::string> lines;
    std::ifstream in(*recording);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Started writing log");
    EXPECT_EQ(lines.back(), "Log closed normally");
}

} // namespace
