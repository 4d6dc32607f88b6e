// racer --race ... --autopilot: the full autopilot drives the race to its end headless, fires the
// nitro, and leaves the stored autopilot mode off.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using AppTesting::LineOf;

TEST(AutopilotRun, DrivesTheCheckMapToTheResultAndFiresTheNitro) {
    AppTesting::DataRoot root;
    const AppTesting::GameRun run = AppTesting::RunGame(
        {"--headless", "--race", "map:0", "--autopilot", "--seconds", "600", "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const std::string result = LineOf(run.output, "Race result: ");
    EXPECT_EQ(result.rfind("Race result: map=0 track=0 won=1 position=1/1 time=", 0), 0u) << run.output;
    const std::string events = LineOf(run.output, "Race events:");
    const size_t nitro = events.find(" Nitro=");
    ASSERT_NE(nitro, std::string::npos) << events;
    EXPECT_GE(std::stoi(events.substr(nitro + 7)), 1) << events;
    const auto settings =
        nlohmann::json::parse(AppTesting::ReadPreferences(root.Path())["Storage$$Settings"], nullptr, false);
    ASSERT_TRUE(settings.is_object() && settings.contains("AutopilotMode")) << settings.dump();
    EXPECT_EQ(settings["AutopilotMode"].dump(), "\"0\"") << "back to off after the race";
}

// Races that once never ended: the check map's test loop, where nothing kept the car on the road, and
// the handling level's first track, whose nitro lesson held the race for a tap the autopilot never gave.
struct EndingRace {
    const char* name;
    const char* race;
    const char* resultStart;
};

class AutopilotRaceEnds : public ::testing::TestWithParam<EndingRace> {};

TEST_P(AutopilotRaceEnds, WithItsResult) {
    AppTesting::DataRoot root;
    const AppTesting::GameRun run = AppTesting::RunGame({"--headless", "--race", GetParam().race, "--autopilot",
                                                         "--seed", "1", "--seconds", "120", "--data-root",
                                                         root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const std::string result = LineOf(run.output, "Race result: ");
    EXPECT_EQ(result.rfind(GetParam().resultStart, 0), 0u) << run.output;
    EXPECT_EQ(run.output.find("Race not finished:"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Races, AutopilotRaceEnds,
                         ::testing::Values(EndingRace{"TestLoop", "map:0:2",
                                                      "Race result: map=0 track=2 won=1 position=1/1 time="},
                                           EndingRace{"HandlingLessons", "map:4:0",
                                                      "Race result: map=4 track=0 won=1 position=1/1 time="}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AutopilotRun, AutopilotNeedsARace) {
    const AppTesting::GameRun run = AppTesting::RunGame({"--headless", "--autopilot"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--autopilot needs --race"), std::string::npos) << run.All();
}

} // namespace
