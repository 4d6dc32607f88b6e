#pragma once
// Field markers for the authoring tools' inspector; the game reads none of them.

#include "engine/core/Attribute.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class Object;
}

namespace Game {

// An enumeration field edited as a set of flags.
class EnumFlagsAttribute final : public Engine::Attribute {};
// A field that names a map and track.
class MapTrackBaseAttribute final : public Engine::Attribute {};
// A field shown but not editable.
class ReadOnlyAttribute final : public Engine::Attribute {};

// A field that names a packaged resource of `type` (any engine object when none is given).
class ResourceSelectorAttribute final : public Engine::Attribute {
public:
    ResourceSelectorAttribute();
    explicit ResourceSelectorAttribute(const Engine::TypeInfo* resourceType) : type(resourceType) {}

    const Engine::TypeInfo* type;
};

} // namespace Game
