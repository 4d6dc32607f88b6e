/*
 * Connects the permissions proxy to an event that exists from construction on, so subscribers need
 * not wait for the service to start. Starting creates the proxy with a forwarding handler already
 * attached; each outcome then travels from the proxy's event through that handler to the service's
 * event. Permission queries go straight to the platform and do not need the proxy.
 */
#include "framework/consent/native/permissions/AndroidNativePermissionsService.h"

#include "engine/core/Reflect.h"
#include "engine/device/Permissions.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

namespace Vantrel::Native::Permissions {

ENGINE_REFLECT_INTERFACE(INativePermissionsService, "Vantrel.Native.Permissions.INativePermissionsService",
                         BASES(ICoreService), ATTR(ServiceIdentifyingTypeAttribute()));

namespace Android {

ENGINE_REFLECT_BASES(AndroidNativePermissionsService, "Vantrel.Native.Permissions.Android.AndroidNativePermissionsService",
                     BASES(INativePermissionsService));

AndroidNativePermissionsService::AndroidNativePermissionsService()
    : _permissionRequestCompleted(std::make_shared<Engine::Event<NativePermission>>()) {
    // The handler captures the shared event and not the service, so a call still running while the
    // service is destroyed has a live event to raise.
    std::shared_ptr<Engine::Event<NativePermission>> target = _permissionRequestCompleted;
    _forward = Engine::Event<NativePermission>::Handler([target](NativePermission permission) { (*target)(permission); });
}

AndroidNativePermissionsService::~AndroidNativePermissionsService() {
    // The Java side was handed the proxy too and may keep it longer than the service does, so the
    // handler is detached explicitly. The pointer is null when the service never started.
    if (_nativeProxy) _nativeProxy->PermissionRequestCompleted.Remove(_forward);
}

void AndroidNativePermissionsService::InitializeService() {
    // A second start would create another proxy and make the bridge request its permissions again.
    if (_isInitialized) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                           "Vantrel.Native.Permissions.Android.AndroidNativePermissionsService");
        return;
    }
    // Subscribed before the hand-over, so an outcome of the bridge's first requests is never missed.
    _nativeProxy = AndroidPermissionsProxy::Create(&_forward);
    // Set only after Create returns: if the bridge throws, the service stays uninitialized and can
    // be started again.
    _isInitialized = true;
}

bool AndroidNativePermissionsService::IsPermissionGranted(const std::string& permissionName) {
    return Engine::Permissions::HasUserAuthorizedPermission(permissionName);
}

void AndroidNativePermissionsService::RequestRuntimePermission(const std::string& permission) {
    if (!_nativeProxy) {
        Log::WarningFormat("{0}::{1} called before the service started; nothing is requested.",
                           "AndroidNativePermissionsService", "RequestRuntimePermission");
        return;
    }
    _nativeProxy->RequestPermission(permission);
}

} // namespace Android
} // namespace Vantrel::Native::Permissions
