#include "framework/kernel/activity/IActivityService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(IActivityService, "Vantrel.IActivityService", BASES(IAsyncCoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/activityModuleType",
                                                      "Vantrel.ActivityService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel
