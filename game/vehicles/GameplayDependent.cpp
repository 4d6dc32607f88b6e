/*
 * Connects a component to the race: Awake caches the player car and subscribes private forwarders
 * to the RaceFlow events, and each forwarder calls the virtual hook of its phase. OnDestroy
 * unsubscribes them, so a component that is gone is not called.
 */
#include "game/vehicles/GameplayDependent.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "game/core/RaceFlow.h"
#include "game/racing/RaceTimeManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

ENGINE_REFLECT_BASES(GameplayDependent, "Game.GameplayDependent", BASES(Engine::Component));

float GameplayDependent::CurrentTime() {
    return RaceTimeManager::CurrentTime();
}

void GameplayDependent::Awake() {
    trans = transform();
    // Looked up once; both pointers stay null if there is no player car at this moment.
    car = PlayerCar::Instance();
    carTrans = car ? car->transform() : nullptr;
    Subscribe(true);
}

void GameplayDependent::OnDestroy() {
    Subscribe(false);
}

void GameplayDependent::Update() {
    if (gameStarted) OnGameplayUpdate();
}

void GameplayDependent::Subscribe(bool add) {
    using Hook = Engine::Delegate<void()>;
    // One table serves both adding and removing, so the two cannot drift apart; a new phase needs
    // just one row here.
    const std::pair<Engine::Event<>*, Hook> hooks[] = {
        {&RaceFlow::OnCountdownStart, Hook(this, &GameplayDependent::CountdownStartHook)},
        {&RaceFlow::OnGameStart, Hook(this, &GameplayDependent::GameStartHook)},
        {&RaceFlow::OnRaceEnd, Hook(this, &GameplayDependent::RaceEndHook)},
        {&RaceFlow::OnPreGameOver, Hook(this, &GameplayDependent::PreGameOverHook)},
        {&RaceFlow::OnGameOver, Hook(this, &GameplayDependent::GameOverHook)},
        {&RaceFlow::OnPostGameOver, Hook(this, &GameplayDependent::PostGameOverHook)},
    };
    for (const auto& [event, hook] : hooks)
        add ? event->Add(hook) : event->Remove(hook);
}

} // namespace Game
