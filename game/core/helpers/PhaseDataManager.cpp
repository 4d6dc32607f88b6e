/*
 * Registers the reflected name of a component that has no fields.
 */
#include "game/core/helpers/PhaseDataManager.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_BASES(PhaseDataManager, "Game.PhaseDataManager", BASES(Engine::Component));

} // namespace Game
