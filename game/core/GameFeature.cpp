/*
 * Registers the driving features' names with the engine's reflection.
 */
#include "game/core/GameFeature.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(GameFeature, "Game.GameFeature", VALUE(Turn), VALUE(OverDrift), VALUE(Nitro));

} // namespace Game
