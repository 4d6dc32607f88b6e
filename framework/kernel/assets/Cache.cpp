#include "framework/kernel/assets/Cache.h"

#include "engine/io/Files.h"
#include "framework/kernel/IOException.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/assets/AssetsUtility.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"

#include <filesystem>

namespace Vantrel::Assets {
namespace {

namespace fs = std::filesystem;
using Utility::FileUtility;
using Utility::TargetDirectory;

std::string MetaPath(std::string_view path) {
    return std::string(path) + std::string(Cache::MetaExtension);
}

std::string WithoutExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string ParentPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// The sidecar's record; null when it does not parse or names an extension the cache never writes
// (the extension becomes part of paths that are read and deleted).
std::shared_ptr<AssetMetadata> Parse(std::string_view text) {
    try {
        auto metadata = Serialization::Json::Json::DeserializeFromString<AssetMetadata>(
            text, Serialization::Json::StringNullTreatment::Default,
            Serialization::Json::Json::MaxOutsideDocumentBytes);
        if (metadata && !AssetsUtility::IsKnownExtension(metadata->fileExtension)) return nullptr;
        return metadata;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void Cache::CreateFileMeta(std::string_view relativePath, std::uint32_t version, std::string_view mimeType,
                           std::string_view fileExtension) {
    if (!FileUtility::FileExists(relativePath, CacheTargetDirectory)) {
        throw InvalidOperationException("Meta file cannot be created for non existing file: \"" +
                                        std::string(relativePath) + "\".");
    }
    AssetMetadata metadata;
    metadata.fileVersion = version;
    metadata.mimeType = std::string(mimeType);
    metadata.fileExtension = std::string(fileExtension);
    const std::string text = Serialization::Json::Json::SerializeToString(metadata);
    const auto path = FileUtility::GetGlobalPathToFile(MetaPath(relativePath), CacheTargetDirectory);
    if (!path) throw IOException("The meta file path is not allowed: " + MetaPath(relativePath));
    const Engine::IoResult result = Engine::Files::WriteText(*path, text);
    if (!result) throw IOException(result);
}

std::shared_ptr<AssetMetadata> Cache::LoadFileMeta(std::string_view fileMetaPath,
                                                   TargetDirectory targetDirectory) {
    const auto path = FileUtility::GetGlobalPathToFile(fileMetaPath, targetDirectory);
    if (!path) return nullptr;
    Engine::IoResult result;
    const auto text = Engine::Files::ReadText(*path, &result);
    if (!text) {
        if (result.Error() == Engine::IoError::AccessDenied) {
            Log::WarningFormat("Could not read meta file due to: {0}.", result.Message());
        } else if (result.Error() != Engine::IoError::FileNotFound &&
                   result.Error() != Engine::IoError::DirectoryNotFound) {
            Log::WarningFormat(
                "Could not read meta file due to unknown IO exception: {0} {1}. Please report if this "
                "issue persists.",
                result.HResult(), result.Message());
        }
        return nullptr;
    }
    return Parse(*text);
}

bool Cache::ContainsFile(std::string_view relativePath) {
    return FileUtility::FileExists(relativePath, CacheTargetDirectory) &&
           FileUtility::FileExists(MetaPath(relativePath), CacheTargetDirectory);
}

bool Cache::IsCachedVersionUpToDate(std::string_view relativePath, std::uint32_t requiredVersion) {
    if (!ContainsFile(relativePath)) return false;
    const std::shared_ptr<AssetMetadata> metadata = LoadFileMeta(MetaPath(relativePath));
    if (!metadata) {
        Log::WarningFormat("Checking version of file {0}, but it does not exist!", relativePath);
        return false;
    }
    if (metadata->fileVersion > requiredVersion) {
        Log::WarningFormat(
            "Cached resource '{0}' version is higher than required. It can cause unexpected error in "
            "future updates.",
            relativePath);
    }
    return metadata->fileVersion >= requiredVersion;
}

std::optional<std::string> Cache::GetCachedFilePathForUrl(std::string_view remoteUrl, std::uint32_t version,
                                                          bool& isUpToDate) {
    std::shared_ptr<AssetMetadata> metadata;
    const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(remoteUrl, metadata);
    isUpToDate = false;
    if (!metadata || !FileUtility::FileExists(path, CacheTargetDirectory)) return std::nullopt;
    if (metadata->fileVersion < version) return path;
    if (metadata->fileVersion != version) {
        Log::WarningFormat(
            "Cached resource for URL '{0}' version is higher than required. It can cause unexpected "
            "error in future updates.",
            remoteUrl);
    }
    isUpToDate = true;
    return path;
}

void Cache::DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories) {
    if (FileUtility::FileExists(MetaPath(relativePath), CacheTargetDirectory)) {
        DeleteExistedFile(MetaPath(relativePath));
    } else {
        // A path given with its content-type extension: the sidecar sits beside the bare name.
        const std::string bare = MetaPath(WithoutExtension(relativePath));
        if (FileUtility::FileExists(bare, CacheTargetDirectory)) DeleteExistedFile(bare);
    }
    if (FileUtility::FileExists(relativePath, CacheTargetDirectory)) DeleteExistedFile(relativePath);
    if (deleteEmptyParentDirectories) RemoveEmptyParentDirectories(relativePath, CacheTargetDirectory);
}

void Cache::DeleteExistedFile(std::string_view relativePath) {
    const auto path = FileUtility::GetGlobalPathToFile(relativePath, CacheTargetDirectory);
    if (!path) return;
    const Engine::IoResult result = Engine::Files::DeleteFile(*path);
    if (!result) {
        Log::WarningFormat(
            "Error while deleting file '{0}', because of IO Exception: {1} {2} Please report if this "
            "issue persists.",
            relativePath, result.HResult(), result.Message());
    }
}

void Cache::RemoveEmptyParentDirectories(std::string_view relativePath, TargetDirectory targetDirectory) {
    std::string current(relativePath);
    while (!current.empty()) {
        const auto path = FileUtility::GetGlobalPathToFile(current, targetDirectory);
        if (!path) return;
        std::error_code error;
        if (fs::is_directory(*path, error)) {
            if (!fs::is_empty(*path, error) || error) return;
            if (!fs::remove(*path, error) || error) return;
        }
        current = ParentPath(current);
    }
}

void Cache::MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                     TargetDirectory targetDirectory) {
    if (!FileUtility::FileExists(oldRelativePath, targetDirectory) ||
        !FileUtility::FileExists(MetaPath(oldRelativePath), targetDirectory)) {
        return;
    }
    FileUtility::MoveFile(oldRelativePath, newRelativePath, targetDirectory);
    FileUtility::MoveFile(MetaPath(oldRelativePath), MetaPath(newRelativePath), targetDirectory);
}

std::optional<std::vector<std::string>> Cache::GetFilesInDirectory(std::string_view relativePathToSearch) {
    std::vector<std::string> entries;
    const auto root = FileUtility::GetGlobalPathToFile(relativePathToSearch, CacheTargetDirectory);
    if (!root || !FileUtility::DirectoryExists(relativePathToSearch, CacheTargetDirectory)) return entries;
    const auto base = FileUtility::GetGlobalPathToFile("", CacheTargetDirectory);
    for (const fs::path& sidecar : Engine::Files::ListFiles(*root, "*.meta")) {
        Engine::IoResult result;
        const auto text = Engine::Files::ReadText(sidecar, &result);
        if (!text) {
            Log::WarningFormat(
                "Could not read meta file due to unknown IO exception: {0} {1}. Please report if this "
                "issue persists.",
                result.HResult(), result.Message());
            return std::nullopt;
        }
        if (text->empty()) continue;
        const std::shared_ptr<AssetMetadata> metadata = Parse(*text);
        if (!metadata) continue; // unreadable sidecars are no copy
        std::string relative =
            fs::path(sidecar).lexically_relative(base ? fs::path(*base) : fs::path()).generic_string();
        // Only the sidecar's own suffix goes: an identifier may itself contain ".meta".
        if (relative.ends_with(MetaExtension)) relative.erase(relative.size() - MetaExtension.size());
        entries.push_back(relative + metadata->fileExtension);
    }
    return entries;
}

std::optional<std::chrono::system_clock::time_point>
Cache::GetLastAccessTimeToFile(std::string_view relativePath, TargetDirectory targetDirectory) {
    const auto path = FileUtility::GetGlobalPathToFile(relativePath, targetDirectory);
    if (!path) return std::nullopt;
    return Engine::Files::LastAccessTimeUtc(*path);
}

} // namespace Vantrel::Assets
