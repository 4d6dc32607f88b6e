/*
 * Switches the life bar's object on and off with the race events and feeds it the player car's
 * health and shield. The countdown hides it and moves the dashboard behind the current body, the
 * game start fills and shows it, and the game over hides it again. Awake registers the dashboard
 * that Instance returns, and OnDestroy clears it.
 */
#include "game/vehicles/Dashboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/LifeBar.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {
Engine::Ref<Dashboard>& Current() {
    static Engine::Ref<Dashboard> instance;
    return instance;
}
} // namespace

Dashboard* Dashboard::Instance() {
    return Current().get();
}

void Dashboard::Awake() {
    Current() = this;
    SetShown(false);
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Dashboard::OnCountdownStart));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &Dashboard::OnGameStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Dashboard::OnGameOver));
}

void Dashboard::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Dashboard::OnCountdownStart));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &Dashboard::OnGameStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Dashboard::OnGameOver));
    // A newer dashboard may already have taken this one's place, and its registration must stay.
    if (Current().get() == this) Current().Reset();
}

bool Dashboard::Shown() const {
    return lifeBar && lifeBar->gameObject()->activeSelf();
}

void Dashboard::SetShown(bool shown) {
    if (lifeBar && lifeBar->gameObject()->activeSelf() != shown) lifeBar->gameObject()->SetActive(shown);
}

void Dashboard::OnCountdownStart() {
    SetShown(false);
    PlayerCar* car = PlayerCar::Instance();
    const Body* body = car ? car->CurrentBody() : nullptr;
    if (!body) return;
    // Behind the car: the car's nose is its -z.
    Engine::Vector3 position = transform()->localPosition();
    // Only z changes, by half the body's length: a body 4 long puts the dashboard at z = 2.
    position.z = body->size.z / 2.0f;
    transform()->SetLocalPosition(position);
}

void Dashboard::OnGameStart() {
    PlayerCar* car = PlayerCar::Instance();
    // For a car without health the bar stays hidden, as the countdown left it.
    if (!car || car->MaxHp() < 1 || !lifeBar) return;
    // The bar is filled before it is shown, so it does not appear with the values of an earlier
    // race.
    lifeBar->UpdateHp(car->CurrentHp(), car->MaxHp(), car->CurrentShield(), true);
    SetShown(!ReplayState::Playback());
}

void Dashboard::OnGameOver() {
    SetShown(false);
}

void Dashboard::LateUpdate() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car || car->MaxHp() <= 0 || !lifeBar) return;
    lifeBar->UpdateHp(car->CurrentHp(), car->MaxHp(), car->CurrentShield(), false);
}

ENGINE_REFLECT_BASES(Dashboard, "Game.Dashboard", BASES(Engine::Component), FIELD(lifeBar), FIELD(maxAngle));

} // namespace Game
