/*
 * Decides whether a promoted app counts as absent from the device, so that its ad may be shown.
 * The package manager is asked first and the set filled by AddToFilter second; a lock guards that
 * set, while the Java calls run outside it.
 */
#include "framework/crosspromo/android/AdFilterAndroid.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClass.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"

#include <exception>

namespace Vantrel::CrossPromo::Android {

bool AdFilterAndroid::CanShowAd(const IAdFilterArgs&) { return false; }

std::string AdFilterAndroid::GetIosSchema(const IAdFilterArgs&) { return {}; }

bool AdFilterAndroid::HasLaunchIntent(const std::string& bundleId) {
    // Each handle is released when it leaves this scope, the intent first.
    Engine::JavaObject activity =
        Engine::JavaClass(PlayerClassName).GetStatic(CurrentActivityField).As<Engine::JavaObject>();
    // Throwing keeps a broken bridge apart from a null intent, which is a valid answer.
    if (activity.isNull()) throw Engine::JavaException("no activity");
    Engine::JavaObject packageManager = activity.Call("getPackageManager").As<Engine::JavaObject>();
    if (packageManager.isNull()) throw Engine::JavaException("no package manager");
    Engine::JavaObject intent =
        packageManager.Call("getLaunchIntentForPackage", Engine::JavaArgsOf(bundleId)).As<Engine::JavaObject>();
    // The intent is also null for an installed package without a launchable activity, so such an
    // app counts as not installed.
    return !intent.isNull();
}

bool AdFilterAndroid::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
    try {
        const bool installed = HasLaunchIntent(args.BundleId());
        const auto* concrete = dynamic_cast<const AdFilterArgs*>(&args);
        Log::InfoFormat("AdFilter {0} isInstalled={1}",
                        concrete ? Serialization::Json::Json::SerializeToString(*concrete) : args.BundleId(),
                        std::string(installed ? "True" : "False"));
        if (installed) return false;
        // Reached only when no launch intent was found. An added app gives false here, any other
        // gives true.
        return !AdditionalFilterContains(args);
    } catch (const std::exception& error) {
        Log::WarningFormat("Caught exception in {0} while attempting to check if an app is installed! Exception {1}",
                           std::string("AdFilterAndroid"), std::string(error.what()));
        // An error while serializing the arguments for the log ends here too.
        return true;
    }
}

void AdFilterAndroid::AddToFilter(const IAdFilterArgs& args) {
    const auto* concrete = dynamic_cast<const AdFilterArgs*>(&args);
    // Other implementations of the interface are dropped silently, and the lookup answers false
    // for them.
    if (!concrete) return;
    std::lock_guard lock(filterLock);
    // Inserting an equal entry changes nothing; the first one stays.
    AdditionalFilter.insert(*concrete);
}

bool AdFilterAndroid::AdditionalFilterContains(const IAdFilterArgs& args) const {
    const auto* concrete = dynamic_cast<const AdFilterArgs*>(&args);
    if (!concrete) return false;
    // Taken in a const method, which is why the mutex is mutable.
    std::lock_guard lock(filterLock);
    return AdditionalFilter.contains(*concrete);
}

ENGINE_REFLECT_BASES(AdFilterAndroid, "Vantrel.CrossPromo.Android.AdFilterAndroid", BASES(IAdFilter));

} // namespace Vantrel::CrossPromo::Android
