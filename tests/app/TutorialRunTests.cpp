// The first-run tutorial end to end: a fresh profile drives the handling level at start-up without
// collision damage and without a summary, its lessons firing along the road (the statuses they report to
// analytics), stores the step once, and starts in the menu the next time; a race asked for on the
// command line comes first.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::RunGame;

// The statuses of the first-run tutorial that the run left for analytics, in order.
std::vector<std::string> TutorialStatuses(const AppTesting::DataRoot& root) {
    std::ifstream spool(root / "persistent" / "analytics" / "racer-desktop.spool.json");
    const auto records = nlohmann::json::parse(spool, nullptr, false);
    std::vector<std::string> statuses;
    if (!records.is_array()) return statuses;
    for (const auto& record : records)
        if (record.value("#event_name", "") == "ftux_change")
            statuses.push_back(record["properties"].value("status", ""));
    return statuses;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items)
        (text += item) += ' ';
    return text;
}

AppTesting::RunOptions Fresh() {
    AppTesting::RunOptions options;
    options.tutorialsDone = false;
    return options;
}

// Frame numbers count from the countdown's start; the race runs from frame 210. The right arrow holds a
// drift into the first lesson until its release hint has frozen the game, and the left arrow the drift
// back of the second; a tap on the lower right every half second dismisses a hint or fires the nitro a
// lesson asks for.
std::string WriteInput(const AppTesting::DataRoot& root) {
    const auto file = root / "handling.json";
    std::ofstream out(file);
    out << R"({"frames": [{"frame": 30, "events": [{"type": "KeyDown", "key": "RightArrow"}]},)"
        << R"({"frame": 45, "events": [{"type": "KeyUp", "key": "RightArrow"}]},)"
        << R"({"frame": 295, "events": [{"type": "KeyDown", "key": "RightArrow"}]},)"
        << R"({"frame": 400, "events": [{"type": "KeyUp", "key": "RightArrow"}]},)"
        << R"({"frame": 480, "events": [{"type": "KeyDown", "key": "LeftArrow"}]},)"
        << R"({"frame": 540, "events": [{"type": "KeyUp", "key": "LeftArrow"}]})";
    for (int frame = 420; frame < 1800; frame += 30)
        out << R"(, {"frame": )" << frame
            << R"(, "events": [{"type": "TouchDown", "pointer": 1, "x": 1100, "y": 360}]})"
            << R"(, {"frame": )" << frame + 2
            << R"(, "events": [{"type": "TouchUp", "pointer": 1, "x": 1100, "y": 360}]})";
    out << "]}";
    return file.string();
}

// The same drive on the keyboard alone: the right arrow holds the drifts and Space, every half second from
// the release on, does what the taps do.
std::string WriteKeys(const AppTesting::DataRoot& root) {
    const auto file = root / "handling-keys.json";
    std::ofstream out(file);
    out << R"({"frames": [{"frame": 30, "events": [{"type": "KeyDown", "key": "RightArrow"}]},)"
        << R"({"frame": 45, "events": [{"type": "KeyUp", "key": "RightArrow"}]},)"
        << R"({"frame": 295, "events": [{"type": "KeyDown", "key": "RightArrow"}]},)"
        << R"({"frame": 400, "events": [{"type": "KeyUp", "key": "RightArrow"}]})";
    for (int frame = 420; frame < 1800; frame += 30)
        out << R"(, {"frame": )" << frame << R"(, "events": [{"type": "KeyDown", "key": "Space"}]})"
            << R"(, {"frame": )" << frame + 2 << R"(, "events": [{"type": "KeyUp", "key": "Space"}]})";
    out << "]}";
    return file.string();
}

// `expected` occurs in `seen` in that order, other entries between.
bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const auto& item : seen)
        if (next < expected.size() && item == expected[next]) ++next;
    return next == expected.size();
}

TEST(TutorialRun, AFreshProfileDrivesTheHandlingLevelOnceAndStartsInTheMenuAfterwards) {
    AppTesting::DataRoot root;
    const std::string input = WriteInput(root);
    const GameRun first =
        RunGame({"--headless", "--seconds", "60", "--data-root", root.String(), "--input", input}, Fresh());
    ASSERT_EQ(first.exitCode, 0) << first.All();
    EXPECT_EQ(Count(first.output, "Race loaded: tutorial Handling\n"), 1) << first.All();
    EXPECT_EQ(Count(first.output, "Race result: map=4 track=0 won=1"), 1) << first.All();
    EXPECT_EQ(Count(first.output, "Car collision damage: 5\n"), 1) << "the configured damage is back";
    EXPECT_EQ(Count(first.output, "Summary"), 0) << "no summary after the tutorial";
    const std::vector<std::string> statuses = TutorialStatuses(root);
    EXPECT_TRUE(
        InOrder(statuses, {"start", "none_trigger", "none_pass", "turn_right_trigger", "turn_right_pass",
                           "turn_left_trigger", "turn_left_pass", "nitro_trigger", "nitro_pass", "pass"}))
        << "the lessons fire along the road: " << Joined(statuses);

    const GameRun second = RunGame({"--headless", "--frames", "120", "--data-root", root.String(),
                                    "--print-storage", "Tutorials/FinishedTutorials"},
                                   Fresh());
    ASSERT_EQ(second.exitCode, 0) << second.All();
    EXPECT_EQ(Count(second.output, "Tutorials/FinishedTutorials = [\"Handling\"]\n"), 1) << second.All();
    EXPECT_EQ(Count(second.output, "Race load"), 0) << "the tutorial is not started again";
}

TEST(TutorialRun, TheKeyboardAloneTakesAFreshProfileThroughEveryLesson) {
    AppTesting::DataRoot root;
    const std::string input = WriteKeys(root);
    const GameRun run =
        RunGame({"--headless", "--seconds", "60", "--data-root", root.String(), "--input", input}, Fresh());
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race result: map=4 track=0 won=1"), 1)
        << "no lesson holds the race for good: " << run.All();
    EXPECT_EQ(Count(run.output, "not finished"), 0) << run.All();
    const std::string events = AppTesting::LineOf(run.output, "Race events:");
    EXPECT_NE(events.find(" Nitro="), std::string::npos) << "the nitro lesson's key fired it: " << events;
    const std::vector<std::string> statuses = TutorialStatuses(root);
    EXPECT_TRUE(InOrder(statuses, {"start", "turn_right_trigger", "turn_right_pass", "nitro_trigger",
                                   "nitro_pass", "pass"}))
        << Joined(statuses);
}

// After the handling level the first run replays the intro on chapter 0's map, a different map: that
// race chains its own segments (none of the handling level's are left), the first two in place.
TEST(TutorialRun, TheIntroAfterTheHandlingLevelDrivesOnChapterZerosRoad) {
    AppTesting::DataRoot root;
    const std::string input = WriteKeys(root);
    const GameRun run = RunGame({"--headless", "--seconds", "40", "--data-root", root.String(), "--input", input,
                                 "--follow-first-run"},
                                Fresh());
    ASSERT_EQ(run.exitCode, 0) << run.All();
    ASSERT_EQ(Count(run.output, "Race result: map=4 track=0 won=1"), 1) << run.All();
    const std::size_t loaded = run.output.find("Race loaded: chapter 0\n");
    ASSERT_NE(loaded, std::string::npos) << "the intro follows the handling level: " << run.All();
    const std::string segments = AppTesting::LineOf(run.output.substr(loaded), "Race segments:");
    int placed = -1, shown = -1;
    ASSERT_EQ(std::sscanf(segments.c_str(), "Race segments: %d placed, %d shown", &placed, &shown), 2) << segments;
    EXPECT_GT(placed, 2) << "chapter 0's stages are chained: " << segments;
    EXPECT_EQ(shown, 2) << "the first two stages are in place: " << segments;
}

// A plain screenshot on a first start ends once the tutorial's race is on screen, with its picture: the
// quit comes after the loading window's going has finished, so hiding the windows does not hang the exit.
TEST(TutorialRun, AFirstStartsScreenshotEndsOnTheTutorialsRace) {
    AppTesting::DataRoot root;
    const auto shot = root / "first.png";
    const GameRun run = RunGame({"--headless", "--screenshot", shot.string(), "--data-root", root.String()}, Fresh());
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(run.output.find("Race countdown: tutorial Handling"), std::string::npos) << run.All();
    EXPECT_NE(run.output.find("Saved a screenshot to " + shot.string()), std::string::npos) << run.All();
}

TEST(TutorialRun, ARunThatEndsInsideTheTutorialIsNoFailure) {
    AppTesting::DataRoot root;
    const GameRun run = RunGame({"--headless", "--frames", "300", "--data-root", root.String()}, Fresh());
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Tutorial not finished: map=4 track=0 won=0"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race not finished"), 0) << "only a race asked for must finish";
}

TEST(TutorialRun, ARaceOnTheCommandLineComesBeforeTheFirstRunTutorial) {
    AppTesting::DataRoot root;
    const GameRun run = RunGame({"--headless", "--seconds", "60", "--data-root", root.String(), "--race",
                                 "map:0", "--print-storage", "Tutorials/FinishedTutorials"},
                                Fresh());
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race loaded: map 0\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "tutorial"), 0) << run.All();
}

} // namespace
