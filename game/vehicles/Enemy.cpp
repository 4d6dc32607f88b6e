#include "game/vehicles/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Game {

void Enemy::Damage(float damage) {
    if (!(damage > 0.0f) || !(_hp > 0.0f)) return;
    _hp = std::max(0.0f, _hp - damage);
    if (_hp <= 0.0f) OnDamaged.Invoke();
}

void Enemy::Damage(const Engine::Vector3& /*point*/, const Engine::Vector3& /*velocity*/, float damage,
                   bool /*manually*/, bool /*melee*/) {
    Damage(damage);
}

Engine::Rigidbody* Enemy::Rigid() const {
    for (const Engine::Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Engine::Rigidbody>()) return body;
    return nullptr;
}

Enemy* Enemy::Get(const Engine::GameObject* go) {
    for (const Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* enemy = t->gameObject()->GetComponent<Enemy>()) return enemy;
    return nullptr;
}

ENGINE_REFLECT_BASES(Enemy, "Game.Enemy", BASES(Engine::Component), FIELD(maxHp));

} // namespace Game
