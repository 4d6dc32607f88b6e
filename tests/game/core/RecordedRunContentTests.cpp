// A recorded run on a packaged map: the race is recorded while the map's moving objects run, and its
// replay plays it back to the end.
#include "RaceFlowTestSupport.h"

#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameRecorder.h"
#include "game/flow/PlaybackSystem.h"
#include "game/racing/RaceTimeManager.h"
#include "game/race/story/StoryPopup.h"
#include "game/track/Layers.h"
#include "game/track/MapManager.h"
#include "game/track/Plane.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackMover.h"
#include "game/track/TrackMoverTrigger.h"
#include "game/track/Train.h"
#include "game/vehicles/PlayerCar.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Game::GameManager;
using Game::GameState;
using Game::PlaybackSystem;

// Adds a car, race clock, recorder and replay to the race flow; the movers come from the map's own
// scene and are looked up by name once the race runs.
class RecordedRunOnAMap : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        // Playback state is static and outlives a test's world, so it is cleared both before and
        // after a test.
        PlaybackSystem::ResetStaticState();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Game::Layers::Player());
        auto* body = go->AddComponent<Engine::Rigidbody>();
        // Physics forces do not move a kinematic body, so the position steps in the test are what
        // carries the car forward.
        body->SetIsKinematic(true);
        go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.2f, 4.0f});
        car = go->AddComponent<Game::PlayerCar>();
        car->rigid = body;
        Engine::GameObject::Create("Clock")->AddComponent<Game::RaceTimeManager>();
        Engine::GameObject* replayObject = Engine::GameObject::Create("Replay");
        recorder = replayObject->AddComponent<Game::GameRecorder>();
        replay = replayObject->AddComponent<PlaybackSystem>();
        CreateGame();
        Game::DefaultGameConfiguration::SetActive(Game::DefaultGameConfiguration::Load());
        Game::MapManager::Reset();
    }
    void TearDown() override {
        PlaybackSystem::ResetStaticState();
        Game::StoryPopup::ClearQueue();
        Engine::Time::SetTimeScale(1.0f);
        RaceFlow::TearDown();
    }
    // Null means either that the object is missing or that it lacks the component, so one
    // assertion on the pointer covers both.
    template <class T> static T* Find(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    Game::PlayerCar* car = nullptr;
    Game::GameRecorder* recorder = nullptr;
    PlaybackSystem* replay = nullptr;
};

TEST_F(RecordedRunOnAMap, TheSprintIsRecordedWhileItsObjectsMoveAndItsReplayRunsToTheEnd) {
    const Game::Map* map = Game::MapManager::GetMap(0);
    ASSERT_NE(map, nullptr);
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0, map->tracks[0].segments);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    auto* shuttle = Find<Game::TrackMover>("Shuttle");
    auto* back = Find<Game::TrackMover>("ShuttleBack");
    auto* train = Find<Game::Train>("FreightTrain");
    auto* plane = Find<Game::Plane>("Plane");
    auto* stop = Find<Game::TrackMoverTrigger>("ShuttleStop");
    ASSERT_TRUE(shuttle && back && train && plane && stop) << "the sprint's moving objects are in its scene";
    ASSERT_GT(shuttle->track->length, 100.0f) << "the shuttle route is measured at load";
    // Starting positions are copied at the start of gameplay, because the transforms themselves
    // change as the movers run.
    const Engine::Vector3 shuttleAt = shuttle->transform()->position();
    const Engine::Vector3 trainAt = train->transform()->position();
    // The car, a kinematic body here, is carried down the straight sprint at 30 m/s.
    for (int frame = 0; frame < 60 * 120 && GameManager::CurrentState() != GameState::Menu; ++frame) {
        // The car moves 0.5 m a frame, which at 60 frames a second is 30 m/s. In other states it
        // stands still while the world goes on stepping.
        if (GameManager::CurrentState() == GameState::Gameplay)
            car->transform()->SetPosition(car->transform()->position() + Engine::Vector3{0.0f, 0.0f, 0.5f});
        world->Step();
    }
    // The loop also ends after 7200 frames, two minutes at 60 a second, so this tells a finished
    // race from a timeout.
    ASSERT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_TRUE(manager->isWin);
    EXPECT_TRUE(stop->Triggered()) << "the car drove through the shuttle stop";
    EXPECT_TRUE(back->stopped);
    EXPECT_GT((shuttle->transform()->position() - shuttleAt).magnitude(), 5.0f);
    EXPECT_GT((train->transform()->position() - trainAt).magnitude(), 30.0f);
    // A copy, since the replay uses the same recorder; comparing with it later shows that playback
    // neither added nor changed an entry.
    const std::vector<Game::RecordEntry> driven = recorder->records;
    // Stops the test before front() and back() are read from an empty list.
    ASSERT_GT(driven.size(), 5u);
    // The recording runs on through the map's game-over delay after the finish.
    EXPECT_GE(driven.back().time, Game::RaceTimeManager::LastRaceTime());
    EXPECT_GT(driven.back().position.z, driven.front().position.z + 200.0f) << "down the sprint";

    manager->Playback();
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    // The race left this mover stopped, so a false here shows that its state was reset and not
    // carried over.
    EXPECT_FALSE(back->stopped) << "the movers start again with the replay";
    ASSERT_TRUE(StepUntil(GameState::Menu, 60 * 120));
    EXPECT_FALSE(PlaybackSystem::Playback());
    EXPECT_EQ(recorder->records, driven);
    // Still one after two runs: a replay does not count as a race.
    EXPECT_EQ(GameManager::RaceCounter(), 1u);
}

TEST_F(RecordedRunOnAMap, NearARoadSideMarkARandomCameraIsOneOfFourAndNeverTheSameTwice) {
    const Game::Map* map = Game::MapManager::GetMap(0);
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0, map->tracks[0].segments);
    ASSERT_TRUE(StepUntil(GameState::Menu, 60 * 120));
    // Two movements account for indexes 0 and 1 in the set expected at the end, beside -2 and -1.
    replay->movements.resize(2);
    manager->Playback();
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    world->Step(120);
    // A negative index would mean no mark within the threshold, and the draws below would not test
    // the roadside choice.
    ASSERT_GE(Game::RaceManager::GetMapInfo()->GetRoadSideMarkIndex(PlaybackSystem::RoadSideThreshold), 0);
    // The generator's state is global, so it is kept here and put back after the seeded draws.
    const Engine::Random::State random = Engine::Random::state();
    Engine::Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        // Read again for each draw, so only an immediate repeat fails; a camera may return after
        // another one.
        const int before = PlaybackSystem::CameraIndex();
        PlaybackSystem::ChangeCamera(true);
        ASSERT_NE(PlaybackSystem::CameraIndex(), before) << "draw " << i;
        seen.insert(PlaybackSystem::CameraIndex());
    }
    Engine::Random::SetState(random);
    // Comparing whole sets catches a camera that never came up as well as an index outside the
    // four.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

} // namespace
