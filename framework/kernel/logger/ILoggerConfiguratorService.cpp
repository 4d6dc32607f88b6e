/*
 * Registers the logger configurator contract with the engine's reflection as an interface based on
 * ICoreService, with attributes that carry a service type key, a service class name and an
 * initialization flag set to true.
 */
#include "framework/kernel/logger/ILoggerConfiguratorService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::FilteredLoggerConfigurator {

ENGINE_REFLECT_INTERFACE(ILoggerConfiguratorService, "Vantrel.FilteredLoggerConfigurator.ILoggerConfiguratorService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/loggerConfiguratorServiceType", "Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::FilteredLoggerConfigurator
