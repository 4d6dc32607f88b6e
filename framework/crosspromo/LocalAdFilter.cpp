/*
 * Decides whether an app may be advertised by asking Android for a launch intent under its bundle
 * identifier, so an app that can be launched is filtered out.
 */
#include "framework/crosspromo/LocalAdFilter.h"

#include "framework/crosspromo/android/AdFilterAndroid.h"
#include "framework/kernel/logger/Log.h"

#include <exception>

namespace Vantrel::CrossPromo {

bool LocalAdFilter::CanShowAd(const IAdFilterArgs& args) { return IsTargetAppNotInstalled(args); }

bool LocalAdFilter::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
    try {
        return !Android::AdFilterAndroid::HasLaunchIntent(args.BundleId());
    } catch (const std::exception&) {
        return true;
    }
}

void LocalAdFilter::AddToFilter(const IAdFilterArgs&) {
    Log::Warning("LocalAdFilter does not support adding apps to the filter.");
}

std::string LocalAdFilter::GetIosSchema(const IAdFilterArgs& args) {
    // No separator is added: the numeric identifier "123" gives "vantrel123".
    return std::string(IosSchemePrefix) + args.NumericId();
}

} // namespace Vantrel::CrossPromo
