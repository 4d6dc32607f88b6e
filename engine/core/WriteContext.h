#pragma once
// Carries one JSON write over field tables. Whoever writes documents that refer to other objects or
// to resources (the scene and prefab writer) derives from it and names those references.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/JsonContext.h"

namespace Engine {

class WriteContext : public JsonContext {
public:
    // The id written as {"ref": id} for an object of type `type`; none writes null.
    virtual std::optional<std::int64_t> ObjectId(const void* object, const TypeInfo& type);
    // The path written as {"resource": path} for a resource of type `type`; none writes null.
    virtual std::optional<std::string> ResourcePath(const void* resource, const TypeInfo& type);
};

} // namespace Engine
