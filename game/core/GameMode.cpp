/*
 * Registers the names of the race kinds with the engine's reflection, None included.
 */
#include "game/core/GameMode.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(GameMode, "Game.GameMode", VALUE(None), VALUE(Chapter), VALUE(License), VALUE(Tournament),
                    VALUE(League), VALUE(Qualifying), VALUE(Realtime));

} // namespace Game
