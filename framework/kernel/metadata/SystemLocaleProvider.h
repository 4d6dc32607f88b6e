#pragma once

#include "framework/kernel/metadata/CultureInfo.h"
#include "framework/kernel/metadata/RegionInfo.h"

#include <string>

namespace Vantrel::Metadata {

// The language and region of the device as the operating system reports them, fixed at start-up.
class SystemLocaleProvider {
public:
    // Reads the device locale; the program runs it once at start, before the first scene. Without a
    // device locale the process's own culture and region are taken.
    static void Initialize();

    static const Metadata::CultureInfo& CultureInfo();
    static void SetCultureInfo(Metadata::CultureInfo culture);
    // The device's region; at first the region the process runs in.
    static const Metadata::RegionInfo& RegionInfo();
    static void SetRegionInfo(Metadata::RegionInfo region);
};

} // namespace Vantrel::Metadata
