/*
 * Turns the Java listener call into an AdvertisingIdInfo and passes it on through the shared link.
 * The constructor registers the handler by name and unpacks its positional arguments; the method
 * then derives the consent status and delivers the result on the calling thread.
 */
#include "framework/consent/advertisingid/AndroidAdvertisingIdNativeProxy.h"

#include "engine/device/JavaValue.h"
#include "framework/kernel/logger/Log.h"

#include <utility>

namespace Vantrel::AdvertisingId::Android {

AndroidAdvertisingIdNativeProxy::AndroidAdvertisingIdNativeProxy(std::shared_ptr<AdvertisingIdService::Link> service)
    : Engine::JavaProxy(std::string(NativeListenerInterfaceName)), _service(std::move(service)) {
    On("AdvertisingIdInfoReceived", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        // Arguments are read by position: limit flag, identifier, error. A missing one becomes
        // false or an empty string instead of being read past the end.
        AdvertisingIdInfoReceived(!args.empty() && args[0].As<bool>(), args.size() > 1 ? args[1].As<std::string>() : "",
                                  args.size() > 2 ? args[2].As<std::string>() : "");
        return {};
    });
}

void AndroidAdvertisingIdNativeProxy::AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                                                const std::string& errorMessage) {
    // The identifier never reaches a log line.
    Log::InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                    "AndroidAdvertisingIdNativeProxy", isLimitAdTrackingEnabled, IdPresence(id), errorMessage);
    if (!_service) return;
    AdvertisingIdInfo info;
    info.IsSupported = true;
    // An error without an identifier is no grant.
    const bool failedWithoutId = !errorMessage.empty() && id.empty();
    // With the limit off, an error and an empty identifier give Denied, while the same error with
    // an identifier gives Granted. With the limit on, the status is Denied whatever the rest says.
    info.ConsentStatus =
        isLimitAdTrackingEnabled || failedWithoutId ? Privacy::ConsentStatus::Denied : Privacy::ConsentStatus::Granted;
    info.Id = id;
    info.ErrorMessage = errorMessage;
    _service->Deliver(info);
}

} // namespace Vantrel::AdvertisingId::Android
