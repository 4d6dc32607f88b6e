#pragma once

#include "framework/kernel/files/TargetDirectory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vantrel::Assets {

class AssetRequest;
class AssetFileDownloadRequest;
class AssetsConfigNode;
class AssetsResource;
class AssetsResourceVariant;

// Loads asset requests from files and downloads them first when needed.
class AssetsResourcesLoader {
public:
    // Makes the download of a URL into the cache with the node's limits (size cap, digest); none
    // when the URL may not be downloaded (plain HTTP to a host not allowed).
    using DownloadFactory = std::function<std::shared_ptr<AssetFileDownloadRequest>(
        const std::string& url, const std::string& savePath, std::uint32_t version,
        const AssetsResourceVariant*)>;

    // Loads the file into the request (a texture request decodes it at once).
    static void LoadFromFile(const std::shared_ptr<AssetRequest>& request, const std::string& relativePath,
                             Utility::TargetDirectory targetDirectory);
    // Downloads the URL to the save path, then loads it.
    static void LoadRemoteTemporary(const std::shared_ptr<AssetRequest>& request,
                                    const std::string& relativeSavePath, const std::string& url,
                                    std::uint32_t version, const DownloadFactory& factory);
    // Downloads the variant into its cache path, then loads it; the variant counts as downloading
    // until then. `node` keeps the variant alive.
    static void LoadRemoteVariant(const std::shared_ptr<AssetRequest>& request,
                                  std::shared_ptr<AssetsConfigNode> node, const std::string& url,
                                  AssetsResource& resource, AssetsResourceVariant& variant,
                                  const DownloadFactory& factory);
};

} // namespace Vantrel::Assets
