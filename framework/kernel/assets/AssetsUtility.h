#pragma once

#include "framework/kernel/assets/AssetMetadata.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Assets {

class AssetsResource;
class AssetsResourceVariant;

// Paths of the asset cache, relative to the persistent-data directory.
class AssetsUtility {
public:
    static constexpr std::string_view ResourcesRelativePath = "AssetBundles";
    static constexpr std::string_view TemporaryFilesRelativePath = "Temp";
    static constexpr char DirectorySeparatorChar = '/';

    // "AssetBundles/<relative path without leading separators>".
    static std::string GetFilePathInCache(std::string_view relativePath);
    // The resource's folder for a named variant, the resource's own path for the default one.
    static std::string GetVariantCachePath(const AssetsResource& resource,
                                           const AssetsResourceVariant& variant);
    // "Temp/<file name without extension>_<hash>", followed by the recorded extension when the sidecar
    // is there (`metadata` is then set).
    static std::string GetTemporaryCachePathForUrl(std::string_view url,
                                                   std::shared_ptr<AssetMetadata>& metadata);
    // The server URL and the relative path joined with one '/'; an empty server URL is an
    // ArgumentException.
    static std::string CombineUri(std::string_view serverUrl, std::string_view relativePath);

    // The extension a content type adds: ".png", ".jpg", ".gif", ".mp4", ".html", or "".
    static std::string ExtensionForContentType(std::string_view contentType);
    // Whether a recorded extension is one of those: a sidecar naming any other is not trusted.
    static bool IsKnownExtension(std::string_view extension);
    // The URL's 32-bit string hash over its UTF-16 code units (the same on every run and device).
    static std::int32_t UrlHash(std::string_view url);
    // Whether an identifier from configuration or a patch may name a place in the cache: relative,
    // without "." or ".." segments, back-slashes or control characters.
    static bool IsSafeIdentifier(std::string_view identifier);
};

} // namespace Vantrel::Assets
