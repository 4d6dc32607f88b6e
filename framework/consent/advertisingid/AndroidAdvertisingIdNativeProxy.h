#pragma once

#include "engine/device/JavaProxy.h"
#include "framework/consent/advertisingid/AdvertisingIdService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::AdvertisingId::Android {

// The listener the Java bridge class answers once, on a platform thread; the answer is handled there.
class AndroidAdvertisingIdNativeProxy final : public Engine::JavaProxy {
public:
    static constexpr std::string_view NativeListenerInterfaceName = "com.vantrel.gaid.engineproxy.EngineProxyListener";

    // `service`: how the answer reaches the service that asked.
    explicit AndroidAdvertisingIdNativeProxy(std::shared_ptr<AdvertisingIdService::Link> service);

    void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id, const std::string& errorMessage);

private:
    std::shared_ptr<AdvertisingIdService::Link> _service;
};

} // namespace Vantrel::AdvertisingId::Android
