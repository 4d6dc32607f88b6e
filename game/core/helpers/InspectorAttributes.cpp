/*
 * Defines the default constructor where Engine::Object is a complete type.
 */
#include "game/core/helpers/InspectorAttributes.h"

#include "engine/core/Object.h"

namespace Game {

ResourceSelectorAttribute::ResourceSelectorAttribute() : type(Engine::TypeOf<Engine::Object>()) {}

} // namespace Game
