#include "game/vehicles/PlayerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Game {

PlayerCar* PlayerCar::Instance() {
    static Engine::Ref<PlayerCar> cached;
    if (!cached) cached = Engine::FindObjectOfType<PlayerCar>(true);
    return cached.get();
}

Engine::Vector3 PlayerCar::Velocity() const {
    return rigid ? rigid->velocity() : Engine::Vector3::zero();
}

void PlayerCar::AddHp(float amount) {
    if (!(amount > 0.0f)) return;
    const float before = hp;
    hp = std::min(hp + amount, maxHp);
    OnHpChange.Invoke(hp - before);
}

void PlayerCar::UpdateResetPoint(const Engine::Transform* point) {
    if (!point) return;
    _resetPosition = point->position();
    _resetRotation = point->rotation() * Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up());
}

ENGINE_REFLECT_BASES(PlayerCar, "Game.PlayerCar", BASES(RaceCar), FIELD(hp), FIELD(maxHp), FIELD(rigid));

} // namespace Game
