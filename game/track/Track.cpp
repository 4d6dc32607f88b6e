/*
 * Registers the fields of a configured track with the engine's reflection.
 */
#include "game/track/Track.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT(Track, "Game.Track", FIELD(id), FIELD(version), FIELD(segments));

} // namespace Game
