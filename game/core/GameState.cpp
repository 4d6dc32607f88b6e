/*
 * Registers the names of the race flow's states with the engine's reflection.
 */
#include "game/core/GameState.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(GameState, "Game.GameState", VALUE(Menu), VALUE(Countdown), VALUE(Waiting), VALUE(Gameplay),
                    VALUE(Reviving), VALUE(RaceEnd));

} // namespace Game
