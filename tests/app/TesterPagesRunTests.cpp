// The overlay's "Cleanup" page in the real executable, headless, with the overlay open at start and a
// recorded input: clearing the preferences (gone at the next start), clearing the persistent data,
// reinitializing the framework (the overlay opens again) and quitting.
#include "app/GameRun.h"

#include <gtest/gtest.h>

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

// The page column of the 1280 x 720 screen: closed page titles 12 pixels apart from 40 pixels below
// the top, in the overlay's order (class names).
const std::vector<std::string> PageTitles{"Advertisements Tester", "Application Metadata", "Basic App Info",
                                          "Business Logic", "Cleanup", "Console", "Cross-Promotion", "Facebook",
                                          "FirebaseCrashlytics", "Firebase", "FirebaseRemoteConfig", "FirebaseSDK",
                                          "FPS Counter", "LevelPlay", "Core Module Versions",
                                          "Advertisements PLEXO", "Time", "User Journey"};

// Screen y (from the bottom) of a closed page's title.
int TitleY(const std::string& title) {
    const auto at = std::find(PageTitles.begin(), PageTitles.end(), title);
    EXPECT_NE(at, PageTitles.end()) << title;
    return 720 - (40 + 12 * static_cast<int>(at - PageTitles.begin()));
}

// With "Cleanup" open below its title: its sections and button, and a section's Confirm once that
// section is open (30 pixels below it). Screen y from the bottom.
constexpr int Cleanup = 632;
constexpr int ClearData = 720 - 109, ClearPrefs = 720 - 120, QuitSection = 720 - 142, CoreReinit = 720 - 156;
int ConfirmBelow(int section) {
    return section - 30;
}

struct Click {
    int frame;
    int x, y;
};

void WriteClicks(const std::filesystem::path& file, const std::vector<Click>& clicks) {
    std::ofstream out(file);
    out << R"({"frames": [)";
    bool first = true;
    for (const Click& c : clicks)
        for (auto [frame, type] : {std::pair{c.frame, "MouseDown"}, std::pair{c.frame + 2, "MouseUp"}}) {
            out << (first ? "" : ", ") << R"({"frame": )" << frame << R"(, "events": [{"type": ")" << type
                << R"(", "pointer": 0, "x": )" << c.x << R"(, "y": )" << c.y << "}]}";
            first = false;
        }
    out << "]}";
}

// The packaged content under `root`/content with the overlay opening at start.
std::filesystem::path ContentOpeningTheOverlay(const std::filesystem::path& root) {
    return AppTesting::ContentWithConfig(
        root, [](nlohmann::json& config) { config["TesterGUIConfigNode"]["generalConfiguration"]["showOnStartup"] = true; });
}

class CleanupRun : public ::testing::Test {
protected:
    void SetUp() override {
        content = ContentOpeningTheOverlay(root.Path());
        std::filesystem::create_directories(data);
    }
    GameRun Run(const std::vector<Click>& clicks, int frames, bool openAtStart = true) {
        std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--data-root", data.string()};
        if (openAtStart) {
            args.push_back("--content");
            args.push_back(content.string());
        }
        if (!clicks.empty()) {
            WriteClicks(root / "input.json", clicks);
            args.push_back("--input");
            args.push_back((root / "input.json").string());
        }
        return RunGame(args);
    }

    DataRoot root;
    std::filesystem::path content;
    std::filesystem::path data = root / "data";
};

// The test names stay short: the page shows the data root's path (named after the test) on one line
// only while it is short, and the sections below it move down when it wraps.

TEST_F(CleanupRun, TitleOrder) {
    EXPECT_EQ(TitleY("Cleanup"), Cleanup);
}

// Confirming "Clear Player Prefs" leaves no key for the next start.
TEST_F(CleanupRun, Prefs) {
    GameRun first = Run({}, 40);
    ASSERT_EQ(first.exitCode, 0) << first.All();
    ASSERT_EQ(AppTesting::ReadPreferences(data).count("TesterGUIVisibilityKey"), 1u) << first.All();

    GameRun clearing = Run({{120, 880, Cleanup}, {130, 900, ClearPrefs}, {140, 900, ConfirmBelow(ClearPrefs)}}, 160);
    ASSERT_EQ(clearing.exitCode, 0) << clearing.All();
    EXPECT_NE(clearing.errors.find("PreferenceStore::DeleteAll(); called"), std::string::npos) << clearing.All();
    // The next start, with the packaged configuration: nothing remembers the overlay open.
    GameRun next = Run({}, 40, false);
    ASSERT_EQ(next.exitCode, 0) << next.All();
    EXPECT_EQ(AppTesting::ReadPreferences(data).count("TesterGUIVisibilityKey"), 0u);
}

// Confirming "Clear Persistent Data Path" removes the tree below the data root.
TEST_F(CleanupRun, Data) {
    const std::filesystem::path tree = data / "persistent" / "saves" / "deep";
    std::filesystem::create_directories(tree);
    std::ofstream(tree / "slot.json") << "{}";
    GameRun run = Run({{120, 880, Cleanup}, {130, 900, ClearData}, {140, 900, ConfirmBelow(ClearData)}}, 160);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_FALSE(std::filesystem::exists(data / "persistent" / "saves")) << run.All();
}

// "Core Reinit" starts the framework again, and the overlay opens again.
TEST_F(CleanupRun, Reinit) {
    GameRun run = Run({{120, 880, Cleanup}, {130, 900, CoreReinit}}, 200);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(run.errors.find("Re-initializing Core"), std::string::npos) << run.All();
    EXPECT_EQ(Count(run.All(), "Core started services"), 2) << run.All();
    const auto prefs = AppTesting::ReadPreferences(data);
    ASSERT_TRUE(prefs.count("TesterGUIVisibilityKey")) << run.All();
    EXPECT_EQ(prefs.at("TesterGUIVisibilityKey"), "1");
}

// Confirming "Quit" ends the run at once.
TEST_F(CleanupRun, Quit) {
    GameRun run = Run({{120, 880, Cleanup}, {130, 900, QuitSection}, {140, 900, ConfirmBelow(QuitSection)}}, 1000);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(run.output.find("Ran 1000 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ran 14"), std::string::npos) << run.output;
}

} // namespace
