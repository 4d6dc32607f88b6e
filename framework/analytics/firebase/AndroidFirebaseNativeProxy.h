#pragma once

#include "engine/device/JavaProxy.h"

#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// The listener the Java analytics class reports the app instance id to.
class AndroidFirebaseNativeProxy final : public Engine::JavaProxy {
public:
    static constexpr std::string_view JavaListenerInterfaceName = "com.orvik.sdk.firebase.core.EngineProxyListener";

    AndroidFirebaseNativeProxy();

    // Stores the id in the Firebase service, when there is one, where the call arrives.
    void AppInstanceIdReceived(const std::string& appInstanceId);
};

} // namespace Vantrel::Firebase
