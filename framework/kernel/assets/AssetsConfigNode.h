#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Assets {

class AssetRequest;

// The base URL of an asset server.
class AssetsServerConfig {
public:
    std::string url;
};

// One file of a resource on an asset server, with the version the game needs and an optional
// packaged copy.
class AssetsResourceVariant {
public:
    std::string identifier;   // empty for a resource's default variant
    std::string resourceName; // the asset bundle's name
    std::uint32_t requiredVersion = 1;
    std::string serverRelativePath;
    AssetsServerConfig customServerConfig; // used instead of the node's server when its url is set
    std::string streamingAssetsPath;
    std::uint32_t versionInStreamingAssets = 1;
    // Lower-case hexadecimal SHA-256 of the file; when set, a download that does not match is refused.
    std::string sha256;

    // The request downloading this variant now, if any: one download per variant at a time.
    std::shared_ptr<AssetRequest> DownloadRequest;
    bool IsDownloading() const { return DownloadRequest != nullptr; }
};

// A named entry of the assets configuration with one or more variants.
class AssetsResource {
public:
    std::string identifier;
    AssetsResourceVariant defaultVariant;
    std::vector<AssetsResourceVariant> variants;

    const std::string& Identifier() const { return identifier; }
    std::vector<AssetsResourceVariant>& Variants() { return variants; }
    bool HasVariants() const { return !variants.empty(); }
    // The variants when there are some, otherwise the default variant alone.
    std::vector<AssetsResourceVariant*> GetVariants();

    // The default variant without variants; otherwise the first variant named in `defaultVariants`.
    // ArgumentException when none is.
    AssetsResourceVariant& GetVariant(const std::vector<std::string>& defaultVariants);
    // The variant of that name (the default variant is never matched by name); ArgumentException when
    // the resource has none.
    AssetsResourceVariant& GetVariant(std::string_view variantIdentifier);
};

// The "CoreAssets" section: the asset servers, the configured resources and the cache's settings.
class AssetsConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "CoreAssets";
    static constexpr std::string_view DefaultNodeFileName = "Assets Config Node";

    int timeout = 60000;                 // milliseconds without data before a download fails
    int temporaryResourcesRetention = 7; // days a temporary file stays without access
    AssetsServerConfig serverConfig;
    std::vector<AssetsResource> resources;
    // Hosts that may be reached over plain HTTP; every other download must use HTTPS.
    std::vector<std::string> allowedHttpHosts;
    // The largest download accepted, in bytes; 0: no cap.
    std::int64_t maxDownloadBytes = 256ll * 1024 * 1024;

    std::string Key() const override { return std::string(ConfigKey); }

    // The first resource of that identifier, or null.
    AssetsResource* FindResource(std::string_view name);
    // temporaryResourcesRetention as a span, computed on first use and kept.
    std::chrono::hours TemporaryResourcesRetention();
    // Whether a download from this URL is allowed: HTTPS, or HTTP to a host listed above.
    bool IsUrlAllowed(std::string_view url) const;

private:
    std::chrono::hours _retention = std::chrono::hours::min();
};

// Older name of the node.
class AssetsConfig final : public AssetsConfigNode {};

} // namespace Vantrel::Assets
