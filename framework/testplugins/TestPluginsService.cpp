#include "framework/testplugins/TestPluginsService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

namespace Vantrel::TestPlugins {

ENGINE_REFLECT_BASES(
    TestPluginsService, "Vantrel.TestPlugins.TestPluginsService",
    BASES(CoreService, Plugins::IPluginsService),
    ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()}),
         InitializeAfterServicesAttribute(
             {ServiceTypeName::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>()})));

std::string TestPluginsService::Parameters::GetParameter(std::string_view key,
                                                         std::string_view defaultValue) {
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : std::string(defaultValue);
}

void TestPluginsService::Parameters::SetParameter(std::string_view key, std::string value) {
    _values.insert_or_assign(std::string(key), std::move(value));
    _newConfigDownloaded.Invoke();
}

void TestPluginsService::Initialize() {
    // Nothing to start: the parameters are the ones set on the service.
    _initialized.Invoke();
}

} // namespace Vantrel::TestPlugins
