// racer --race: a race on a packaged map runs to its finish and back to the menu; a map the
// configuration does not hold, or a track it lacks, is reported and nothing is loaded.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::FieldOf;
using AppTesting::LineOf;

// The seconds of a "... time=<s.mmm>" line, or -1 when the line does not end so.
double TimeOf(const std::string& line) {
    const size_t at = line.rfind(" time=");
    if (at == std::string::npos) return -1;
    const std::string value = line.substr(at + 6);
    const size_t dot = value.find('.');
    if (dot == std::string::npos || value.size() - dot != 4) return -1;
    return std::stod(value);
}
using AppTesting::GameRun;

GameRun Race(const AppTesting::DataRoot& root, const std::string& race, const char* seconds = "120") {
    return AppTesting::RunGame({"--headless", "--seconds", seconds, "--data-root", root.String(), "--race", race});
}

TEST(RaceRun, MapZeroRunsToTheFinishAndBackToTheMenu) {
    AppTesting::DataRoot root;
    const GameRun run = Race(root, "map:0");
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading: map 0\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loaded: map 0\n"), 1);
    const std::string result = LineOf(run.output, "Race result: ");
    EXPECT_EQ(result.rfind("Race result: map=0 track=0 won=1 position=1/1 time=", 0), 0u) << run.output;
    EXPECT_GT(TimeOf(result.substr(0, result.find(" distance="))), 3.0)
        << "300 m from a standing start takes several seconds: " << result;
    EXPECT_LT(run.output.find("Race loaded"), run.output.find("Race result"));
    EXPECT_NE(run.output.find("\nRace events:"), std::string::npos) << "the events line follows the result";
    EXPECT_LT(run.output.find("Race result"), run.output.find("Race events:"));
    // The race counter was saved before the run ended.
    const auto general =
        nlohmann::json::parse(AppTesting::ReadPreferences(root.Path())["Storage$$General"], nullptr, false);
    ASSERT_TRUE(general.is_object() && general.contains("RaceCounter")) << general.dump();
    EXPECT_EQ(general["RaceCounter"].dump(), "\"1\"") << "stored as text";
}

// The last race line: the result, or the not-finished line of a run cut short.
std::string RaceLine(const std::string& output) {
    const std::string result = LineOf(output, "Race result: ");
    return result.empty() ? LineOf(output, "Race not finished: ") : result;
}

// A race of map 0 with `key` held for 0.6 s from 4.8 s after the countdown start (a headless race runs 50
// frames a second), cut short soon after the key is let go: steering drifts the car, and held longer it reaches the
// road's walls, which turn it back.
GameRun SteeredRace(const AppTesting::DataRoot& root, const std::string& key) {
    const auto file = root.Path() / "drive.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 240, "events": [{"type": "KeyDown", "key": ")" << key << R"("}]},)"
            << R"( {"frame": 270, "events": [{"type": "KeyUp", "key": ")" << key << R"("}]}]})";
    }
    return AppTesting::RunGame({"--headless", "--race", "map:0", "--input", file.string(), "--seconds", "7",
                                "--data-root", root.String()});
}

TEST(RaceRun, TheResultLineTellsWhereTheCarEndedAndHowFast) {
    AppTesting::DataRoot root;
    const GameRun run = Race(root, "map:0");
    const std::string result = LineOf(run.output, "Race result: ");
    ASSERT_FALSE(result.empty()) << run.All();
    EXPECT_GT(FieldOf(result, "distance"), 250.0) << result;
    EXPECT_GT(FieldOf(result, "speed"), 0.0) << result;
    // The obstacles on the road and the enemies' rams knock the car aside, and unsteered it keeps the
    // heading they leave it; the faces of the road's walls stand 11.2 m from its line and the car is 1.9 m
    // wide.
    EXPECT_LT(std::fabs(FieldOf(result, "offset")), 11.2 - 0.95 + 0.05)
        << "no steering keeps the car on the road, between its walls: " << result;
}

TEST(RaceRun, SteeringByKeyboardMovesTheCarToThatSide) {
    AppTesting::DataRoot leftRoot;
    const GameRun left = SteeredRace(leftRoot, "LeftArrow");
    const std::string leftLine = RaceLine(left.output);
    ASSERT_FALSE(leftLine.empty()) << left.All();
    EXPECT_GT(FieldOf(leftLine, "distance"), 0.0) << leftLine;
    EXPECT_GT(FieldOf(leftLine, "speed"), 0.0) << leftLine;
    AppTesting::DataRoot rightRoot;
    const GameRun right = SteeredRace(rightRoot, "RightArrow");
    const std::string rightLine = RaceLine(right.output);
    ASSERT_FALSE(rightLine.empty()) << right.All();
    EXPECT_GT(FieldOf(rightLine, "distance"), 0.0) << rightLine;
    EXPECT_GT(FieldOf(rightLine, "speed"), 0.0) << rightLine;
    EXPECT_LT(FieldOf(leftLine, "offset"), 0.0) << leftLine;
    EXPECT_GT(FieldOf(rightLine, "offset"), 0.0) << rightLine;
}

TEST(RaceRun, AnUnknownMapIsReportedAndTheGameStaysInTheMenu) {
    AppTesting::DataRoot root;
    const GameRun run = Race(root, "map:99", "20");
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.errors, "Race not loaded: unknown map 99"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading"), 0);
    EXPECT_EQ(Count(run.output, "Race result"), 0);
    EXPECT_EQ(Count(run.output, "Race not finished"), 0);
    EXPECT_EQ(run.output.find("Race not loaded"), std::string::npos) << "the error goes to stderr";
}

TEST(RaceRun, ARaceCutShortPrintsItsFieldsAsNotFinished) {
    AppTesting::DataRoot root;
    const GameRun run = Race(root, "map:1", "4");
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loaded: map 1\n"), 1) << run.All();
    const std::string line = LineOf(run.output, "Race not finished: ");
    EXPECT_EQ(line.rfind("Race not finished: map=1 track=0 won=0 position=1/1 time=", 0), 0u) << run.output;
    EXPECT_GE(TimeOf(line.substr(0, line.find(" distance="))), 0.0) << line;
    EXPECT_EQ(Count(run.output, "Race result"), 0);
}

// A race whose scene is damaged cannot load: the run ends at once with its reason and exit 1, and
// never waits out its time for a race that does not come.
struct DamagedScene {
    const char* name;
    const char* scene;  // below content/scenes
    const char* race;
    const char* reason; // on standard error
};

class DamagedScenes : public ::testing::TestWithParam<DamagedScene> {};

TEST_P(DamagedScenes, EndTheRunAtOnceWithTheReason) {
    const DamagedScene& c = GetParam();
    AppTesting::DataRoot root;
    const std::filesystem::path content = root / "content";
    std::filesystem::copy(AppTesting::PackagedContent(), content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "scenes" / c.scene, std::ios::trunc) << "{\"objects\": [";
    const GameRun run = AppTesting::RunGame({"--headless", "--seconds", "120", "--content", content.string(),
                                             "--data-root", (root / "data").string(), "--race", c.race});
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.errors, c.reason), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race not finished"), 0) << "the run did not wait for the race\n" << run.All();
    const std::string ran = LineOf(run.output, "Ran ");
    if (!ran.empty()) {
        EXPECT_LT(std::stol(ran.substr(4)), 1000) << ran;
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedScenes,
                         ::testing::Values(DamagedScene{"FirstScene", "Game.json", "chapter:0",
                                                        "Cannot start the game: the first scene 'Game' has no game manager"},
                                           DamagedScene{"MapScene", "Harbour.json", "map:1",
                                                        "Race not loaded: map 1 has no race controller"}),
                         [](const ::testing::TestParamInfo<DamagedScene>& param) { return std::string(param.param.name); });

TEST(RaceRun, ATrackTheMapLacksIsReported) {
    AppTesting::DataRoot root;
    const GameRun run = Race(root, "map:0:7", "20");
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.errors, "Race not loaded: unknown track 7 of map 0"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading"), 0);
}

TEST(RaceRun, AMalformedRaceIsACommandLineError) {
    for (const char* race : {"0", "map:", "map:x", "map:1:", "map:-1", "track:1", "chapter:", "chapter:x", "chapter:-1"}) {
        const GameRun run = AppTesting::RunGame({"--headless", "--race", race});
        EXPECT_EQ(run.exitCode, 2) << race;
        EXPECT_NE(run.errors.find("--race needs map:ID or map:ID:TRACK"), std::string::npos) << race;
    }
}

} // namespace
