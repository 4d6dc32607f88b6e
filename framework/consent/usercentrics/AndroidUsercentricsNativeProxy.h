#pragma once

#include "engine/device/JavaProxy.h"
#include "framework/consent/usercentrics/UsercentricsNativeProxyWrapper.h"

#include <memory>
#include <string_view>

namespace Vantrel::Privacy::Usercentrics::Android {

// The listener the platform's Java bridge class answers; its answers reach the main thread first.
class AndroidUsercentricsNativeProxy final : public Engine::JavaProxy,
                                             public std::enable_shared_from_this<AndroidUsercentricsNativeProxy> {
public:
    static constexpr std::string_view JavaProxyClassName = "com.vantrel.privacy.usercentrics.CoreUsercentrics";
    static constexpr std::string_view JavaListenerInterfaceName =
        "com.vantrel.privacy.usercentrics.engineproxy.EngineProxyListener";

    static std::shared_ptr<AndroidUsercentricsNativeProxy> Create();
    AndroidUsercentricsNativeProxy();

    void ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback);
    void ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback);
    void ReinitializeConsent();

private:
    void OnResponseReceived(const std::string& json);
    void OnResponseFailed(const std::string& message);

    UsercentricsNativeProxyWrapper::Callback _showCallback;
};

class AndroidUsercentricsNativeProxyWrapper final : public UsercentricsNativeProxyWrapper {
public:
    AndroidUsercentricsNativeProxyWrapper() : _nativeProxy(AndroidUsercentricsNativeProxy::Create()) {}
    void ShowFirstLayerIfNeeded(Callback callback) override;
    void ShowSecondLayer(Callback callback) override;
    void ReinitializeConsent() override;

private:
    std::shared_ptr<AndroidUsercentricsNativeProxy> _nativeProxy;
};

} // namespace Vantrel::Privacy::Usercentrics::Android
