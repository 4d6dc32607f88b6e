/*
 * Registers the engine-host interface with the reflection system under its full name and base
 * interface, and attaches the attributes that carry its service type key, an implementation type
 * name and its initialization setting.
 */
#include "framework/kernel/enginehost/IEngineHostService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(IEngineHostService, "Vantrel.Engine.IEngineHostService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/engineHostServiceType",
                                                      "Vantrel.Engine.EngineHostService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel
