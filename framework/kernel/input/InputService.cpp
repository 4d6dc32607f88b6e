#include "framework/kernel/input/InputService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/input/InputConfig.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

namespace Vantrel::Input {

ENGINE_REFLECT_BASES(InputConfig, "Vantrel.Input.InputConfig", BASES(Config::ConfigNode),
                     FIELD(createEventSystem));
ENGINE_REFLECT_BASES(
    InputService, "Vantrel.Input.InputService", BASES(CoreService, IInputService),
    ATTR(RequiredServicesAttribute(),
         InitializeAfterServicesAttribute(
             {ServiceTypeName::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>()})));

::Engine::EventSystem* InputService::EventSystem() const {
    return _eventSystem.get();
}

void InputService::Initialize() {
    std::shared_ptr<Config::Config> document = CoreSeam::Config();
    std::shared_ptr<InputConfig> config =
        document ? document->GetDeserializedPropertyTree<InputConfig>(InputConfig::ConfigKey) : nullptr;
    if (config && !config->createEventSystem) return;
    ::Engine::GameObject* host = ::Engine::GameObject::Create("Event System");
    ::Engine::Object::DontDestroyOnLoad(host);
    _eventSystem = host->AddComponent<::Engine::EventSystem>();
    host->AddComponent<::Engine::StandaloneInputModule>();
}

void InputService::Deinitialize() {
    if (::Engine::EventSystem* eventSystem = _eventSystem.get()) {
        if (::Engine::GameObject* host = eventSystem->gameObject(); host != nullptr && !host->IsDestroyed())
            ::Engine::Object::Destroy(host);
    }
}

} // namespace Vantrel::Input
