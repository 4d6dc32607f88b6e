#pragma once

#include "framework/kernel/config/Config.h"
#include "framework/kernel/initialization/CoreServiceInitializer.h"

#include <memory>

namespace Vantrel::Initialization {

// The initializer of a keyed contract: the implementation is the type named in the configuration at
// the contract's type key, or the contract's default type when that value is empty.
class TypeConfigurableCoreServiceInitializer final : public CoreServiceInitializer {
public:
    // `serviceIdentifyingType` is required; the document may be null (only the default is then used).
    TypeConfigurableCoreServiceInitializer(const ::Engine::TypeInfo* serviceIdentifyingType,
                                           std::shared_ptr<Config::Config> config);

    const ::Engine::TypeInfo* ServiceType() const override { return _serviceType; }
    const ::Engine::TypeInfo* ServiceIdentifyingType() const override { return _serviceIdentifyingType; }
    void Initialize() override;
    std::string KindName() const override { return "TypeConfigurableCoreServiceInitializer"; }

private:
    const ::Engine::TypeInfo* _serviceIdentifyingType;
    const ::Engine::TypeInfo* _serviceType = nullptr;
    std::shared_ptr<Config::Config> _config;
};

} // namespace Vantrel::Initialization
