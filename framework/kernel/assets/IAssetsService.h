#pragma once

#include "framework/kernel/assets/AssetFileDownloadRequest.h"
#include "framework/kernel/assets/AssetRequest.h"
#include "framework/kernel/assets/BundleRequest.h"
#include "framework/kernel/assets/TextureRequest.h"
#include "framework/kernel/services/ICoreService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Assets {

using TextureRequestCallback = std::function<void(ITextureRequest&)>;
using BundleRequestCallback = std::function<void(IBundleRequest&)>;

// The assets service: configured resources and temporary files by URL, downloaded into the cache
// and loaded from it. Forms without a variant use the resource's selected variant. Main thread only.
class IAssetsService : public virtual ICoreService {
public:
    virtual void AddDefaultVariant(std::string variantIdentifier) = 0;
    virtual std::vector<std::string>& GetDefaultVariants() = 0;

    virtual bool IsDownloadingResource(std::string_view resource) = 0;
    virtual bool IsDownloadingResource(std::string_view resource, std::string_view variant) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resource) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resource,
                                                                     std::string_view variant) = 0;
    virtual void CancelDownload(std::string_view resource) = 0;
    virtual void CancelDownload(std::string_view resource, std::string_view variant) = 0;
    virtual bool IsResourceUpToDate(std::string_view resource) = 0;
    virtual bool IsResourceUpToDate(std::string_view resource, std::string_view variant) = 0;
    virtual void DeleteCachedResource(std::string_view resource) = 0;
    virtual void DeleteCachedResource(std::string_view resource, std::string_view variant) = 0;
    virtual void DownloadResource(std::string_view resource) = 0;
    virtual void DownloadResource(std::string_view resource, std::string_view variant) = 0;
    virtual void DownloadResource(std::string_view resource, AssetDownloadProgress progressChangedTo,
                                  AssetDownloadCallback succeeded, AssetDownloadCallback failed) = 0;
    virtual void DownloadResource(std::string_view resource, std::string_view variant,
                                  AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                                  AssetDownloadCallback failed) = 0;
    virtual void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                           AssetDownloadProgress progressChangedTo,
                                           AssetDownloadCallback succeeded, AssetDownloadCallback failed) = 0;
    virtual bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) = 0;
    virtual void DeleteTemporaryResource(std::string_view url) = 0;
    virtual std::string GetCachedResourcePath(std::string_view resource) = 0;
    virtual std::string GetCachedResourcePath(std::string_view resource, std::string_view variant) = 0;
    virtual std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) = 0;

    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource,
                                                         TextureRequestCallback ended) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource,
                                                         TextureRequestCallback ended,
                                                         TextureRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource,
                                                         std::string_view variant) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, std::string_view variant,
                                                         TextureRequestCallback ended) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, std::string_view variant,
                                                         TextureRequestCallback ended,
                                                         TextureRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                                  std::uint32_t resourceVersion) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                                  std::uint32_t resourceVersion, int format,
                                                                  int mipCount, bool linear) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                                  std::uint32_t resourceVersion,
                                                                  TextureRequestCallback ended,
                                                                  TextureRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                                  std::uint32_t resourceVersion, int format,
                                                                  TextureRequestCallback ended,
                                                                  TextureRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                                  std::uint32_t resourceVersion, int format,
                                                                  int mipCount, bool linear,
                                                                  TextureRequestCallback ended,
                                                                  TextureRequestCallback progressUpdated) = 0;

    // Asset bundles: the same resources and cache, loaded as bundles. A variant naming a bundle
    // (resourceName) that is loaded already is taken from memory.
    virtual bool IsBundleUpToDate(std::string_view resource) = 0;
    virtual bool IsBundleUpToDate(std::string_view resource, std::string_view variant) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, BundleRequestCallback ended) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, BundleRequestCallback ended,
                                                       BundleRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, std::string_view variant) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, std::string_view variant,
                                                       BundleRequestCallback ended) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, std::string_view variant,
                                                       BundleRequestCallback ended,
                                                       BundleRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url,
                                                                std::uint32_t resourceVersion) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                                BundleRequestCallback ended,
                                                                BundleRequestCallback progressUpdated) = 0;
    virtual void DeleteCachedBundle(std::string_view resource) = 0;
    virtual void DeleteCachedBundle(std::string_view resource, std::string_view variant) = 0;
    virtual void DownloadBundle(std::string_view resource) = 0;
    virtual void DownloadBundle(std::string_view resource, std::string_view variant) = 0;
    virtual void DownloadBundle(std::string_view resource, AssetDownloadProgress progressChangedTo,
                                AssetDownloadCallback succeeded, AssetDownloadCallback failed) = 0;
    virtual void DownloadBundle(std::string_view resource, std::string_view variant,
                                AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                                AssetDownloadCallback failed) = 0;
};

// Older name of the contract.
class AssetsModule {
public:
    virtual ~AssetsModule() = default;
};

} // namespace Vantrel::Assets
