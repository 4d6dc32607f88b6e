#pragma once

#include "framework/kernel/metadata/CultureInfo.h"

#include <string>

namespace Vantrel::Metadata {

// The language and region of the device as the operating system reports them, fixed at start-up.
class SystemLocaleProvider {
public:
    // Reads the device locale; runs once before the first scene.
    static void Initialize();

    static const Metadata::CultureInfo& CultureInfo();
    static void SetCultureInfo(Metadata::CultureInfo culture);
    // The two-letter region code ("BR"); empty when unknown.
    static const std::string& RegionInfo();
    static void SetRegionInfo(std::string region);
};

} // namespace Vantrel::Metadata
