// racer --race … --autopilot meets the opponents of the first track of the check map and of the first
// chapter's map: the AI cars and the helicopter wake and attack, the AI cars' shots hit the player car,
// the player's homing missiles hit them, the result line counts the enemies destroyed, and the race still
// ends in a win with exit status 0.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppTesting::Count;
using AppTesting::FieldOf;
using AppTesting::LineOf;

struct Race {
    const char* race; // the --race value
    const char* head; // how its result line starts
};

class OpponentsRun : public ::testing::TestWithParam<Race> {};

TEST_P(OpponentsRun, TheAutopilotMeetsTheEnemiesOfTheFirstLapDestroysSomeAndFinishes) {
    AppTesting::DataRoot root;
    const AppTesting::GameRun run = AppTesting::RunGame(
        {"--headless", "--race", GetParam().race, "--autopilot", "--seconds", "600", "--data-root", root.String()});
    const std::string all = run.All();
    EXPECT_EQ(run.exitCode, 0) << all;
    for (const char* name : {"Smasher", "Blocker", "Helicopter"})
        EXPECT_GE(Count(all, std::string("Enemy ") + name + " woke"), 1) << all;
    EXPECT_GE(Count(all, " from the player, "), 1) << "the player's weapons hit them\n" << all;
    EXPECT_GE(Count(all, "Enemy Helicopter fires Gun at PlayerCar"), 1) << all;
    EXPECT_GE(Count(all, "Enemy Smasher fires RearGun at PlayerCar") + Count(all, "Enemy Blocker fires RearGun at PlayerCar"), 1)
        << "the AI cars' guns\n" << all;
    // The AI cars run ahead of the player car and their rear guns fire at it at the height of its body.
    EXPECT_GE(Count(all, "Enemy Blocker's shot hits the player car: 2.0 damage, "), 3) << all;
    EXPECT_GE(Count(all, "'s shot hits the player car: "), 5) << all;

    const std::string result = LineOf(run.output, "Race result: ");
    EXPECT_EQ(result.rfind(GetParam().head, 0), 0u) << run.output;
    EXPECT_GT(FieldOf(result, "destroyed"), 0) << result;
    const std::string events = LineOf(run.output, "Race events:");
    EXPECT_EQ(FieldOf(events, "DestroyEnemy"), FieldOf(result, "destroyed")) << events;
    EXPECT_GE(FieldOf(events, "CollectBuff"), 1) << "the missile pick-up\n" << events;
}

INSTANTIATE_TEST_SUITE_P(Maps, OpponentsRun,
                         ::testing::Values(Race{"map:0", "Race result: map=0 track=0 won=1 "},
                                           Race{"chapter:0", "Race result: map=1 track=0 won=1 "}));

// The three chapters one after the other (each unlocks the next), as a new player races them: across
// them the player takes a buff from the picker that installs a weapon part, every kind of projectile is
// fired (bullets, lasers, missiles, rockets, and a mine lying on the road goes off under the car), every
// kind of AI car wakes, and the helicopter's rockets, laid on the road where the player car will be,
// hit it.
TEST(ChapterMixes, EveryChapterFinishesAndTogetherTheyShowEveryWeaponAndOpponentKind) {
    AppTesting::DataRoot root;
    std::string all;
    for (const char* chapter : {"chapter:0", "chapter:1", "chapter:2"}) {
        const AppTesting::GameRun run = AppTesting::RunGame(
            {"--headless", "--race", chapter, "--autopilot", "--seed", "5", "--seconds", "600", "--data-root", root.String()});
        EXPECT_EQ(run.exitCode, 0) << chapter << "\n" << run.All();
        EXPECT_NE(LineOf(run.output, "Race result: ").find(" won=1 "), std::string::npos) << chapter << "\n" << run.output;
        all += run.All();
    }
    EXPECT_GE(Count(all, "Race buff picked: "), 2) << all;
    EXPECT_GE(Count(all, "The car installs its "), 1) << "a weapon part from the picker\n" << all;
    for (const char* kind : {"Smasher", "Blocker", "Racer", "TrackMover", "Helicopter"})
        EXPECT_GE(Count(all, std::string("Enemy ") + kind + " woke"), 1) << kind << "\n" << all;
    for (const char* launcher : {"fires RearGun", "fires LaserGun", "fires MissileRack", "fires RocketPod"})
        EXPECT_GE(Count(all, launcher), 1) << launcher << "\n" << all;
    EXPECT_GE(Count(all, "A shot hits the player car: 15.0 damage"), 1) << "a mine\n" << all;
    EXPECT_GE(Count(all, "Enemy TrackMover's shot hits the player car: "), 1) << "a missile\n" << all;
    // The helicopter's gun does 2.0 a shot, its rockets 8.0.
    EXPECT_GE(Count(all, "Enemy Helicopter's shot hits the player car: 8.0 damage"), 2) << "a rocket\n" << all;
}

} // namespace
