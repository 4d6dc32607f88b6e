// Whole races through the game manager and the real loader on the packaged maps, driven by the
// stand-in car.
#include "RaceFlowTestSupport.h"

#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceTimeManager.h"
#include "game/track/Layers.h"
#include "game/track/MapInfo.h"
#include "game/track/MapManager.h"
#include "game/track/StageCheckpoint.h"
#include "game/track/TrackInfo.h"
#include "game/track/TrackSegment.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

namespace {

using Game::GameManager;
using Game::GameState;

class StandInRace : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Game::Layers::Player());
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.2f, 4.0f});
        car = go->AddComponent<Game::PlayerCar>();
        car->rigid = body;
        car->autoDriveSpeed = 108.0f;
        Engine::GameObject::Create("Clock")->AddComponent<Game::RaceTimeManager>();
        CreateGame();
        Game::DefaultGameConfiguration::SetActive(Game::DefaultGameConfiguration::Load());
        Game::MapManager::Reset();
    }

    void Start(int mapId, int trackId) {
        const Game::Map* map = Game::MapManager::GetMap(mapId);
        ASSERT_NE(map, nullptr);
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, mapId, trackId,
                           map->tracks[static_cast<size_t>(trackId)].segments);
    }

    Game::PlayerCar* car = nullptr;
};

struct RaceCase {
    const char* name;
    int map;
    int track;
};

class StandInRaces : public StandInRace, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(StandInRaces, TheStandInCarDrivesToTheFinishAndWins) {
    Start(GetParam().map, GetParam().track);
    ASSERT_TRUE(StepUntil(GameState::Gameplay)) << GetParam().name;
    ASSERT_GE(car->Route().size(), 2u);
    ASSERT_TRUE(StepUntil(GameState::RaceEnd, 60 * 120)) << GetParam().name << ": driven "
                                                          << car->drivenDistance << " m";
    EXPECT_TRUE(car->FinishLineReached());
    EXPECT_TRUE(manager->isWin);
    EXPECT_GT(car->RaceTime(), 1.0f);
    EXPECT_TRUE(StepUntil(GameState::Menu, 60 * 10));
    EXPECT_EQ(GameManager::RaceCounter(), 1u);
    EXPECT_FALSE(Game::RaceManager::MapActive());
}

INSTANTIATE_TEST_SUITE_P(, StandInRaces,
                         ::testing::Values(RaceCase{"CheckSprint", 0, 0}, RaceCase{"CheckSprintShort", 0, 1},
                                           RaceCase{"Harbour", 1, 0}, RaceCase{"Canyon", 3, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StandInRace, StageCheckpointsStreamTheSegmentsAheadIntoView) {
    Start(1, 0);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_EQ(Game::StageCheckpoint::PassedCount(), 1) << "the start checkpoint";
    const auto& segments = Game::RaceManager::TrackSegments();
    ASSERT_EQ(segments.size(), 6u);
    // Drive until the third segment's checkpoint is passed.
    for (int i = 0; i < 60 * 30 && Game::StageCheckpoint::PassedCount() < 3; ++i)
        world->Step();
    ASSERT_EQ(Game::StageCheckpoint::PassedCount(), 3);
    world->Step(70); // the streaming waits a second
    EXPECT_EQ(segments[0]->transform()->position().y, -100000.0f);
    EXPECT_EQ(segments[2]->transform()->position().y, 0.0f);
    EXPECT_EQ(segments[3]->transform()->position().y, 0.0f);
    EXPECT_EQ(segments[4]->transform()->position().y, -100000.0f);
    EXPECT_GT(Game::RaceTimeManager::TimeLimit(), Game::RaceTimeManager::CurrentTime());
}

} // namespace
