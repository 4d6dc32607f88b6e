#pragma once

#include <cstdint>
#include <string_view>

namespace Vantrel::Utility {

// The base directory a file path is relative to.
enum class TargetDirectory : std::int32_t {
    Global = 0,             // none: the path is used as it is
    DataPath = 1,           // the application's data directory
    PersistentDataPath = 2, // the directory kept between runs
    Cache = 3,              // the temporary-cache directory
    StreamingAssets = 4,    // the read-only assets packaged with the application
};

std::string_view TargetDirectoryName(TargetDirectory targetDirectory);

} // namespace Vantrel::Utility
