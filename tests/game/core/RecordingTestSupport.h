#pragma once
// Test support for recorded runs: the race flow's world with a race clock, a player car with a
// kinematic body that a script drives along the content's test loop at a steady speed, and the race
// recorder beside it.

#include "RaceFlowTestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameRecorder.h"
#include "game/flow/PlaybackSystem.h"
#include "game/racing/RaceTimeManager.h"
#include "game/track/SplineTrack.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

namespace RecordingTesting {

// Puts the car on the track at the race clock's time times `speed`, wrapping round the loop.
class TrackDriver final : public Engine::Component {
public:
    Game::SplineTrack* track = nullptr;
    float speed = 20.0f; // metres per second of race time
    bool driving = true;

protected:
    void Update() override {
        const Game::GameState state = Game::GameManager::CurrentState();
        if (!driving || Game::PlaybackSystem::Playback() || !track || !(track->length > 0.0f) ||
            (state != Game::GameState::Gameplay && state != Game::GameState::RaceEnd))
            return;
        const float distance = Engine::Mathf::Repeat(speed * Game::RaceTimeManager::CurrentTime(), track->length);
        if (auto point = track->GetPointAtDistance(distance))
            transform()->SetPositionAndRotation(point->position + Engine::Vector3{0.0f, 0.5f, 0.0f}, point->rotation);
    }
};

class RecordedRace : public RaceFlowTesting::RaceFlow {
protected:
    static constexpr float kFrame = static_cast<float>(Engine::Testing::TestWorld::kFrame);

    void SetUp() override {
        RaceFlow::SetUp();
        Game::NitroManager::ResetState();
        Engine::SceneFile::RegisterLoaders();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("tracks/TestLoop");
        ASSERT_TRUE(prefab);
        Engine::GameObject* loop = Engine::Instantiate(*prefab);
        ASSERT_NE(loop, nullptr);
        track = loop->GetComponent<Game::SplineTrack>();
        ASSERT_NE(track, nullptr);
        ASSERT_GT(track->length, 0.0f);

        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        car = go->AddComponent<Game::PlayerCar>();
        car->rigid = body;
        driver = go->AddComponent<TrackDriver>();
        driver->track = track;
        Engine::GameObject::Create("Clock")->AddComponent<Game::RaceTimeManager>();
        recorder = Engine::GameObject::Create("Recorder")->AddComponent<Game::GameRecorder>();
        Engine::GameObject::Create("Nitro")->AddComponent<Game::NitroManager>();
        CreateGame();
    }

    void TearDown() override {
        RaceFlow::TearDown();
        Game::NitroManager::ResetState();
    }

    // Runs frames until the race clock has advanced by `seconds`.
    void DriveFor(float seconds) {
        const float until = Game::RaceTimeManager::CurrentTime() + seconds - 1e-4f;
        for (int i = 0; i < 100000 && Game::RaceTimeManager::CurrentTime() < until; ++i)
            world->Step();
    }

    static void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    Game::SplineTrack* track = nullptr;
    Game::PlayerCar* car = nullptr;
    TrackDriver* driver = nullptr;
    Game::GameRecorder* recorder = nullptr;
};

} // namespace RecordingTesting
