#pragma once
// Carries one JSON read over field tables. Whoever reads documents that refer to other objects or
// to resources (the scene and prefab loader) derives from it and resolves those references.
#include <cstdint>
#include <string_view>

#include "engine/core/JsonContext.h"

namespace Engine {

class ReadContext : public JsonContext {
public:
    // The object written as {"ref": id}, seen as `wanted` (the resolver upcasts); null when unknown.
    virtual void* ResolveObject(std::int64_t id, const TypeInfo& wanted);
    // The resource written as {"resource": "textures/x"}, seen as `wanted`; null when unknown.
    virtual void* ResolveResource(std::string_view path, const TypeInfo& wanted);
};

} // namespace Engine
