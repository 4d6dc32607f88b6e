#include "game/vehicles/Enemy.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace Game {

void Enemy::Damage(float damage) {
    if (!(damage > 0.0f) || !(_hp > 0.0f)) return;
    _hp = std::max(0.0f, _hp - damage);
    if (_hp <= 0.0f) OnDamaged.Invoke();
}

ENGINE_REFLECT_BASES(Enemy, "Game.Enemy", BASES(Engine::Component), FIELD(maxHp));

} // namespace Game
