/*
 * Stands between the Java permissions bridge and the platform's permission requests. Create wires
 * the callbacks and the subscriber and then hands the proxy to the bridge, which calls back with
 * the name of each permission it wants. Each request moves to the main thread, and its outcome
 * returns through the callbacks to be raised as an event. Instances must come from Create, since a
 * request needs the callbacks it sets up and the weak pointer of a shared object.
 */
#include "framework/consent/native/permissions/AndroidPermissionsProxy.h"

#include "engine/device/JavaActivity.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaValue.h"
#include "framework/kernel/utility/ThreadUtility.h"

namespace Vantrel::Native::Permissions::Android {

AndroidPermissionsProxy::AndroidPermissionsProxy() : Engine::JavaProxy(std::string(JavaInterfaceName)) {
    On("RequestPermission", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        RequestPermission(args.empty() ? std::string() : args[0].As<std::string>());
        return {};
    });
}

std::shared_ptr<AndroidPermissionsProxy> AndroidPermissionsProxy::Create(const Engine::Event<NativePermission>::Handler* subscriber) {
    // The wiring cannot be done in the constructor: weak and shared pointers to the object work
    // only once a shared_ptr owns it.
    auto proxy = std::make_shared<AndroidPermissionsProxy>();
    // The platform may answer after the proxy is gone: the callbacks hold it weakly.
    std::weak_ptr<AndroidPermissionsProxy> weak = proxy;
    // The proxy owns these callbacks, so a strong pointer captured in them would form a cycle and
    // the proxy would never be freed.
    proxy->_callbacks = std::make_shared<Engine::PermissionCallbacks>();
    proxy->_callbacks->PermissionGranted = [weak](const std::string& name) {
        if (auto self = weak.lock()) self->OnPermissionGranted(name);
    };
    proxy->_callbacks->PermissionDenied = [weak](const std::string& name) {
        if (auto self = weak.lock()) self->OnPermissionDenied(name);
    };
    // A denial that must not be asked again is still a denial: the caller hears of it.
    proxy->_callbacks->PermissionDeniedAndDontAskAgain = [weak](const std::string& name) {
        if (auto self = weak.lock()) self->OnPermissionDenied(name);
    };
    if (subscriber) proxy->PermissionRequestCompleted.Add(*subscriber);
    // Comes last because the bridge may request permissions during this call, and the callbacks
    // must be set by then.
    proxy->HandOverToBridge();
    return proxy;
}

void AndroidPermissionsProxy::HandOverToBridge() {
    // The package name is read from the player's current activity, so an activity must exist when
    // the proxy is created.
    const Engine::JavaClass player{std::string(Engine::JavaActivity::PlayerClassName)};
    const Engine::JavaObject activity = player.GetStatic<Engine::JavaObject>(Engine::JavaActivity::CurrentActivityField);
    const std::string packageName = activity.Call("getPackageName").As<std::string>();
    const Engine::JavaObject requester = Engine::JavaClass(std::string(PermissionRequesterJavaClass)).New();
    requester.Call(RequestAllPermissionsJavaMethodName, Engine::JavaArgsOf(packageName, shared_from_this()));
}

void AndroidPermissionsProxy::RequestPermission(const std::string& permissionName) {
    // The queued work holds a weak pointer and its own copy of the name; if the proxy is gone when
    // it runs, nothing is requested.
    std::weak_ptr<AndroidPermissionsProxy> weak = weak_from_this();
    Utility::ThreadUtility::ExecuteOnMainThread([weak, permissionName] {
        if (auto self = weak.lock()) Engine::Permissions::RequestUserPermission(permissionName, self->_callbacks);
    });
}

void AndroidPermissionsProxy::OnPermissionGranted(const std::string& name) {
    // With no subscriber the outcome is dropped; it is not kept for one that subscribes later.
    if (!PermissionRequestCompleted.IsEmpty()) PermissionRequestCompleted(NativePermission(name, PermissionStatus::Granted));
}

void AndroidPermissionsProxy::OnPermissionDenied(const std::string& name) {
    if (!PermissionRequestCompleted.IsEmpty()) PermissionRequestCompleted(NativePermission(name, PermissionStatus::Denied));
}

} // namespace Vantrel::Native::Permissions::Android
