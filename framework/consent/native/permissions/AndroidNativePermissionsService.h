#pragma once

#include "framework/consent/native/permissions/AndroidPermissionsProxy.h"
#include "framework/consent/native/permissions/INativePermissionsService.h"

#include <memory>

namespace Vantrel::Native::Permissions::Android {

// Runtime permissions through the maker's Android bridge, which asks at start-up for the permissions it
// chooses. The outcomes are raised on the service's own event, so a subscription made before the start
// is kept. Stopping changes nothing: the proxy stays and the service counts as started.
class AndroidNativePermissionsService final : public INativePermissionsService {
public:
    AndroidNativePermissionsService();
    ~AndroidNativePermissionsService() override;

    Engine::Event<NativePermission>& PermissionRequestCompleted() override { return *_permissionRequestCompleted; }
    bool IsPermissionGranted(const std::string& permissionName) override;
    void RequestRuntimePermission(const std::string& permission) override;
    bool IsInitialized() const override { return _isInitialized; }

protected:
    void InitializeService() override;
    void DeinitializeService() override {}

private:
    std::shared_ptr<AndroidPermissionsProxy> _nativeProxy;
    // Shared with the forwarding handler, which may still run on a platform thread after the service is gone.
    std::shared_ptr<Engine::Event<NativePermission>> _permissionRequestCompleted;
    Engine::Event<NativePermission>::Handler _forward;
    bool _isInitialized = false;
};

} // namespace Vantrel::Native::Permissions::Android
