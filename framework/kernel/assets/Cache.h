#pragma once

#include "framework/kernel/assets/AssetMetadata.h"
#include "framework/kernel/files/TargetDirectory.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Assets {

// The downloaded files of the assets service with their ".meta" sidecars, under the persistent-data
// directory. Every path is relative to it; paths that would leave it are refused by the file layer.
// Main thread only.
class Cache {
public:
    static constexpr std::string_view MetaExtension = ".meta";
    static constexpr Utility::TargetDirectory CacheTargetDirectory =
        Utility::TargetDirectory::PersistentDataPath;

    // Writes the sidecar of an existing file; InvalidOperationException when the file is not there,
    // IOException when the sidecar cannot be written.
    static void CreateFileMeta(std::string_view relativePath, std::uint32_t version,
                               std::string_view mimeType, std::string_view fileExtension);
    // The sidecar; null when it cannot be read or does not parse.
    static std::shared_ptr<AssetMetadata>
    LoadFileMeta(std::string_view fileMetaPath,
                 Utility::TargetDirectory targetDirectory = CacheTargetDirectory);
    // Both the file and its sidecar are there.
    static bool ContainsFile(std::string_view relativePath);
    static bool IsCachedVersionUpToDate(std::string_view relativePath, std::uint32_t requiredVersion);
    // The cached file of a temporary URL; none when there is no valid copy.
    static std::optional<std::string> GetCachedFilePathForUrl(std::string_view remoteUrl,
                                                              std::uint32_t version, bool& isUpToDate);
    // Deletes the file and its sidecar (also the sidecar of the path without its extension), then,
    // when asked, the parent directories left empty.
    static void DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories);
    static void DeleteExistedFile(std::string_view relativePath);
    static void RemoveEmptyParentDirectories(std::string_view relativePath,
                                             Utility::TargetDirectory targetDirectory = CacheTargetDirectory);
    // Moves a file with its sidecar when both are there.
    static void MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                         Utility::TargetDirectory targetDirectory = CacheTargetDirectory);
    // The content files below a folder, named through their sidecars; none when a sidecar could not be
    // read.
    static std::optional<std::vector<std::string>> GetFilesInDirectory(std::string_view relativePathToSearch);
    static std::optional<std::chrono::system_clock::time_point>
    GetLastAccessTimeToFile(std::string_view relativePath,
                            Utility::TargetDirectory targetDirectory = CacheTargetDirectory);
};

} // namespace Vantrel::Assets
