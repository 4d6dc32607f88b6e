/*
 * Registers the match client's configuration section and its two fields with the engine's
 * reflection.
 */
#include "game/online/MatchClientConfig.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_BASES(MatchClientConfig, "Game.MatchClientConfig", BASES(Vantrel::Config::ConfigNode),
                     FIELD(timeUrl), FIELD(timeoutSeconds));

} // namespace Game
