#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <utility>

namespace Vantrel {

// A type named in a service declaration, either as a C++ type (resolved on first use, so it may
// register later during start-up) or by its full name. A name that resolves to nothing matches no
// service.
class ServiceTypeName {
public:
    explicit ServiceTypeName(std::string fullName) : _fullName(std::move(fullName)) {}
    explicit ServiceTypeName(const char* fullName) : _fullName(fullName) {}

    template <class T> static ServiceTypeName Of() {
        return ServiceTypeName(::Engine::LazyType(+[]() { return ::Engine::TypeRegistry::Instance().Get<T>(); }));
    }

    const ::Engine::TypeInfo* Resolve() const {
        if (const ::Engine::TypeInfo* type = _type.Get()) return type;
        return _fullName.empty() ? nullptr : ::Engine::TypeRegistry::Instance().Find(_fullName);
    }

    // The full name when given by name, else the registered type's full name (empty when unregistered).
    std::string FullName() const {
        if (!_fullName.empty()) return _fullName;
        const ::Engine::TypeInfo* type = _type.Get();
        return type ? type->FullName() : std::string();
    }

private:
    explicit ServiceTypeName(::Engine::LazyType type) : _type(std::move(type)) {}

    ::Engine::LazyType _type;
    std::string _fullName;
};

} // namespace Vantrel
