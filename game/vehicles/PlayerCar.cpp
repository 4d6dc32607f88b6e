#include "game/vehicles/PlayerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace Game {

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

Engine::Vector3 PlayerCar::Velocity() const {
    return rigid ? rigid->velocity() : Engine::Vector3::zero();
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
    const float before = hp;
    hp = std::min(hp + value, maxHp);
    OnHpChange.Invoke(hp - before);
}

void PlayerCar::UpdateResetPoint(const Engine::Transform* point) {
    if (!point) return;
    _resetPosition = point->position();
    _resetRotation = point->rotation() * Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up());
}

ENGINE_REFLECT_BASES(PlayerCar, "Game.PlayerCar", BASES(RaceCar), FIELD(jumping), FIELD(drivenDistance), FIELD(hp),
                     FIELD(maxHp), FIELD(rigid), FIELD(autoDriveSpeed));

} // namespace Game
