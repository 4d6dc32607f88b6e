#pragma once

#include "engine/device/JavaProxy.h"
#include "engine/device/Permissions.h"
#include "framework/consent/native/permissions/INativePermissionsService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Native::Permissions::Android {

// The listener the permissions bridge asks for each permission through; it requests them from the
// platform on the main thread and reports the outcomes.
class AndroidPermissionsProxy final : public Engine::JavaProxy, public std::enable_shared_from_this<AndroidPermissionsProxy> {
public:
    static constexpr std::string_view JavaInterfaceName = "com.orvik.nativepermissions.PermissionProxy";
    static constexpr std::string_view RequestAllPermissionsJavaMethodName = "requestAllPermissions";
    static constexpr std::string_view PermissionRequesterJavaClass = "com.orvik.nativepermissions.PermissionRequester";

    // Makes the proxy, subscribes `subscriber` (when given) to its outcomes, and hands the application's
    // package name and the proxy to the bridge; a bridge failure is thrown.
    static std::shared_ptr<AndroidPermissionsProxy> Create(const Engine::Event<NativePermission>::Handler* subscriber = nullptr);

    // Raised with every granted or denied outcome (a denial with "do not ask again" counts as denied),
    // on the thread the platform answers on.
    Engine::Event<NativePermission> PermissionRequestCompleted;

    // Issues the request on the main thread (at once when called there). Any thread.
    void RequestPermission(const std::string& permissionName);

    AndroidPermissionsProxy();

private:
    void OnPermissionGranted(const std::string& name);
    void OnPermissionDenied(const std::string& name);
    void HandOverToBridge();

    std::shared_ptr<Engine::PermissionCallbacks> _callbacks;
};

} // namespace Vantrel::Native::Permissions::Android
