/*
 * Receives the app instance id from Java: the constructor binds the listener's method name to a
 * handler, which passes the id to the registered Firebase service.
 */
#include "framework/analytics/firebase/AndroidFirebaseNativeProxy.h"

#include "engine/device/JavaValue.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Firebase {

AndroidFirebaseNativeProxy::AndroidFirebaseNativeProxy() : Engine::JavaProxy(std::string(JavaListenerInterfaceName)) {
    On("AppInstanceIdReceived", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        // A call without arguments yields an empty text, which is stored as an id and not as none.
        AppInstanceIdReceived(args.empty() ? std::string() : args[0].As<std::string>());
        return {};
    });
}

void AndroidFirebaseNativeProxy::AppInstanceIdReceived(const std::string& appInstanceId) {
    if (IFirebaseService* service = CoreSeam::GetService<IFirebaseService>()) service->SetAppInstanceId(appInstanceId);
}

} // namespace Vantrel::Firebase
