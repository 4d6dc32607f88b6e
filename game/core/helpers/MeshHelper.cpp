/*
 * Registers the component and its single field with the reflection system.
 */
#include "game/core/helpers/MeshHelper.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_BASES(MeshHelper, "Game.MeshHelper", BASES(Engine::Component), FIELD(originPoint));

} // namespace Game
