// Whole races through the game manager and the real loader on the packaged maps, driven by the
// player car with a steering helper that follows the road.
#include "RaceFlowTestSupport.h"

#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/RaceTimeManager.h"
#include "game/track/Layers.h"
#include "game/racing/MapInfo.h"
#include "game/track/MapManager.h"
#include "game/racing/StageCheckpoint.h"
#include "game/track/TrackInfo.h"
#include "game/racing/TrackSegment.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceRoute.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Game::GameManager;
using Game::GameState;

// Builds a drivable car from bare components, loads packaged maps and steers the car along the
// road frame by frame until the race reaches a given state. SetUp prepares car, clock and game;
// Start then begins a race, and Drive or DriveUntil replaces plain stepping once gameplay runs.
// The route is looked up on the first driven frame and kept for the rest of the test.
class StandInRace : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Game::Layers::Player());
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetMass(1000.0f);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({1.9f, 0.8f, 4.2f});
        // The box is 0.8 high around 0.95, so it spans 0.55 to 1.35 above the car's origin and
        // leaves clearance below the body.
        box->SetCenter({0.0f, 0.95f, 0.0f});
        go->AddComponent<Game::CarEngine>();
        car = go->AddComponent<Game::PlayerCar>();
        car->rigid = body;
        Engine::GameObject::Create("Clock")->AddComponent<Game::RaceTimeManager>();
        CreateGame();
        // Has to follow CreateGame, which makes its own one-map test configuration active. The
        // reset after it makes MapManager drop what it holds from that one, as UseTestMap does
        // too.
        Game::DefaultGameConfiguration::SetActive(Game::DefaultGameConfiguration::Load());
        Game::MapManager::Reset();
    }

    // trackId is used directly as an index into the map's tracks, so it must be one the map has.
    void Start(int mapId, int trackId) {
        const Game::Map* map = Game::MapManager::GetMap(mapId);
        ASSERT_NE(map, nullptr);
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, mapId, trackId,
                           map->tracks[static_cast<size_t>(trackId)].segments);
    }

    // One frame with the steering towards the road about a second ahead of the car.
    void Drive() {
        // An empty route is asked for again on the next frame; until one is found the car runs on
        // unsteered.
        if (route.Empty()) route = Game::RaceRoute::OfLoadedRace();
        if (!route.Empty()) {
            const Engine::Vector3 at = car->transform()->position();
            // About a second ahead, at least 15 m.
            const float lead = std::max(15.0f, car->CurrentSpeedMps());
            // At 30 m/s from 100 m along the route the target is at 130 m; at 10 m/s the minimum
            // applies and it is at 115 m.
            const Engine::Vector3 ahead = route.PointAt(route.Locate(at).distance + lead);
            // The car drives towards its negative forward axis, so the sign is turned before the
            // angle is measured.
            const Engine::Vector3 nose = -car->transform()->forward();
            const float error = Game::PlayerCar::SignedAngle(nose, Game::PlayerCar::Planar(ahead - at, Engine::Vector3::up()),
                                                             Engine::Vector3::up());
            // Steering grows with the error and reaches full lock at 20: an error of 5 gives 0.25,
            // and one of 40 is held at 1.
            car->InputImer(std::clamp(error / 20.0f, -1.0f, 1.0f));
        }
        world->Step();
    }
    // The steered counterpart of StepUntil: it runs no frame if the state is already reached, and
    // returns false when the frames run out.
    bool DriveUntil(GameState state, int frames) {
        for (int i = 0; i < frames && GameManager::CurrentState() != state; ++i)
            Drive();
        return GameManager::CurrentState() == state;
    }

    Game::PlayerCar* car = nullptr;
    Game::RaceRoute route;
};

struct RaceCase {
    const char* name;
    int map;
    int track;
};

// A class of its own, since GoogleTest doesn't allow TEST_P and TEST_F in one suite.
class StandInRaces : public StandInRace, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(StandInRaces, TheCarSteeredAlongTheRoadDrivesToTheFinishAndWins) {
    Start(GetParam().map, GetParam().track);
    ASSERT_TRUE(StepUntil(GameState::Gameplay)) << GetParam().name;
    ASSERT_TRUE(DriveUntil(GameState::RaceEnd, 60 * 120))
        << GetParam().name << ": driven " << car->DrivenDistance() << " m, at "
        << route.Locate(car->transform()->position()).distance << " m of " << route.Length();
    // Running out of time also leads to RaceEnd, so the finish line and the win are checked
    // separately.
    EXPECT_TRUE(car->FinishLineReached()) << GetParam().name << ": at " << route.Locate(car->transform()->position()).distance
                                          << " m of " << route.Length() << ", " << route.Locate(car->transform()->position()).offset
                                          << " m to the side, time " << Game::RaceTimeManager::CurrentTime();
    EXPECT_TRUE(manager->isWin);
    EXPECT_GT(car->RaceTime(), 1.0f);
    EXPECT_TRUE(StepUntil(GameState::Menu, 60 * 10));
    EXPECT_EQ(GameManager::RaceCounter(), 1u);
    EXPECT_FALSE(Game::RaceManager::MapActive());
}

// With the empty prefix the tests are listed by suite, test and case name alone. GoogleTest needs
// these names to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(, StandInRaces,
                         ::testing::Values(RaceCase{"CheckSprint", 0, 0}, RaceCase{"CheckSprintShort", 0, 1},
                                           RaceCase{"Harbour", 1, 0}, RaceCase{"Canyon", 3, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StandInRace, StageCheckpointsStreamTheSegmentsAheadIntoView) {
    Start(1, 0);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_EQ(Game::StageCheckpoint::PassedCount(), 1) << "the start checkpoint";
    const auto& segments = Game::RaceManager::TrackSegments();
    // Guards the fixed indices below.
    ASSERT_EQ(segments.size(), 6u);
    // Drive until the third segment's checkpoint is passed.
    for (int i = 0; i < 60 * 30 && Game::StageCheckpoint::PassedCount() < 3; ++i)
        Drive();
    // The loop also ends after 1800 frames, or 30 s, so the count is checked again.
    ASSERT_EQ(Game::StageCheckpoint::PassedCount(), 3);
    world->Step(70); // the streaming waits a second
    // Segments out of view are parked at a height of -100000. With the third checkpoint passed,
    // segments 2 and 3 are at road level, while 0 behind and 4 further ahead are parked.
    EXPECT_EQ(segments[0]->transform()->position().y, -100000.0f);
    EXPECT_EQ(segments[2]->transform()->position().y, 0.0f);
    EXPECT_EQ(segments[3]->transform()->position().y, 0.0f);
    EXPECT_EQ(segments[4]->transform()->position().y, -100000.0f);
    EXPECT_GT(Game::RaceTimeManager::TimeLimit(), Game::RaceTimeManager::CurrentTime());
}

} // namespace
