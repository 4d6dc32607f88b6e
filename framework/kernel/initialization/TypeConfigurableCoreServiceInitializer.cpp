#include "framework/kernel/initialization/TypeConfigurableCoreServiceInitializer.h"

#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

namespace Vantrel::Initialization {

TypeConfigurableCoreServiceInitializer::TypeConfigurableCoreServiceInitializer(
    const ::Engine::TypeInfo* serviceIdentifyingType, std::shared_ptr<Config::Config> config)
    : _serviceIdentifyingType(serviceIdentifyingType), _config(std::move(config)) {
    if (_serviceIdentifyingType == nullptr) throw ArgumentNullException("serviceIdentifyingType");
}

void TypeConfigurableCoreServiceInitializer::Initialize() {
    const auto* key = _serviceIdentifyingType->GetAttribute<ServiceTypeKeyAttribute>();
    if (key == nullptr) {
        Log::ErrorFormat("Cannot Initialize Service of type {0}. No 'ServiceTypeKeyAttribute' found on it.",
                         _serviceIdentifyingType->FullName());
        _serviceType = nullptr;
        return;
    }
    std::string configured;
    if (_config) {
        if (const auto leaf = _config->GetProperty(key->TypeKey)) configured = leaf->Value();
    }
    if (!configured.empty()) {
        _serviceType = Utility::ReflectionUtility::GetType(configured);
        if (_serviceType == nullptr) {
            Log::ErrorFormat(
                "The reflected type {0} was not found in Assembly. This might have happened because "
                "of namespace change. Please verify your 'Services Facade Config'",
                configured);
        } else if (const ::Engine::TypeInfo* service = Engine::TypeOf<ICoreService>();
                   !_serviceIdentifyingType->IsAssignableFrom(*_serviceType) || service == nullptr ||
                   !service->IsAssignableFrom(*_serviceType) || !_serviceType->CanCreateInstance()) {
            // The configuration names the type; only a creatable service of the contract is made.
            Log::ErrorFormat("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                             _serviceType->FullName(), _serviceIdentifyingType->FullName());
            _serviceType = nullptr;
        }
    } else if (!key->DefaultType.empty()) {
        _serviceType = Engine::TypeRegistry::Instance().Find(key->DefaultType);
    } else {
        _serviceType = nullptr;
    }
    if (_serviceType != nullptr) ReadDependencyDeclarations();
}

} // namespace Vantrel::Initialization
