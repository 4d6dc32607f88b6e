// A race runs the same whether its frames are drawn or not: the first chapter's autopilot race, once
// with nothing to draw on (as headless) and once drawn into an offscreen surface of the default screen's
// shape, ends after the same frames with the cars in the same places. What only drawing needs (the skid
// marks' mesh) is built for the drawn frames alone.
#include "game/ChapterRace.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTestSupport.h"
#include "game/RaceFixture.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/Skidmarks.h"

#include <gtest/gtest.h>

namespace {

using Game::Testing::ChapterRace;
using Game::Testing::RaceFixture;

struct Outcome {
    int frames = -1;
    bool won = false;
    int laps = 0;
    int destroyed = 0;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 velocity;
    int skidSections = 0;
    size_t skidTriangles = 0;
};

Outcome RaceOnce(int track = ChapterRace::kSprint) {
    Outcome outcome;
    RaceFixture fixture;
    ChapterRace race(fixture, track);
    if (!race.Start()) return outcome;
    outcome.frames = race.RunToEnd();
    outcome.won = race.Won();
    outcome.laps = race.Laps();
    outcome.destroyed = Game::Enemy::DestroyedByPlayer();
    if (Game::PlayerCar* car = fixture.Car()) {
        outcome.position = car->transform()->position();
        outcome.rotation = car->transform()->rotation();
        outcome.velocity = car->Velocity();
    }
    if (Game::Skidmarks* marks = Game::Skidmarks::Instance()) {
        outcome.skidSections = marks->NumMarks();
        outcome.skidTriangles = marks->GetMesh()->GetTriangles(0).size();
    }
    return outcome;
}

void ExpectSameRace(const Outcome& a, const Outcome& b) {
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.laps, b.laps);
    EXPECT_EQ(a.destroyed, b.destroyed);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(a.position[axis], b.position[axis]) << "axis " << axis;
        EXPECT_EQ(a.velocity[axis], b.velocity[axis]) << "axis " << axis;
    }
    EXPECT_EQ(a.rotation.x, b.rotation.x);
    EXPECT_EQ(a.rotation.y, b.rotation.y);
    EXPECT_EQ(a.rotation.z, b.rotation.z);
    EXPECT_EQ(a.rotation.w, b.rotation.w);
    EXPECT_EQ(a.skidSections, b.skidSections);
}

// What the cameras see wakes the enemies and coins: that is decided every frame whether or not the
// frame is drawn, so the race (the AI cars' marks too) runs the same either way.
TEST(ARaceDrawnOrNot, EndsAfterTheSameFramesWithTheCarInTheSamePlace) {
    Engine::Testing::CloseSharedSurface();
    const Outcome undrawn = RaceOnce();
    // The default screen's shape, so that the cameras see what they see headless.
    if (!Engine::Testing::SharedSurface(128, 72)) GTEST_SKIP() << "no headless rendering here";
    const Outcome drawn = RaceOnce();
    Engine::Testing::CloseSharedSurface();

    ASSERT_GT(undrawn.frames, 0) << "the race ends";
    ExpectSameRace(drawn, undrawn);
    ASSERT_GT(undrawn.skidSections, 1) << "the car leaves marks";
    EXPECT_GT(drawn.skidTriangles, 0u) << "the drawn race shows its marks";
    EXPECT_EQ(undrawn.skidTriangles, 0u) << "the marks' mesh waits for a frame that is drawn";
}

// Nothing a race leaves behind (process-wide state, random streams, pools) changes the next one: the
// same race twice in one process ends the same, the sprint and the circuit of three laps.
class ARaceRunTwice : public ::testing::TestWithParam<int> {};

TEST_P(ARaceRunTwice, EndsTheSameBothTimes) {
    Engine::Testing::CloseSharedSurface();
    const Outcome first = RaceOnce(GetParam());
    const Outcome second = RaceOnce(GetParam());
    ASSERT_GT(first.frames, 0) << "the race ends";
    ExpectSameRace(first, second);
}

INSTANTIATE_TEST_SUITE_P(Tracks, ARaceRunTwice, ::testing::Values(ChapterRace::kSprint, ChapterRace::kCircuit),
                         [](const auto& param) { return param.param == ChapterRace::kSprint ? "Sprint" : "Circuit"; });

} // namespace
