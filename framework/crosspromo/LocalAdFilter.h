#pragma once

#include "framework/crosspromo/IAdFilter.h"

#include <string>

namespace Vantrel::CrossPromo {

// A stand-alone installed-app check with the filter's operations, not used by the service: the same
// package-manager question without logging (a failure counts as not installed) and no added apps.
class LocalAdFilter {
public:
    static constexpr const char* IosSchemePrefix = "vantrel";

    void Initialize() {}
    void Deinitialize() {}
    bool CanShowAd(const IAdFilterArgs& args);
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args);
    // Not supported: logs that and keeps nothing.
    void AddToFilter(const IAdFilterArgs& args);
    // The iOS URL scheme of the app: the prefix and its numeric identifier.
    std::string GetIosSchema(const IAdFilterArgs& args);
};

} // namespace Vantrel::CrossPromo
