/*
 * Registers the adverts contract for reflection under its full name, with ICoreService as its base
 * and two attributes attached.
 */
#include "framework/kernel/services/IAdvertsService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Advertisements {

// The implementing class is named as text, so this file compiles without including or linking it.
ENGINE_REFLECT_INTERFACE(IAdvertsService, "Vantrel.Advertisements.IAdvertsService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/advertsServiceType",
                                                      "Vantrel.Advertisements.AdvertsService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Advertisements
