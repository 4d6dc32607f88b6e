/*
 * Registers the state contract's name, base and attributes for reflection.
 */
#include "framework/kernel/services/IStateService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::States {

// The contract's own methods do not appear in the registration; callers reach them through the C++
// interface, so adding one there needs no change here.
ENGINE_REFLECT_INTERFACE(IStateService, "Vantrel.States.IStateService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/stateServiceType",
                                                      "Vantrel.States.StateService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::States
