/*
 * Registers the target directories for reflection and gives their names for messages. The two
 * lists are separate, so a new enumerator has to be added to both.
 */
#include "framework/kernel/files/TargetDirectory.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Utility {

ENGINE_REFLECT_ENUM(TargetDirectory, "Vantrel.Utility.TargetDirectory", VALUE(Global), VALUE(DataPath),
                    VALUE(PersistentDataPath), VALUE(Cache), VALUE(StreamingAssets));

std::string_view TargetDirectoryName(TargetDirectory targetDirectory) {
    switch (targetDirectory) {
    case TargetDirectory::Global:
        return "Global";
    case TargetDirectory::DataPath:
        return "DataPath";
    case TargetDirectory::PersistentDataPath:
        return "PersistentDataPath";
    case TargetDirectory::Cache:
        return "Cache";
    case TargetDirectory::StreamingAssets:
        return "StreamingAssets";
    }
    // Reached by a number cast from outside the enumeration; log messages still get a name.
    return "Unknown";
}

} // namespace Vantrel::Utility
