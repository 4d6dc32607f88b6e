/*
 * Returns the car's own transform and registers the lap count for reflection.
 */
#include "game/vehicles/RaceCar.h"

#include "engine/core/Reflect.h"

namespace Game {

Engine::Transform* RaceCar::Trans() {
    return transform();
}

ENGINE_REFLECT_BASES(RaceCar, "Game.RaceCar", BASES(Engine::Component), FIELD(laps));

} // namespace Game
