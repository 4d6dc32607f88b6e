#include "game/vehicles/PlayerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/GameManager.h"
#include "game/core/RaceTimeManager.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(PlayerCar, "Game.PlayerCar", BASES(Engine::Component), FIELD(jumping), FIELD(drivenDistance),
                     FIELD(hp), FIELD(maxHp));

namespace {
Engine::Ref<PlayerCar>& Cached() {
    static Engine::Ref<PlayerCar> instance;
    return instance;
}
} // namespace

PlayerCar* PlayerCar::Instance() {
    Engine::Ref<PlayerCar>& cached = Cached();
    if (!cached) cached = Engine::FindObjectOfType<PlayerCar>(true);
    return cached.get();
}

void PlayerCar::OnDestroy() {
    if (Cached().get() == this) Cached().Reset();
}

float PlayerCar::RaceTime() const {
    return RaceTimeManager::LastRaceTime();
}

void PlayerCar::SetCurrentBody() {
    ++_bodiesSet;
}

void PlayerCar::ResetFromLastCheckpoint() {
    if (GameManager::CurrentState() != GameState::Gameplay) return;
    ++_resets;
}

void PlayerCar::AddHp(float value) {
    if (!(value > 0.0f)) return;
    hp = std::min(hp + value, maxHp);
}

} // namespace Game
