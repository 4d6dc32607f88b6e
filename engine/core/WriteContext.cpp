/*
 * Default answers that name no reference, so both kinds are written as null unless a derived
 * writer overrides them.
 */
#include "engine/core/WriteContext.h"

namespace Engine {

std::optional<std::int64_t> WriteContext::ObjectId(const void*, const TypeInfo&) {
    return std::nullopt;
}

std::optional<std::string> WriteContext::ResourcePath(const void*, const TypeInfo&) {
    return std::nullopt;
}

} // namespace Engine
