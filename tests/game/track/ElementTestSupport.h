#pragma once
// A race world for the track elements: the per-race counters and the stand-ins they fill are put back
// at the end of each test, and small builders make trigger volumes, ghosts and enemies that physics sees.
#include "RaceTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceEventManager.h"
#include "game/race/camera/CameraController.h"
#include "game/SoundTestSupport.h"
#include "game/vehicles/BuffSystem.h"
#include "game/vehicles/NitroManager.h"

namespace Game::Testing {

// The states of the player car that the elements read, put on the car by a test (the car works them
// out itself while it drives).
struct CarState {
    static void SetShield(PlayerCar* car, float shield) { car->_currentShield = shield; }
    static void SetStraightAccel(PlayerCar* car, float accel) { car->_perfParams.straight.accel = accel; }
    static void SetCrashing(PlayerCar* car, bool crashing) { car->_crashing = crashing; }
    static void SetSlipping(PlayerCar* car, bool slipping, int slipSign = 1) {
        car->_sliding = slipping;
        car->_slipSign = slipSign;
    }
    static void SetBrightness(PlayerCar* car, float brightness) { car->SetBrightness(brightness); }
    // Full health of `hp` points (a car outside a chapter race has none).
    static void SetHealth(PlayerCar* car, int hp) {
        car->_maxHp = hp;
        car->_currentHp = static_cast<float>(hp);
    }
};

class ElementTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        _config = BuffSystem::Config();
        _random = Engine::Random::state();
        MakeSoundManager();
        RaceEventManager::ResetStatus();
        NitroManager::SetCollectedAmount(0.0f);
        world->Step();
    }
    void TearDown() override {
        // The elements' countdown puts their per-race counters back to zero (a test that changes a
        // counter keeps an element of its kind alive until here).
        GameManager::OnCountdownStart.Invoke();
        BuffSystem::Config() = _config;
        BuffSystem::BuffStages.fill(-1);
        BuffSystem::CollectedBuffs.clear();
        NitroManager::SetCollectedAmount(0.0f);
        RaceEventManager::ResetStatus();
        if (CameraController* camera = CameraController::Instance()) camera->SetUnderwater(false);
        Engine::Random::SetState(_random);
        RaceTest::TearDown();
    }

    static void Countdown() { GameManager::OnCountdownStart.Invoke(); }
    static float Now() { return Engine::Time::time(); }

    // An object with a trigger sphere, its components added while it is inactive so that they wake
    // with their fields set.
    template <class T>
    static T* MakeTriggerElement(const char* name, const Engine::Vector3& position, float radius = 0.5f) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        return go->AddComponent<T>();
    }

    // A moving body on `layer` (kinematic, with a box), as a ghost, enemy or other car would be.
    static Engine::GameObject* MakeMover(const char* name, int layer, const Engine::Vector3& position) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.2f, 4.0f});
        return go;
    }
    static GhostCar* MakeSolidGhost(const Engine::Vector3& position, const Engine::Vector3& velocity) {
        GhostCar* ghost = MakeMover("Ghost", Layers::Ghost(), position)->AddComponent<GhostCar>();
        ghost->SetGhost(std::make_shared<RaceGhost>()); // racing, without samples
        ghost->velocity = velocity;
        return ghost;
    }
    // Moves an object through the physics scene to `to` over a few steps.
    void MoveTo(Engine::GameObject* go, const Engine::Vector3& to, int steps = 10) {
        const Engine::Vector3 from = go->transform()->position();
        for (int i = 1; i <= steps; ++i) {
            go->transform()->SetPosition(Engine::Vector3::Lerp(from, to, static_cast<float>(i) / steps));
            world->Step();
        }
    }

private:
    BuffSystemConfig _config;
    Engine::Random::State _random{};
};

} // namespace Game::Testing
