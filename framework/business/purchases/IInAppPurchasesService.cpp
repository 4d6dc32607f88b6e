/*
 * Registers the two purchase enumerations and the service interface with the engine's reflection
 * under their full names. The enumerators are listed by hand, so these lists have to follow the
 * header when a value is added or renamed there.
 */
#include "framework/business/purchases/IInAppPurchasesService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

namespace Vantrel::InAppPurchases {

ENGINE_REFLECT_ENUM(ProductType, "Vantrel.InAppPurchases.ProductType", VALUE(None), VALUE(Consumable), VALUE(NonConsumable),
                    VALUE(Subscription));
ENGINE_REFLECT_ENUM(PurchaseState, "Vantrel.InAppPurchases.PurchaseState", VALUE(Unspecified), VALUE(Succeeded),
                    VALUE(Failed), VALUE(Pending));
ENGINE_REFLECT_INTERFACE(IInAppPurchasesService, "Vantrel.InAppPurchases.IInAppPurchasesService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));

} // namespace Vantrel::InAppPurchases
