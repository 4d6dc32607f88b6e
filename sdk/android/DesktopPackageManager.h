#pragma once
// The desktop stand-in for the Android package manager, reached as "getPackageManager" of the running
// activity ("android.app.Activity", see Engine::JavaActivity). Its "getLaunchIntentForPackage"(name)
// answers an "android.content.Intent" for an installed package and null otherwise. No package counts as
// installed until a test says so (none of the maker's other apps is on a desktop). With the bridge set
// to fail, "getPackageManager" throws as Java does without an activity ("no activity").
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Android {

class DesktopPackageManager {
public:
    static constexpr std::string_view ClassName = "android.content.pm.PackageManager";
    static constexpr std::string_view IntentClassName = "android.content.Intent";
    static constexpr std::string_view FailureMessage = "no activity";

    // Adds "getPackageManager" to the activity class (registering the player class and the activity
    // first when they are not), and registers the package-manager and intent classes. Installed list and
    // failure switch start empty and off.
    static void Register();

    static void SetInstalledPackages(std::vector<std::string> packages);
    static std::vector<std::string> InstalledPackages();
    static void SetFailing(bool failing);
};

} // namespace Sdk::Android
