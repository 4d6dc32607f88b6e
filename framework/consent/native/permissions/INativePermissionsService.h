#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Vantrel::Native::Permissions {

enum class PermissionStatus : std::int32_t { Granted = 0, Denied = 1 };

// The outcome of one permission request.
class NativePermission {
public:
    NativePermission(std::string name, PermissionStatus status) : _name(std::move(name)), _status(status) {}
    // The Android permission name.
    const std::string& Name() const { return _name; }
    PermissionStatus Status() const { return _status; }
    friend bool operator==(const NativePermission&, const NativePermission&) = default;

private:
    std::string _name;
    PermissionStatus _status;
};

// Runtime permissions: a query, a request, and each request's outcome as an event (raised on the
// thread the platform answers on).
class INativePermissionsService : public virtual ICoreService {
public:
    virtual Engine::Event<NativePermission>& PermissionRequestCompleted() = 0;
    virtual bool IsPermissionGranted(const std::string& permissionName) = 0;
    virtual void RequestRuntimePermission(const std::string& permission) = 0;
};

} // namespace Vantrel::Native::Permissions
