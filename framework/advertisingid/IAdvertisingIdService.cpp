/*
 * Registers reflection data for the advertising id interface and marks it as a type by which a
 * service is identified.
 */
#include "framework/advertisingid/IAdvertisingIdService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

namespace Vantrel::AdvertisingId {

ENGINE_REFLECT_INTERFACE(IAdvertisingIdService, "Vantrel.AdvertisingId.IAdvertisingIdService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));

} // namespace Vantrel::AdvertisingId
