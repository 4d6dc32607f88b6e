/*
 * Registers the date and time contract for reflection, with ICoreService as its base and its own
 * configuration path.
 */
#include "framework/kernel/services/IDateTimeProviderService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel {

// The initialization attribute gets false here, while the adverts, audio, state and store
// contracts pass true.
ENGINE_REFLECT_INTERFACE(IDateTimeProviderService, "Vantrel.IDateTimeProviderService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/dateTimeServiceType",
                                                      ""),
                              ServiceInitializationConfigurationAttribute(false)));

} // namespace Vantrel
