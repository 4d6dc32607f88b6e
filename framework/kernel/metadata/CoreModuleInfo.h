#pragma once

#include "framework/kernel/metadata/CoreModuleData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::ModuleInfo {

// The framework modules of this build with their versions, read once per process from the packaged
// list "Core/CoreModuleVersions". Main thread only.
class CoreModuleInfo {
public:
    static constexpr std::string_view ResourceLoadPath = "Core/CoreModuleVersions";
    static constexpr std::string_view FileName = "CoreModuleVersions";
    static constexpr std::string_view FileExtension = ".json";
    static constexpr std::string_view RelativeFilePath = "Core/Resources/Core/CoreModuleVersions.json";
    static constexpr std::string_view InstallerXmlPath = "Assets/Core/Settings/Installer.xml";

    static const std::map<std::string, Data::CoreModuleData>& Modules();
    static const std::map<std::string, std::string>& Versions();
    // Every record, ordered by display name.
    static std::vector<Data::CoreModuleData> ModulesSorted();
    static bool HasKey(std::string_view moduleId);

    // Forgets what was read, so the next access reads the list again.
    static void ClearCache();
};

} // namespace Vantrel::ModuleInfo
