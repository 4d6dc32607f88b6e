// racer --race with the Space key: the nitro pressed in the countdown's last second makes an early
// start that launches the car at the start; pressed earlier it does nothing. The events line shows it.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;

// The events line of a run.
std::string EventsOf(const std::string& output) {
    const size_t at = output.find("Race events:");
    if (at == std::string::npos) return {};
    return output.substr(at, output.find('\n', at) - at) + " ";
}

// A race of map 0 with Space pressed on frame `frame` after the countdown start (a headless race runs 50
// frames a second; the start comes 3.5 s after the countdown's first step).
GameRun NitroRace(const AppTesting::DataRoot& root, int frame) {
    const auto file = root.Path() / "nitro.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": )" << frame << R"(, "events": [{"type": "KeyDown", "key": "Space"}]},)"
            << R"( {"frame": )" << frame + 2 << R"(, "events": [{"type": "KeyUp", "key": "Space"}]}]})";
    }
    return AppTesting::RunGame({"--headless", "--race", "map:0", "--input", file.string(), "--seconds", "120",
                                "--data-root", root.String()});
}

TEST(NitroRun, SpaceInTheCountdownsLastSecondLaunchesTheCarAtTheStart) {
    AppTesting::DataRoot root;
    const GameRun run = NitroRace(root, 150);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const std::string events = EventsOf(run.output);
    EXPECT_NE(events.find(" EarlyStart=1 "), std::string::npos) << events;
    EXPECT_NE(events.find(" Nitro=1 "), std::string::npos) << "the launch burns the start gauge: " << events;
    EXPECT_EQ(events.find("PerfectStart"), std::string::npos) << events;
    EXPECT_EQ(Count(run.output, "Race result: map=0 track=0 won=1"), 1) << run.output;
}

TEST(NitroRun, SpaceEarlierInTheCountdownDoesNothing) {
    AppTesting::DataRoot root;
    const GameRun run = NitroRace(root, 50);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const std::string events = EventsOf(run.output);
    EXPECT_EQ(events.find("EarlyStart"), std::string::npos) << events;
    EXPECT_EQ(events.find(" Nitro="), std::string::npos) << events;
}

} // namespace
