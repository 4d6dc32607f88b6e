/*
 * Default hooks that resolve nothing, so a plain ReadContext treats every reference as unknown.
 */
#include "engine/core/ReadContext.h"

namespace Engine {

void* ReadContext::ResolveObject(std::int64_t, const TypeInfo&) {
    return nullptr;
}

void* ReadContext::ResolveResource(std::string_view, const TypeInfo&) {
    return nullptr;
}

} // namespace Engine
