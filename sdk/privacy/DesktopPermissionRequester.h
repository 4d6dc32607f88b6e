#pragma once
// The desktop stand-in for the permissions bridge class "com.orvik.nativepermissions.PermissionRequester".
// "requestAllPermissions(packageName, listener)" asks the listener for each permission of "requested"
// (section "permissions") by calling its RequestPermission(name) from a worker thread. Register also
// gives the device the user's answers of "answers" ("granted", "denied", "deniedDontAskAgain").
#include <string_view>

namespace Sdk::Privacy {

class DesktopPermissionRequester {
public:
    static constexpr std::string_view ClassName = "com.orvik.nativepermissions.PermissionRequester";
    static constexpr std::string_view SettingsSection = "permissions";
    static constexpr std::string_view CallLogName = "permissions";

    static void Register();
};

} // namespace Sdk::Privacy
