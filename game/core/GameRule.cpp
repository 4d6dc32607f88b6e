/*
 * Registers the driving rules' names with the engine's reflection.
 */
#include "game/core/GameRule.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(GameRule, "Game.GameRule", VALUE(Standard), VALUE(Autopilot));

} // namespace Game
