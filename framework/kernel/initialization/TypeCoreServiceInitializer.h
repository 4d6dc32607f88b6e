#pragma once

#include "framework/kernel/initialization/CoreServiceInitializer.h"

namespace Vantrel::Initialization {

// The initializer of a plain service class. The service is known by the first contract of the class
// marked as identifying, or else by the class itself.
class TypeCoreServiceInitializer final : public CoreServiceInitializer {
public:
    explicit TypeCoreServiceInitializer(const ::Engine::TypeInfo* serviceType);

    const ::Engine::TypeInfo* ServiceType() const override { return _serviceType; }
    const ::Engine::TypeInfo* ServiceIdentifyingType() const override { return _serviceIdentifyingType; }
    std::string KindName() const override { return "TypeCoreServiceInitializer"; }

private:
    const ::Engine::TypeInfo* _serviceType;
    const ::Engine::TypeInfo* _serviceIdentifyingType;
};

} // namespace Vantrel::Initialization
