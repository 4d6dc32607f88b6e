#include "framework/kernel/assets/AssetsUtility.h"

#include "engine/core/Utf16.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/assets/AssetsConfigNode.h"
#include "framework/kernel/assets/Cache.h"
#include "framework/kernel/files/FileUtility.h"

namespace Vantrel::Assets {

using Utility::FileUtility;

std::string AssetsUtility::GetFilePathInCache(std::string_view relativePath) {
    while (!relativePath.empty() && (relativePath.front() == '/' || relativePath.front() == '\\'))
        relativePath.remove_prefix(1);
    return std::string(ResourcesRelativePath) + DirectorySeparatorChar + std::string(relativePath);
}

std::string AssetsUtility::GetVariantCachePath(const AssetsResource& resource,
                                               const AssetsResourceVariant& variant) {
    if (variant.identifier.empty()) return GetFilePathInCache(resource.identifier);
    return GetFilePathInCache(resource.identifier + DirectorySeparatorChar + variant.identifier);
}

std::int32_t AssetsUtility::UrlHash(std::string_view url) {
    const std::u16string units = Engine::ToUtf16(url);
    std::uint32_t lane1 = 5381, lane2 = 5381;
    for (std::size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) break;
        lane1 = ((lane1 << 5) + lane1) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        lane2 = ((lane2 << 5) + lane2) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(lane1 + lane2 * 1566083941u);
}

std::string AssetsUtility::GetTemporaryCachePathForUrl(std::string_view url,
                                                       std::shared_ptr<AssetMetadata>& metadata) {
    metadata.reset();
    std::string_view name = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    const std::int32_t hash = UrlHash(url);
    // Negation keeps the smallest value negative, as the hash's absolute value is written.
    const std::int64_t absolute =
        hash == INT32_MIN ? hash : (hash < 0 ? -static_cast<std::int64_t>(hash) : hash);
    std::string base = std::string(TemporaryFilesRelativePath) + DirectorySeparatorChar + std::string(name) +
                       "_" + std::to_string(absolute);
    if (!IsSafeIdentifier(base)) return base;
    if (FileUtility::FileExists(base + std::string(Cache::MetaExtension), Cache::CacheTargetDirectory)) {
        metadata = Cache::LoadFileMeta(base + std::string(Cache::MetaExtension), Cache::CacheTargetDirectory);
        if (metadata) return base + metadata->fileExtension;
    }
    return base;
}

std::string AssetsUtility::CombineUri(std::string_view serverUrl, std::string_view relativePath) {
    if (serverUrl.empty()) throw ArgumentException("Server url cannot be empty.");
    while (!serverUrl.empty() && serverUrl.back() == '/')
        serverUrl.remove_suffix(1);
    while (!relativePath.empty() && relativePath.front() == '/')
        relativePath.remove_prefix(1);
    return std::string(serverUrl) + "/" + std::string(relativePath);
}

std::string AssetsUtility::ExtensionForContentType(std::string_view contentType) {
    if (contentType == "video/mp4") return ".mp4";
    if (contentType == "text/html") return ".html";
    if (contentType == "image/png") return ".png";
    if (contentType == "image/gif") return ".gif";
    if (contentType == "image/jpg" || contentType == "image/jpeg") return ".jpg";
    return "";
}

bool AssetsUtility::IsKnownExtension(std::string_view extension) {
    return extension.empty() || extension == ".mp4" || extension == ".html" || extension == ".png" ||
           extension == ".gif" || extension == ".jpg";
}

bool AssetsUtility::IsSafeIdentifier(std::string_view identifier) {
    if (identifier.empty() || identifier.front() == '/' || identifier.front() == '\\') return false;
    for (const char c : identifier) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    std::size_t start = 0;
    while (start <= identifier.size()) {
        const std::size_t end = std::min(identifier.find('/', start), identifier.size());
        const std::string_view part = identifier.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace Vantrel::Assets
