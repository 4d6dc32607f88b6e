// The player car on a packaged track: it drives off the start by itself and its physics step keeps its
// histories in place, allocating nothing once warmed up; and a whole autopilot race on the first
// chapter's track, with ghosts, enemies and weapons, allocates nothing a frame once it has loaded; and
// the autopilot drives the three laps of the same map's closed circuit, counted by the circuit's own marks,
// allocating next to nothing there either.
#include "game/ChapterRace.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Transform.h"
#include "game/PlayerCarTestAccess.h"
#include "game/RaceFixture.h"
#include "game/flow/GameManager.h"
#include "game/online/RaceGhost.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/GhostCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Game::PlayerCar;
using Game::Testing::RaceFixture;

TEST(PlayerCarOnATrack, DrivesOffTheStartAlongTheRoadAndKeepsTheLastStepsInItsHistories) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    ASSERT_NE(car, nullptr);
    const Engine::Vector3 start = car->transform()->position();
    race.StepPhysics(100);
    EXPECT_TRUE(car->AllGrounded());
    EXPECT_GT(car->CurrentSpeed(), 40.0f);
    const Engine::Vector3 moved = car->transform()->position() - start;
    EXPECT_GT(moved.z, 15.0f) << "the start faces along the road";
    EXPECT_NEAR(moved.x, 0.0f, 0.5f);
    EXPECT_NEAR(car->DrivenDistance(), moved.magnitude(), 1.0f);
    EXPECT_EQ(car->Distances().Count(), 30u);
    EXPECT_EQ(car->AngularVelocities().Count(), 10u);
}

TEST(PlayerCarOnATrack, ThePhysicsStepAllocatesNothingOnceWarmedUp) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    race.StepPhysics(60);
    Engine::Testing::AllocationCounter counter;
    counter.Reset();
    std::size_t allocations = 0;
    for (int i = 0; i < 200; ++i) {
        race.StepPhysics(1);
        counter.Reset();
        Game::PlayerCarTestAccess::Step(*car);
        allocations += counter.Allocations();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(car->CurrentSpeed(), 80.0f) << "the car drove on meanwhile";
}

TEST(PlayerCarOnATrack, ADriftOnTheRoadHoldsOnAllWheelsAndEndsInASlideWhenLetGo) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    race.StepPhysics(100);
    ASSERT_GT(car->CurrentSpeed(), 40.0f);
    int onTwoWheels = 0;
    bool drifted = false;
    for (int i = 0; i < 30; ++i) {
        Game::PlayerCarTestAccess::SetSteering(*car, 0.6f);
        race.StepPhysics(1);
        if (car->CurrentBody()->GroundedCount() < 3) ++onTwoWheels;
        drifted = drifted || car->EffectiveDrifting();
    }
    EXPECT_TRUE(drifted);
    EXPECT_TRUE(car->Drifting());
    EXPECT_EQ(onTwoWheels, 0) << "the lean of the drift keeps the inner wheels down";
    bool slid = false;
    for (int i = 0; i < 150; ++i) {
        Game::PlayerCarTestAccess::SetSteering(*car, 0.0f);
        race.StepPhysics(1);
        slid = slid || car->Sliding();
    }
    EXPECT_TRUE(slid);
    EXPECT_FALSE(car->Sliding());
    EXPECT_LT(car->SlipAngle(), car->stopSlidingAngle) << "straight again";
}

// The recording race before it loads what the race uses. From the countdown on, the frames' own work
// (ghosts and their labels, skid marks, race events, the ranking, weapons, enemies) allocates nothing on
// any thread; what still allocates is growth to a new high-water mark (the physics world's contact
// algorithms and lists, a pickup's first fade), in a few frames of the race. RACER_TRACE_ALLOCATIONS=1
// writes each allocation's stack, on any thread, to stderr.
TEST(PlayerCarInTheChapterRace, ARaceWithGhostsEnemiesAndWeaponsAllocatesInFewFramesAfterLoad) {
    RaceFixture fixture;
    Game::Testing::ChapterRace race(fixture);
    const std::shared_ptr<Game::RaceGhost> recorded = race.Record();
    ASSERT_NE(recorded, nullptr) << "the recording race ends";
    ASSERT_TRUE(race.Start(recorded));
    EXPECT_EQ(Game::GhostCar::ActiveCars().size(), static_cast<size_t>(Game::Testing::ChapterRace::kGhosts));

    const bool trace = std::getenv("RACER_TRACE_ALLOCATIONS") != nullptr;
    Engine::Testing::AllocationCounter counter(Engine::Testing::AllocationCounter::Threads::All);
    std::size_t allocations = 0;
    int frames = 0;
    int allocating = 0;
    for (; race.Racing() && frames < Game::Testing::ChapterRace::kMaxFrames; ++frames) {
        counter.Reset();
        Engine::Testing::AllocationCounter::TraceAllThreads(trace);
        race.Step();
        Engine::Testing::AllocationCounter::TraceAllThreads(false);
        if (!race.Racing()) break; // the frame that ends the race shows the results and saves the run
        allocations += counter.Allocations();
        allocating += counter.Allocations() > 0 ? 1 : 0;
    }
    ASSERT_FALSE(race.Racing()) << "the race ends";
    EXPECT_TRUE(race.Won());
    EXPECT_GT(Game::Enemy::DestroyedByPlayer(), 0) << "the player's weapons hit the enemies";
    EXPECT_LT(allocating * 20, frames) << allocating << " of " << frames << " frames allocated";
    EXPECT_LT(allocations * 10, static_cast<std::size_t>(frames)) << allocations << " allocations after load";
}

// Three laps of the closed circuit after a recording race of it: the helicopter fires a second salvo
// while its first is still out, and the pool holds both, so firing instantiates nothing (six rockets
// made in the race come to some 0.37 allocations a frame); what still allocates is growth of the
// physics world's lists to a new high-water mark, in a few frames, and a tracking-missile buff when the
// race picks one.
TEST(PlayerCarOnTheCircuit, ThreeLapsWithTheHelicoptersSalvosAllocateLittleAfterLoad) {
    RaceFixture fixture;
    Game::Testing::ChapterRace race(fixture, Game::Testing::ChapterRace::kCircuit);
    const std::shared_ptr<Game::RaceGhost> recorded = race.Record();
    ASSERT_NE(recorded, nullptr) << "the recording race ends";
    ASSERT_TRUE(race.Start(recorded));
    const bool trace = std::getenv("RACER_TRACE_ALLOCATIONS") != nullptr;
    Engine::Testing::AllocationCounter counter(Engine::Testing::AllocationCounter::Threads::All);
    std::size_t allocations = 0;
    int frames = 0;
    for (; race.Racing() && frames < Game::Testing::ChapterRace::kMaxFrames; ++frames) {
        counter.Reset();
        Engine::Testing::AllocationCounter::TraceAllThreads(trace);
        race.Step();
        Engine::Testing::AllocationCounter::TraceAllThreads(false);
        if (!race.Racing()) break;
        allocations += counter.Allocations();
    }
    ASSERT_FALSE(race.Racing()) << "the race ends";
    EXPECT_EQ(race.Laps(), 3);
    EXPECT_LT(allocations * 5, static_cast<std::size_t>(frames)) << allocations << " allocations in " << frames
                                                                  << " frames after load";
}

// The circuit lies apart from track 0's chain and carries its own progress marks (indices 30 on, one lap
// of them after track 0's): the car counts its laps at the finish line and follows the circuit's marks
// the whole way round.
TEST(PlayerCarOnTheCircuit, TheAutopilotDrivesThreeLapsCountedByTheCircuitsOwnMarks) {
    RaceFixture fixture;
    Game::Testing::ChapterRace race(fixture, Game::Testing::ChapterRace::kCircuit);
    ASSERT_TRUE(race.Start());
    PlayerCar* car = fixture.Car();
    ASSERT_NE(car, nullptr);
    int lowest = 1000, highest = -1, laps = 1, frames = 0;
    for (; race.Racing() && frames < Game::Testing::ChapterRace::kMaxFrames; ++frames) {
        race.Step();
        const int mark = car->ProgressIndex();
        if (mark < 0) continue;
        lowest = std::min(lowest, mark);
        highest = std::max(highest, mark);
        laps = std::max(laps, car->Laps());
    }
    ASSERT_FALSE(race.Racing()) << "the race ends";
    EXPECT_TRUE(race.Won());
    EXPECT_EQ(laps, 3);
    EXPECT_GE(lowest, 30) << "no mark of track 0's chain is ever the nearest";
    EXPECT_EQ(highest, 62);
    // Three laps of about 650 m at racing speed.
    EXPECT_GT(frames * Game::Testing::ChapterRace::kFrame, 45.0);
}

} // namespace
