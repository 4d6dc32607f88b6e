#pragma once

#include "framework/kernel/assets/AssetsConfigNode.h"
#include "framework/kernel/assets/AssetsResourcesLoader.h"
#include "framework/kernel/assets/IAssetsService.h"
#include "framework/kernel/services/CoreService.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Assets {

// Downloads configured resources and temporary files into the asset cache and loads them as
// textures or asset bundles; one download per variant at a time. Cleans the cache at start. Main
// thread only.
class AssetsService : public CoreService, public IAssetsService, public AssetsModule {
public:
    AssetsService();
    ~AssetsService() override;

    void AddDefaultVariant(std::string variantIdentifier) override;
    std::vector<std::string>& GetDefaultVariants() override { return _defaultVariants; }

    bool IsDownloadingResource(std::string_view resource) override;
    bool IsDownloadingResource(std::string_view resource, std::string_view variant) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resource) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resource,
                                                             std::string_view variant) override;
    void CancelDownload(std::string_view resource) override;
    void CancelDownload(std::string_view resource, std::string_view variant) override;
    bool IsResourceUpToDate(std::string_view resource) override;
    bool IsResourceUpToDate(std::string_view resource, std::string_view variant) override;
    void DeleteCachedResource(std::string_view resource) override;
    void DeleteCachedResource(std::string_view resource, std::string_view variant) override;
    void DownloadResource(std::string_view resource) override;
    void DownloadResource(std::string_view resource, std::string_view variant) override;
    void DownloadResource(std::string_view resource, AssetDownloadProgress progressChangedTo,
                          AssetDownloadCallback succeeded, AssetDownloadCallback failed) override;
    void DownloadResource(std::string_view resource, std::string_view variant,
                          AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                          AssetDownloadCallback failed) override;
    void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                   AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                                   AssetDownloadCallback failed) override;
    bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) override;
    void DeleteTemporaryResource(std::string_view url) override;
    std::string GetCachedResourcePath(std::string_view resource) override;
    std::string GetCachedResourcePath(std::string_view resource, std::string_view variant) override;
    std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) override;

    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource,
                                                 TextureRequestCallback ended) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, TextureRequestCallback ended,
                                                 TextureRequestCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource,
                                                 std::string_view variant) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, std::string_view variant,
                                                 TextureRequestCallback ended) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, std::string_view variant,
                                                 TextureRequestCallback ended,
                                                 TextureRequestCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                          std::uint32_t resourceVersion) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                          int format, int mipCount, bool linear) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                          TextureRequestCallback ended,
                                                          TextureRequestCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                          int format, TextureRequestCallback ended,
                                                          TextureRequestCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                          int format, int mipCount, bool linear,
                                                          TextureRequestCallback ended,
                                                          TextureRequestCallback progressUpdated) override;

    bool IsBundleUpToDate(std::string_view resource) override { return IsResourceUpToDate(resource); }
    bool IsBundleUpToDate(std::string_view resource, std::string_view variant) override {
        return IsResourceUpToDate(resource, variant);
    }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, BundleRequestCallback ended) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, BundleRequestCallback ended,
                                               BundleRequestCallback progressUpdated) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, std::string_view variant) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, std::string_view variant,
                                               BundleRequestCallback ended) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, std::string_view variant,
                                               BundleRequestCallback ended,
                                               BundleRequestCallback progressUpdated) override;
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion) override;
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                        BundleRequestCallback ended,
                                                        BundleRequestCallback progressUpdated) override;
    void DeleteCachedBundle(std::string_view resource) override { DeleteCachedResource(resource); }
    void DeleteCachedBundle(std::string_view resource, std::string_view variant) override {
        DeleteCachedResource(resource, variant);
    }
    void DownloadBundle(std::string_view resource) override { DownloadResource(resource); }
    void DownloadBundle(std::string_view resource, std::string_view variant) override {
        DownloadResource(resource, variant);
    }
    void DownloadBundle(std::string_view resource, AssetDownloadProgress progressChangedTo,
                        AssetDownloadCallback succeeded, AssetDownloadCallback failed) override {
        DownloadResource(resource, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }
    void DownloadBundle(std::string_view resource, std::string_view variant, AssetDownloadProgress progressChangedTo,
                        AssetDownloadCallback succeeded, AssetDownloadCallback failed) override {
        DownloadResource(resource, variant, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }

    // Deletes cached files of variants no longer configured and temporary files unused for longer than
    // the retention.
    void ClearCache();
    void CancelAllDownloads();

    const std::shared_ptr<AssetsConfigNode>& ConfigNode() const { return _node; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    AssetsResource& Resource(std::string_view name);
    AssetsResourceVariant& Variant(AssetsResource& resource, const std::string_view* variant);
    std::string DownloadUrl(const AssetsResourceVariant& variant) const;
    // The cached content of a variant: its cache path followed by the extension its sidecar records.
    std::string ContentPath(const AssetsResource& resource, const AssetsResourceVariant& variant) const;
    bool IsUpToDate(AssetsResourceVariant& variant, const AssetsResource& resource) const;
    std::shared_ptr<AssetFileDownloadRequest> MakeDownload(const std::string& url,
                                                           const std::string& savePath, std::uint32_t version,
                                                           const AssetsResourceVariant* variant) const;
    void Download(std::string_view resource, const std::string_view* variant,
                  AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                  AssetDownloadCallback failed);
    std::shared_ptr<ITextureRequest> Load(std::string_view resource, const std::string_view* variant,
                                          TextureRequestCallback ended,
                                          TextureRequestCallback progressUpdated);
    // The steps a texture and a bundle load share, once the request exists.
    void StartLoad(const std::shared_ptr<AssetRequest>& request, AssetsResource& found,
                   AssetsResourceVariant& variant);
    void StartTemporaryLoad(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                            std::uint32_t version);
    std::shared_ptr<IBundleRequest> LoadBundleOf(std::string_view resource, const std::string_view* variant,
                                                 BundleRequestCallback ended, BundleRequestCallback progressUpdated);
    std::shared_ptr<ITextureRequest> LoadTemporary(std::string_view url, std::uint32_t version,
                                                   std::shared_ptr<ITextureLoadArgs> args,
                                                   TextureRequestCallback ended,
                                                   TextureRequestCallback progressUpdated);
    void CancelVariant(AssetsResourceVariant& variant);

    std::shared_ptr<AssetsConfigNode> _node;
    std::vector<std::string> _defaultVariants;
    AssetsResourcesLoader::DownloadFactory _factory;
};

} // namespace Vantrel::Assets
