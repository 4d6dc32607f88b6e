/*
 * Registers MinimapIcon with the engine's reflection, exposing its renderer field.
 */
#include "game/track/MinimapIcon.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_BASES(MinimapIcon, "Game.MinimapIcon", BASES(Engine::Component), FIELD(renderer));

} // namespace Game
