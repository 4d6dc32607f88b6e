// racer --race on the harbour map: the car driving the chapter track meets the track elements the
// race content places on its segments, knocking barrels over and taking buff pick-ups.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrackElementsRun, TheHarbourRaceKnocksBarrelsOverAndTakesBuffs) {
    AppTesting::DataRoot root;
    const AppTesting::GameRun run = AppTesting::RunGame(
        {"--headless", "--seconds", "120", "--data-root", root.String(), "--race", "map:1"});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    const size_t at = run.output.find("\nRace events:");
    ASSERT_NE(at, std::string::npos) << run.All();
    const std::string events = run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
    EXPECT_NE(events.find(" DestroyObstacle="), std::string::npos) << events;
    EXPECT_NE(events.find(" CollectBuff="), std::string::npos) << events;
}

} // namespace
