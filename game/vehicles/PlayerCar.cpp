#include "game/vehicles/PlayerCar.h"

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_BASES(PlayerCar, "Game.PlayerCar", BASES(Engine::Component));

namespace {
Engine::Ref<PlayerCar> s_instance;
}

PlayerCar* PlayerCar::Instance() {
    return s_instance.get();
}

void PlayerCar::Awake() {
    s_instance = this;
}

void PlayerCar::OnDestroy() {
    if (s_instance.get() == this) s_instance.Reset();
}

} // namespace Game
