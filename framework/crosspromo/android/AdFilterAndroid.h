#pragma once

#include "framework/crosspromo/AdFilterArgs.h"
#include "framework/crosspromo/IAdFilter.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace Vantrel::CrossPromo::Android {

// The installed-app filter of the Android build: asks the package manager, through the Java bridge,
// whether the promoted app can be launched; apps added with AddToFilter count as installed too.
// Nothing is cached, so an app installed or removed while the game runs is seen at the next question.
class AdFilterAndroid final : public IAdFilter {
public:
    static constexpr const char* PlayerClassName = "com.racer.engine.Player";
    static constexpr const char* CurrentActivityField = "currentActivity";

    void Initialize() override {}
    void Deinitialize() override {}
    // Always false: the service asks IsTargetAppNotInstalled.
    bool CanShowAd(const IAdFilterArgs& args) override;
    // None on Android.
    std::string GetIosSchema(const IAdFilterArgs& args) override;
    // True when the ad may be shown: the app is not installed and was not added. A failing bridge
    // counts as not installed.
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override;
    // Only AdFilterArgs are kept; two that differ only in fields other than the identifiers are one.
    void AddToFilter(const IAdFilterArgs& args) override;

    bool AdditionalFilterContains(const IAdFilterArgs& args) const;

    // Whether the package manager can launch the package; throws when the bridge fails.
    static bool HasLaunchIntent(const std::string& bundleId);

private:
    mutable std::mutex filterLock;
    std::unordered_set<AdFilterArgs, AdFilterArgs::Hash> AdditionalFilter;
};

} // namespace Vantrel::CrossPromo::Android
