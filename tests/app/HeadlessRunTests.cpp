// Starts the real game executable headless and reads what it printed.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
    EXPECT_EQ(Count(r.All(), "All sub-scenes loaded"), 1) << r.All();
}

// The stored text of a key as --print-storage shows it.
std::string PrintedStorage(const GameRun& run, const std::string& address) {
    const std::string marker = address + " = ";
    const auto at = run.output.find(marker);
    if (at == std::string::npos) return "<not printed>";
    return run.output.substr(at + marker.size(), run.output.find('\n', at) - at - marker.size());
}

TEST(HeadlessRun, EachStartCountsTheLaunchAndTheFirstLaunchTimeStays) {
    DataRoot root;
    std::string firstStamp;
    for (const char* launches : {"1", "2"}) {
        GameRun r = RunGame({"--headless", "--frames", "120", "--data-root", root.String(), "--print-storage",
                             "General/LaunchCounter"});
        ASSERT_EQ(r.exitCode, 0) << r.All();
        EXPECT_EQ(Count(r.All(), "All sub-scenes loaded"), 1) << r.All();
        EXPECT_EQ(PrintedStorage(r, "General/LaunchCounter"), launches) << r.All();
        const auto general = nlohmann::json::parse(AppTesting::ReadPreferences(root.Path())["Storage$$General"],
                                                   nullptr, false);
        ASSERT_TRUE(general.is_object() && general.contains("FirstLaunchTime")) << general.dump();
        const std::string stamp = general["FirstLaunchTime"].get<std::string>();
        if (firstStamp.empty()) firstStamp = stamp;
        EXPECT_EQ(stamp, firstStamp) << "the first launch is stamped once";
    }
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

// Near-white pixels of the title on the lobby's race button (922..1216 across, 444..582 down).
int WhitePixelsInTitle(const std::filesystem::path& shot) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int y = 444; y < 582 && y < height; ++y)
        for (int x = 922; x < 1216 && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

// The same after `frames` frames.
int WhitePixelsInTitleAfter(int frames) {
    DataRoot root;
    const auto shot = root / "title.png";
    GameRun r = RunGame({"--headless", "--frames", std::to_string(frames), "--screenshot", shot.string(),
                         "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    return WhitePixelsInTitle(shot);
}

TEST(HeadlessRun, ScreenshotSavesAPngOfTheLastFrame) {
    DataRoot root;
    const auto shot = root / "out.png";
    GameRun r = RunGame({"--headless", "--screenshot", shot.string(), "--data-root", root.String()});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.output.find("Saved a screenshot to " + shot.string()), std::string::npos) << r.All();
    std::ifstream in(shot, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    in.read(reinterpret_cast<char*>(signature.data()), signature.size());
    const std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(signature, png);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a 1280x720 picture of the menu";
    // Without a length the run waits for the first screen: the menu has faded in, not only the stand it
    // comes in over.
    EXPECT_GT(WhitePixelsInTitle(shot), 200) << r.All();
}

TEST(HeadlessRun, TheMenuFadesInOnItsEffect) {
    EXPECT_EQ(WhitePixelsInTitleAfter(3), 0) << "the fade has only begun";
    EXPECT_GT(WhitePixelsInTitleAfter(180), 200) << "after three seconds the race button's title shows in full";
}

// Pixels of the main menu's tab faces (slate, 41, 48, 69) in a screenshot taken after `frames` frames.
// `extra` arguments go after the run's own; `exitCode` is the one the run must end with.
int MenuPanelPixelsAfter(int frames, std::string* output, const std::vector<std::string>& extra = {},
                         int exitCode = 0) {
    DataRoot root;
    const auto shot = root / "window.png";
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--screenshot",
                                     shot.string(), "--data-root", root.String()};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun r = RunGame(args);
    EXPECT_EQ(r.exitCode, exitCode) << r.All();
    if (output) *output = r.output;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return -1;
    // Close, since the edges of the dark speedometer blend into slate.
    auto near = [](int value, int target) { return value > target - 12 && value < target + 12; };
    // Inside the tab bar's box only (640..714 down): the race's walls are slate too.
    int count = 0;
    for (int y = 640; y < 714 && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (near(p[0], 41) && near(p[1], 48) && near(p[2], 69)) ++count;
        }
    stbi_image_free(pixels);
    return count;
}

TEST(HeadlessRun, TheMainMenuWindowShowsOverTheScene) {
    std::string output;
    // Past the first race, nothing on the lobby is highlighted.
    const int pixels = MenuPanelPixelsAfter(
        90, &output, {"--set-storage", R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"});
    // Five tabs of about 250x70 pixels each along the bottom of the 1280x720 screen; their titles
    // cover a little of them.
    EXPECT_GT(pixels, 5 * 250 * 70 * 8 / 10) << "the menu's tab bar is drawn over the scene";
    EXPECT_EQ(output.find("Prefab loaded from path \"UI/PredefinedWindows/"), std::string::npos)
        << "every predefined window template is packaged";
}

TEST(HeadlessRun, TheMainMenuLeavesTheScreenWhileARaceRuns) {
    std::string output;
    // 400 frames: the race has loaded and runs (it is not over, so the run ends with 1).
    const int pixels = MenuPanelPixelsAfter(400, &output, {"--race", "map:0"}, 1);
    EXPECT_NE(output.find("Race loaded: map 0"), std::string::npos) << output;
    EXPECT_LT(pixels, 100) << "the main menu's tab bar is hidden during the race";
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

// The output of a run with taps at (x, y) of the 1280x720 screen (y from the bottom), a tap every 20
// frames once the menu is up.
GameRun RunWithTaps(const DataRoot& root, const std::vector<std::pair<int, int>>& taps) {
    const auto file = root / "taps.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [)";
        int frame = 30;
        for (std::size_t i = 0; i < taps.size(); ++i, frame += 20) {
            const auto [x, y] = taps[i];
            out << (i ? ", " : "") << R"({"frame": )" << frame << R"(, "events": [{"type": "TouchDown", "pointer": 0, "x": )"
                << x << R"(, "y": )" << y << "}]}, " << R"({"frame": )" << frame + 2
                << R"(, "events": [{"type": "TouchUp", "pointer": 0, "x": )" << x << R"(, "y": )" << y << "}]}";
        }
        out << "]}";
    }
    return RunGame({"--headless", "--frames", "500", "--input", file.string(), "--data-root", root.String()});
}

TEST(HeadlessRun, ATapOnTheRaceButtonStartsChapter0AndATapBesideItDoesNothing) {
    DataRoot root;
    // The lobby's race button sits at the bottom right: 922..1216 across, 138..276 up.
    GameRun beside = RunWithTaps(root, {{640, 126}, {1069, 320}});
    EXPECT_EQ(beside.exitCode, 0) << beside.All();
    EXPECT_EQ(Count(beside.output, "Start pressed"), 0) << beside.All();
    GameRun on = RunWithTaps(root, {{1069, 207}});
    EXPECT_EQ(on.exitCode, 0) << on.All();
    EXPECT_EQ(Count(on.output, "Start pressed"), 1) << on.All();
    EXPECT_EQ(Count(on.output, "Race loaded: chapter 0\n"), 1) << on.All();
    EXPECT_EQ(Count(on.output, "Race countdown: chapter 0\n"), 1) << on.All();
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
    // Every service of the packaged configuration, in the order of their dependencies: the engine host
    // before the services that require it, the data before the language, the language before the windows.
    const std::vector<std::string> expected = {
        "Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorService",
        "Vantrel.Engine.EngineHostService",
        "Vantrel.Privacy.ConsentService",
        "Vantrel.Firebase.FirebaseService",
        "Vantrel.Firebase.AndroidFirebaseMessagingService",
        "Vantrel.AdvertisingId.Android.AndroidAdvertisingIdService",
        "Vantrel.Metadata.ApplicationMetadataService",
        "Vantrel.Attribution.AppsFlyer.AppsFlyerService",
        "Vantrel.Advertisements.UserJourney.LevelPlay.Android.AndroidLevelPlayUserJourneyService",
        "Vantrel.Advertisements.AdvertisementsService",
        "Vantrel.BusinessLogic.AttributionLogicService",
        "Vantrel.Facebook.FacebookService",
        "Vantrel.Firebase.FirebaseRemoteConfigService",
        "Vantrel.BusinessLogic.BusinessLogicService",
        "Vantrel.Assets.AssetsService",
        "Vantrel.CrossPromo.CrossPromoService",
        "Vantrel.Firebase.AndroidFirebaseCrashlyticsService",
        "Vantrel.Data.DataService",
        "Vantrel.Localization.LocalizationService",
        "Vantrel.UI.UIService",
        "Vantrel.ActivityService",
        "Vantrel.Input.InputService",
        "Vantrel.TestPlugins.TestPluginsService",
        "Vantrel.Native.Permissions.Android.AndroidNativePermissionsService",
        "Vantrel.ServerTime.ServerDateTimeService",
        "Vantrel.TesterGUI.TesterGUIService",
        "Vantrel.TesterGUI.FpsCounter.FpsCounterService",
        "Vantrel.TesterGUI.Launcher.TesterGUILauncherService",
    };
    std::string joined;
    for (const std::string& name : expected)
        joined += (joined.empty() ? "" : ", ") + name;
    EXPECT_EQ(line, "Core started services: " + joined);
    // The framework starts before the first frame's components.
    EXPECT_LT(r.output.find("Core InitializationSucceeded"), r.output.find("OnApplicationQuit")) << r.All();
}

TEST(HeadlessRun, BadArgumentsAreRefusedWithUsage) {
    GameRun r = RunGame({"--frames", "lots"});
    EXPECT_EQ(r.exitCode, 2);
}

// A run whose length never comes is refused before it starts, as any other malformed number.
class UnreachableSeconds : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreachableSeconds, AreRefused) {
    const GameRun r = RunGame({"--headless", "--seconds", GetParam()});
    EXPECT_EQ(r.exitCode, 2) << r.All();
    EXPECT_NE(r.errors.find("--seconds needs a number of seconds"), std::string::npos) << r.All();
}

INSTANTIATE_TEST_SUITE_P(, UnreachableSeconds,
                         ::testing::Values("nan", "NAN", "inf", "-inf", "infinity", "1e300", "-1", "10000001"));

TEST(HeadlessRun, AStorageValueNestedTwentyThousandDeepIsRefusedWithoutACrash) {
    DataRoot root;
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    const GameRun r = RunGame({"--headless", "--frames", "3", "--data-root", root.String(), "--set-storage",
                               "General/LaunchCounter=" + deep});
    EXPECT_EQ(r.exitCode, 2) << r.errors.substr(0, 2000);
    EXPECT_NE(r.errors.find("nests deeper than 512 levels"), std::string::npos) << r.errors.substr(0, 2000);
    EXPECT_LT(r.errors.size(), 10000u) << "the refusal quotes only the start of the value";
}

TEST(HeadlessRun, ARecordedFrameBeyondTheHighestFrameNumberIsRefused) {
    DataRoot root;
    const std::filesystem::path file = root / "input.json";
    std::ofstream(file) << R"({"frames": [{"frame": 9223372036854775807, "events": [{"type": "KeyDown", "key": "A"}]}]})";
    const GameRun r = RunGame({"--headless", "--frames", "3", "--data-root", root.String(), "--input", file.string()});
    EXPECT_EQ(r.exitCode, 2) << r.All();
    EXPECT_NE(r.errors.find("\"frame\" must be a whole number from 0 to 2147483647"), std::string::npos) << r.All();
}

} // namespace
