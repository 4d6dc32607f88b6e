// The performance arithmetic in single precision with halves rounded to even, the potential and the
// physics a car races with.
#include "GarageTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Game::CarPerf;
using Game::GameMode;
using Game::PerfSystem;
using GarageTesting::Garage;
using GarageTesting::RaceMode;

// One checked value with its label. A double holds each int and float used here exactly, so the
// rows can be compared with plain equality.
struct Row {
    std::string what;
    double actual;
    double expected;
};

// Halves go to the even neighbour: 1.5 and 2.5 both become 2, 12.5 becomes 12 and 17.5 becomes 18.
// Rounding halves up would fail several rows.
TEST_F(Garage, TheArithmeticRoundsHalvesToEvenInSinglePrecision) {
    // Blends two performances that differ only in hp. The factor is not limited to 0 to 1, so 100
    // to 200 at 1.5 gives 250.
    const auto hp = [](int a, int b, float t) { return CarPerf::LerpUnclamped({0, a}, {0, b}, t).hp; };
    // The order is speed, hp, melee, ranged. Speed stays a float, while the other three are
    // rounded to integers.
    const std::array<float, 4> four{0.5f, 99.5f, 100.5f, 2.5f};
    // A short array is accepted and the fields it does not reach stay 0.
    const std::array<float, 2> two{0.5f, 99.5f};
    const CarPerf fromFour = CarPerf::FromArray(four);
    const CarPerf fromTwo = CarPerf::FromArray(two);
    const std::vector<Row> rows{
        {"hp 100 to 200 at 0.5", static_cast<double>(hp(100, 200, 0.5f)), 150},
        {"hp 100 to 200 at 1.5", static_cast<double>(hp(100, 200, 1.5f)), 250},
        {"hp 1 to 2 at 0.5", static_cast<double>(hp(1, 2, 0.5f)), 2},
        {"hp 2 to 3 at 0.5", static_cast<double>(hp(2, 3, 0.5f)), 2},
        {"speed 0.2 to 0.6 at 1.5", CarPerf::LerpUnclamped({0.2f}, {0.6f}, 1.5f).speed, 0.2f + (0.6f - 0.2f) * 1.5f},
        {"hp 10 x 1.25", static_cast<double>((CarPerf{0, 10} * 1.25f).hp), 12},
        {"hp 14 x 1.25", static_cast<double>((CarPerf{0, 14} * 1.25f).hp), 18},
        {"speed 0.5 x 1.25", (CarPerf{0.5f} * 1.25f).speed, 0.625},
        {"four elements: speed", fromFour.speed, 0.5},
        {"four elements: hp 99.5", static_cast<double>(fromFour.hp), 100},
        {"four elements: melee 100.5", static_cast<double>(fromFour.melee), 100},
        {"four elements: ranged 2.5", static_cast<double>(fromFour.ranged), 2},
        {"two elements: hp", static_cast<double>(fromTwo.hp), 100},
        {"two elements: melee", static_cast<double>(fromTwo.melee), 0},
        {"two elements: ranged", static_cast<double>(fromTwo.ranged), 0},
        {"no elements: speed", CarPerf::FromArray({}).speed, 0},
        {"potential of (0.5, 100, 20, 30)", static_cast<double>(PerfSystem::GetPotential({0.5f, 100, 20, 30})), 200},
        {"potential of speed 0.125", static_cast<double>(PerfSystem::GetPotential({0.125f})), 12},
        {"potential of speed 0.375", static_cast<double>(PerfSystem::GetPotential({0.375f})), 38},
        {"display speed 0.125", PerfSystem::GetDisplayPerf({0.125f, 7}).speed, 12},
        {"display hp", static_cast<double>(PerfSystem::GetDisplayPerf({0.125f, 7}).hp), 7},
    };
    // EXPECT lets the loop run on after a mismatch, so one run reports all wrong rows by label.
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.what;
    EXPECT_EQ(CarPerf::FromArray(CarPerf{0.25f, 1, 2, 3}.ToArray()), (CarPerf{0.25f, 1, 2, 3}));
}

// The speed value is used as an unclamped blend factor. At 1.5 the straight top speed is 150 + 80
// x 1.5 = 270, beyond the maximum physics' 230, and the drift top speed is 120 + 70 x 1.5 = 225,
// beyond 190.
TEST_F(Garage, ASpeedOutsideZeroToOneExtrapolatesThePhysicsAndTheNitroComesFromTheSlowest) {
    const Game::PerfParams fast = PerfSystem::GetPerfParams(CarPerf{1.5f, 80, 5, 6});
    EXPECT_GT(fast.straight.topSpeed, 230.0f);
    EXPECT_FLOAT_EQ(fast.straight.topSpeed, 150.0f + 80.0f * 1.5f);
    EXPECT_FLOAT_EQ(fast.straight.accel, 0.8f + (1.4f - 0.8f) * 1.5f);
    EXPECT_GT(fast.drift.topSpeed, 190.0f);
    EXPECT_EQ(fast.launchSpeed, 30.0f) << "never the fastest physics' 99";
    EXPECT_EQ(fast.nitroDuration, 3.0f);
    EXPECT_EQ(fast.hp, 80);
    EXPECT_EQ(fast.melee, 5);
    EXPECT_EQ(fast.ranged, 6);

    // Below zero the blend runs under the minimum: 150 - 80 x 0.5 = 110 for the straight top speed
    // and 0.5 - 0.4 x 0.5 = 0.3 for the drift acceleration.
    const Game::PerfParams slow = PerfSystem::GetPerfParams(CarPerf{-0.5f});
    EXPECT_LT(slow.straight.topSpeed, 150.0f);
    EXPECT_LT(slow.drift.accel, 0.5f);
}

TEST_F(Garage, ACarRacesWithItsHealthOnlyInChapterRaces) {
    // No part is given in this test, so the expected numbers are the basic performance of car 1.
    Game::CarSystem::Init();
    const auto car = Game::CarSystem::GetCarModel(1);
    ASSERT_TRUE(car);
    for (GameMode mode : {GameMode::None, GameMode::Chapter, GameMode::License, GameMode::Tournament,
                          GameMode::League, GameMode::Qualifying, GameMode::Realtime}) {
        // The mode is read when the parameters are computed, so one car object serves the whole
        // loop.
        RaceMode::Set(mode);
        const Game::PerfParams params = PerfSystem::GetPerfParams(*car);
        // Only hp depends on the mode. Melee, ranged and the physics stay the same, with a top
        // speed of 150 + 80 x 0.4 = 182.
        EXPECT_EQ(params.hp, mode == GameMode::Chapter ? 120 : 0) << static_cast<int>(mode);
        EXPECT_EQ(params.melee, 20) << static_cast<int>(mode);
        EXPECT_EQ(params.ranged, 100) << static_cast<int>(mode);
        EXPECT_FLOAT_EQ(params.straight.topSpeed, 150.0f + 80.0f * 0.4f);
    }
}

} // namespace
