/*
 * Starts a platform request by calling a static Java method with a new listener, which later
 * delivers the answer through the service's link.
 */
#include "framework/consent/advertisingid/AndroidAdvertisingIdService.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaClass.h"
#include "framework/consent/advertisingid/AndroidAdvertisingIdNativeProxy.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

#include <memory>

namespace Vantrel::AdvertisingId::Android {

ENGINE_REFLECT_BASES(AndroidAdvertisingIdService, "Vantrel.AdvertisingId.Android.AndroidAdvertisingIdService",
                     BASES(AdvertisingIdService), ATTR(RequiredServicesAttribute()));

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo() {
    Log::InfoFormat("{0}::FetchAdvertisingIdInfo", ClassName());
    const Engine::JavaClass nativeClass{std::string(NativeClassName)};
    // The listener gets the link, not the service itself, so it may outlive the service. An
    // exception from the call is not caught here; GetAdvertisingIdInfoAsync turns it into an
    // unavailable answer.
    nativeClass.CallStatic("fetchAdvertisingIdInfo",
                           Engine::JavaArgsOf(std::make_shared<AndroidAdvertisingIdNativeProxy>(ServiceLink())));
}

} // namespace Vantrel::AdvertisingId::Android
