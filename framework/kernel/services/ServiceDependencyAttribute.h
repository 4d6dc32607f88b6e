#pragma once

#include "engine/core/Attribute.h"
#include "framework/kernel/services/ServiceTypeName.h"

#include <utility>
#include <vector>

namespace Vantrel {

// Base of the declarations that name the services a service depends on.
class ServiceDependencyAttribute : public ::Engine::Attribute {
public:
    const std::vector<ServiceTypeName>& Types() const { return _types; }

protected:
    ServiceDependencyAttribute() = default;
    explicit ServiceDependencyAttribute(std::vector<ServiceTypeName> types) : _types(std::move(types)) {}

private:
    std::vector<ServiceTypeName> _types;
};

// Services that must exist exactly once and are initialized before the declaring one. An empty
// declaration is an empty list (which still counts as declared).
//   ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()}))
class RequiredServicesAttribute final : public ServiceDependencyAttribute {
public:
    RequiredServicesAttribute() = default;
    explicit RequiredServicesAttribute(std::vector<ServiceTypeName> types) : ServiceDependencyAttribute(std::move(types)) {}
};

// Services that, when present, are initialized before the declaring one; absence is not an error.
class InitializeAfterServicesAttribute final : public ServiceDependencyAttribute {
public:
    InitializeAfterServicesAttribute() = default;
    explicit InitializeAfterServicesAttribute(std::vector<ServiceTypeName> types)
        : ServiceDependencyAttribute(std::move(types)) {}
};

// Older forms of the two declarations, read only when the service form is absent on the class.
class RequiredModulesAttribute final : public ServiceDependencyAttribute {
public:
    RequiredModulesAttribute() = default;
    explicit RequiredModulesAttribute(std::vector<ServiceTypeName> types) : ServiceDependencyAttribute(std::move(types)) {}
};

class InitializeAfterModulesAttribute final : public ServiceDependencyAttribute {
public:
    InitializeAfterModulesAttribute() = default;
    explicit InitializeAfterModulesAttribute(std::vector<ServiceTypeName> types)
        : ServiceDependencyAttribute(std::move(types)) {}
};

} // namespace Vantrel
