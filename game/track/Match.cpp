/*
 * Registers the fields of Match with the engine's reflection as "Game.Match".
 */
#include "game/track/Match.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT(Match, "Game.Match", FIELD(mode), FIELD(rule), FIELD(carType), FIELD(map), FIELD(track),
               FIELD(version), FIELD(potential));

} // namespace Game
