#include "framework/kernel/initialization/TypeCoreServiceInitializer.h"

#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

#include <vector>

namespace Vantrel::Initialization {
namespace {

// The contracts a class implements, its own bases first, then theirs.
void CollectInterfaces(const ::Engine::TypeInfo& type, std::vector<const ::Engine::TypeInfo*>& found) {
    for (const ::Engine::BaseInfo& base : type.Bases()) {
        const ::Engine::TypeInfo* baseType = base.Type();
        if (baseType == nullptr) continue;
        if (baseType->IsInterface()) {
            bool known = false;
            for (const auto* one : found)
                known = known || one == baseType;
            if (!known) found.push_back(baseType);
        }
    }
    for (const ::Engine::BaseInfo& base : type.Bases()) {
        if (const ::Engine::TypeInfo* baseType = base.Type()) CollectInterfaces(*baseType, found);
    }
}

} // namespace

TypeCoreServiceInitializer::TypeCoreServiceInitializer(const ::Engine::TypeInfo* serviceType)
    : _serviceType(serviceType), _serviceIdentifyingType(serviceType) {
    if (_serviceType == nullptr) throw ArgumentNullException("serviceType");
    std::vector<const ::Engine::TypeInfo*> interfaces;
    CollectInterfaces(*_serviceType, interfaces);
    for (const ::Engine::TypeInfo* contract : interfaces) {
        if (contract->HasAttribute<ServiceIdentifyingTypeAttribute>()) {
            _serviceIdentifyingType = contract;
            break;
        }
    }
    ReadDependencyDeclarations();
}

} // namespace Vantrel::Initialization
