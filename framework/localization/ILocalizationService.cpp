/*
 * Registers the localization contract as a reflected interface and attaches its service
 * attributes.
 */
#include "framework/localization/ILocalizationService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Localization {

// The configuration path and the class name are plain strings, so the compiler does not notice
// when either stops matching after a rename.
ENGINE_REFLECT_INTERFACE(ILocalizationService, "Vantrel.Localization.ILocalizationService",
                         BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/localizationServiceType",
                                                      "Vantrel.Localization.LocalizationService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Localization
