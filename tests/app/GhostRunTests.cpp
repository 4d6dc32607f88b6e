// racer --race twice on one data root: the first finished race stores the run driven, and the second
// race of the same map is raced against it, the ghost ranked beside the player.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using AppTesting::GameRun;
using AppTesting::LineOf;

GameRun Race(const AppTesting::DataRoot& root) {
    return AppTesting::RunGame({"--headless", "--seconds", "120", "--data-root", root.String(), "--race", "map:0"});
}

TEST(GhostRun, TheNextRaceOfAMapRacesTheRunStoredByTheLastOne) {
    AppTesting::DataRoot root;
    const GameRun first = Race(root);
    ASSERT_EQ(first.exitCode, 0) << first.All();
    EXPECT_NE(LineOf(first.output, "Race result: ").find(" position=1/1 "), std::string::npos) << first.output;
    const auto ghosts =
        nlohmann::json::parse(AppTesting::ReadPreferences(root.Path())["Storage$$Ghosts"], nullptr, false);
    ASSERT_TRUE(ghosts.is_object() && ghosts.contains("Ghost_0_0_0_0")) << ghosts.dump();

    const GameRun second = Race(root);
    ASSERT_EQ(second.exitCode, 0) << second.All();
    EXPECT_NE(LineOf(second.output, "Race result: ").find("/2 "), std::string::npos)
        << "the ghost is ranked with the player: " << second.output;
}

} // namespace
