#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Advertisements::LevelPlay {

// One mediation adapter and its version, from the list packaged with the build.
class LevelPlayAdapterVersionInfo {
public:
    static constexpr std::string_view FileName = "LevelPlayAdapterVersions";
    static constexpr std::string_view ResourceLoadPath = "Core/LevelPlayAdapterVersions";
    static constexpr std::string_view FileExtension = ".json";
    static constexpr std::string_view RelativeFilePath = "Core/Resources/Core/LevelPlayAdapterVersions.json";

    std::string name;
    std::string version;

    // The packaged list; empty when the resource is missing, empty or unreadable.
    static std::vector<LevelPlayAdapterVersionInfo> AdapterList();
    // Writes the list, sorted by name and indented, to FullFilePath (a build-time step); false when
    // the file cannot be written.
    static bool SetAdapterList(std::vector<LevelPlayAdapterVersionInfo> list);
    // The project's data folder combined with RelativeFilePath.
    static std::string FullFilePath();
};

} // namespace Vantrel::Advertisements::LevelPlay
