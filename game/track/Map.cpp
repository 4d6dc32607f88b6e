/*
 * Registers the fields of Map with the engine's reflection under the type name "Game.Map".
 */
#include "game/track/Map.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT(Map, "Game.Map", FIELD(id), FIELD(image), FIELD(theme), FIELD(modes), FIELD(tracks),
               FIELD(carType), FIELD(expLevel), FIELD(license), FIELD(scenePath), FIELD(enabled));

} // namespace Game
