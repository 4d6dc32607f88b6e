/*
 * Registers the plugins service interface for reflection, with its base and two service
 * attributes.
 */
#include "framework/testplugins/IPluginsService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Plugins {

// The service type is named as text, which no compiler checks, so renaming or moving that class
// means editing it here.
ENGINE_REFLECT_INTERFACE(IPluginsService, "Vantrel.Plugins.IPluginsService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/pluginsServiceType",
                                                      "Vantrel.TestPlugins.TestPluginsService"),
                              ServiceInitializationConfigurationAttribute(false)));

} // namespace Vantrel::Plugins
