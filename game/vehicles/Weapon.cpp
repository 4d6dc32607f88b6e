#include "game/vehicles/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Game {

void Weapon::SetActive(bool active) {
    if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

ENGINE_REFLECT_BASES(Weapon, "Game.Weapon", BASES(Engine::Component));

} // namespace Game
