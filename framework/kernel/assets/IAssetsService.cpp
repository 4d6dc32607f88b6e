#include "framework/kernel/assets/IAssetsService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Assets {

ENGINE_REFLECT_INTERFACE(IAssetsService, "Vantrel.Assets.IAssetsService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/assetsServiceType",
                                                      "Vantrel.Assets.AssetsService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Assets
