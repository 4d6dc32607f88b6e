/*
 * Registers the race outcomes' names with the engine's reflection.
 */
#include "game/core/GameResult.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(GameResult, "Game.GameResult", VALUE(Win), VALUE(Lose), VALUE(Cancel));

} // namespace Game
