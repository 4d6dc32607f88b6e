#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Game {

class PlayerCar;

// Base of the race components that live beside the player car: turns the game manager's race-phase
// events into virtual hooks and gives each a per-frame gameplay step that runs while a race is started
// for it (from OnGameStart to OnGameOver). A subclass that overrides Awake or OnDestroy calls the base
// first; one that overrides OnGameStart or OnGameOver without the base sets `gameStarted` itself.
class GameplayDependent : public Engine::Component {
public:
    // The race clock's time.
    static float CurrentTime();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    virtual void OnCountdownStart() {}
    virtual void OnGameStart() { gameStarted = true; }
    virtual void OnGameplayUpdate() {}
    virtual void OnRaceEnd() {}
    virtual void OnPreGameOver() {}
    virtual void OnGameOver() { gameStarted = false; }
    virtual void OnPostGameOver() {}

    Engine::Transform* trans = nullptr;
    Engine::Transform* carTrans = nullptr;
    PlayerCar* car = nullptr;
    bool gameStarted = false;

private:
    void CountdownStartHook() { OnCountdownStart(); }
    void GameStartHook() { OnGameStart(); }
    void RaceEndHook() { OnRaceEnd(); }
    void PreGameOverHook() { OnPreGameOver(); }
    void GameOverHook() { OnGameOver(); }
    void PostGameOverHook() { OnPostGameOver(); }
    void Subscribe(bool add);
};

} // namespace Game
