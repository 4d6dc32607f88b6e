/*
 * Registers the store contract for reflection, tying it to a configuration path and the name of an
 * implementing type.
 */
#include "framework/kernel/services/IStoreService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Store {

// Both names are string literals, so renaming the contract or its namespace in C++ leaves them
// unchanged.
ENGINE_REFLECT_INTERFACE(IStoreService, "Vantrel.Store.IStoreService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/storeServiceType",
                                                      "Vantrel.Store.StoreService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Store
