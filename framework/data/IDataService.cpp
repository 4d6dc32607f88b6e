/*
 * Registers the data service interface for reflection under its full name, with ICoreService as
 * base and with attributes that carry a configuration path, a service type name and an
 * initialization flag.
 */
#include "framework/data/IDataService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Data {

ENGINE_REFLECT_INTERFACE(IDataService, "Vantrel.Data.IDataService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/dataServiceType",
                                                      "Vantrel.Data.DataService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Data
