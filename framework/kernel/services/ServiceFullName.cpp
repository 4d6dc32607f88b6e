/*
 * Looks up the service's runtime class in the type registry by `typeid`, and falls back to the
 * implementation-defined name.
 */
#include "framework/kernel/services/ServiceFullName.h"

#include "engine/core/TypeRegistry.h"

#include <typeindex>
#include <typeinfo>

namespace Vantrel {

std::string ServiceFullName(const ICoreServiceBase& service) {
    if (const ::Engine::TypeInfo* type = ::Engine::TypeRegistry::Instance().Get(std::type_index(typeid(service))))
        return type->FullName();
    return typeid(service).name();
}

} // namespace Vantrel
