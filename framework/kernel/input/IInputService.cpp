#include "framework/kernel/input/IInputService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Input {

ENGINE_REFLECT_INTERFACE(IInputService, "Vantrel.Input.IInputService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/inputServiceType",
                                                      "Vantrel.Input.InputService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Input
