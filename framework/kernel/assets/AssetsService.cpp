/*
 * Serves configured resources and plain URLs as files, textures or bundles, from a packaged copy,
 * the cache or a server. Calls by name look the resource and variant up in the shared
 * configuration node, then go through one common path for downloads and one for loads; calls by
 * URL skip the lookup and work from a cache path derived from the address. A configured download
 * is recorded in its variant, which is how later calls find, join or cancel it. Initialize has to
 * run first, since it supplies the node; after Deinitialize, lookups by name throw.
 */
#include "framework/kernel/assets/AssetsService.h"

#include "engine/core/Reflect.h"
#include "engine/io/AssetBundle.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/assets/AssetsUtility.h"
#include "framework/kernel/assets/Cache.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/web/FileDownloadRequest.h"

#include <algorithm>

namespace Vantrel::Assets {

ENGINE_REFLECT_BASES(AssetsService, "Vantrel.Assets.AssetsService", BASES(CoreService, IAssetsService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()})));

namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

// The text starts with a space because the log formats put it right after the quoted resource
// name. An identifier of hd adds the words variant "hd"; a default variant adds nothing.
std::string VariantText(const AssetsResourceVariant& variant) {
    return variant.identifier.empty() ? std::string() : " variant \"" + variant.identifier + "\"";
}

// Path of the sidecar that describes a cached file. Callers pass the bare cache path, without the
// content's extension, since that is where the sidecar sits.
std::string MetaOf(std::string_view path) {
    return std::string(path) + std::string(Cache::MetaExtension);
}

} // namespace

// The loader calls this factory before its own function returns, so the captured service pointer
// ends up in no download handler. The configuration is read at each call, which lets the factory
// be built before Initialize.
AssetsService::AssetsService() {
    _factory = [this](const std::string& url, const std::string& savePath, std::uint32_t version,
                      const AssetsResourceVariant* variant) {
        return MakeDownload(url, savePath, version, variant);
    };
}

AssetsService::~AssetsService() = default;

// The node must be set before ClearCache, which does nothing without one. Default variants added
// before this call are dropped.
void AssetsService::Initialize() {
    _node =
        CoreSeam::GetConfig().GetDeserializedPropertyTree<AssetsConfigNode>(AssetsConfigNode::ConfigKey);
    // Without a configured section the defaults apply: no resources, so every lookup by name
    // throws, and no plain HTTP hosts. HTTPS downloads by URL remain possible, under the default
    // timeout and size cap.
    if (!_node) _node = std::make_shared<AssetsConfigNode>();
    _defaultVariants.clear();
    ClearCache();
}

// Downloads are cancelled while the node is still there, because CancelAllDownloads finds them
// through it. Once it is reset, Resource throws for every name and MakeDownload returns null.
void AssetsService::Deinitialize() {
    _defaultVariants.clear();
    CancelAllDownloads();
    _node.reset();
}

// These names decide whenever a call names no variant. They are appended unchecked and duplicates
// stay; a resource that has variants but none of these names then causes an ArgumentException.
void AssetsService::AddDefaultVariant(std::string variantIdentifier) {
    _defaultVariants.push_back(std::move(variantIdentifier));
}

// Returns a reference into the node, valid as long as the node lives and its resource list is
// unchanged. A normal return also proves that _node is set, which DownloadUrl and Download rely on
// when they use it unchecked.
AssetsResource& AssetsService::Resource(std::string_view name) {
    AssetsResource* resource = _node ? _node->FindResource(name) : nullptr;
    if (resource && !AssetsUtility::IsSafeIdentifier(resource->identifier)) {
        // Identifiers name places in the cache: one that would leave it is not served.
        Log::ErrorFormat("Resource identifier \"{0}\" is not a valid cache path.", resource->identifier);
        resource = nullptr;
    }
    if (!resource)
        throw ArgumentException("Could not find resource named \"" + std::string(name) +
                                "\" in Assets config.");
    return *resource;
}

// A null pointer means that the caller named no variant, so the default names decide. A pointer to
// a name, even an empty one, is looked up as given.
AssetsResourceVariant& AssetsService::Variant(AssetsResource& resource, const std::string_view* variant) {
    AssetsResourceVariant& found =
        variant ? resource.GetVariant(*variant) : resource.GetVariant(_defaultVariants);
    // An empty identifier is normal for the default variant and skips the test. An unusable one
    // reaches the caller as the same exception type as a missing variant.
    if (!found.identifier.empty() && !AssetsUtility::IsSafeIdentifier(found.identifier)) {
        Log::ErrorFormat("Variant identifier \"{0}\" is not a valid cache path.", found.identifier);
        throw ArgumentException("Variant with identifier \"" + found.identifier + "\" does not exist in \"" +
                                resource.identifier + "\" resource.");
    }
    return found;
}

// A variant's own server replaces the shared one as a whole; the two are not merged. Needs a node,
// so callers resolve the resource first.
std::string AssetsService::DownloadUrl(const AssetsResourceVariant& variant) const {
    const std::string& server =
        variant.customServerConfig.url.empty() ? _node->serverConfig.url : variant.customServerConfig.url;
    return AssetsUtility::CombineUri(server, variant.serverRelativePath);
}

// The sidecar records the extension under which the content was stored. For a bare path x/icon and
// a recorded .png the result is x/icon.png; with no readable sidecar it is x/icon. The content
// file itself is not looked for, so the returned path may name nothing.
std::string AssetsService::ContentPath(const AssetsResource& resource,
                                       const AssetsResourceVariant& variant) const {
    const std::string path = AssetsUtility::GetVariantCachePath(resource, variant);
    if (FileUtility::FileExists(MetaOf(path), Cache::CacheTargetDirectory)) {
        if (auto metadata = Cache::LoadFileMeta(MetaOf(path))) {
            // The joined path is tested again because the extension comes from a file on disk, not
            // from the configuration. If it fails, the bare path is used.
            if (AssetsUtility::IsSafeIdentifier(path + metadata->fileExtension))
                return path + metadata->fileExtension;
        }
    }
    return path;
}

// The packaged copy is asked first and must be both new enough and present. With a required
// version of 3, a packaged 3 answers at once, while a packaged 2 leaves the decision to the cache.
bool AssetsService::IsUpToDate(AssetsResourceVariant& variant, const AssetsResource& resource) const {
    if (!variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion &&
        FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets)) {
        return true;
    }
    // A copy stored with its content-type extension has its sidecar beside the bare cache path.
    const std::string path = AssetsUtility::GetVariantCachePath(resource, variant);
    const std::string content = ContentPath(resource, variant);
    // No extension was added, so the content sits at the bare path itself and the cache's own test
    // is enough.
    if (content == path) return Cache::IsCachedVersionUpToDate(path, variant.requiredVersion);
    // A sidecar alone does not count: the content may be gone, and then the variant has to be
    // fetched again.
    if (!FileUtility::FileExists(content, Cache::CacheTargetDirectory)) return false;
    auto metadata = Cache::LoadFileMeta(MetaOf(path));
    return metadata && metadata->fileVersion >= variant.requiredVersion;
}

std::shared_ptr<AssetFileDownloadRequest>
AssetsService::MakeDownload(const std::string& url, const std::string& savePath, std::uint32_t version,
                            const AssetsResourceVariant* variant) const {
    // Downloads by resource and by URL both pass this address test, directly or through _factory,
    // before a request is created. Null is the refusal, which the callers report as BadWebRequest.
    if (!_node || !_node->IsUrlAllowed(url)) {
        Log::ErrorFormat(
            "Refused to download `{0}`: only HTTPS, or plain HTTP to a host allowed in the configuration.",
            url);
        return nullptr;
    }
    auto download = std::make_shared<AssetFileDownloadRequest>(url, savePath, version, _node->timeout);
    download->SetMaxBytes(_node->maxDownloadBytes);
    // Downloads by URL alone pass no variant and so carry no expected digest; the size cap applies
    // to both kinds.
    if (variant) download->SetExpectedSha256(variant->sha256);
    return download;
}

// --- Downloads

bool AssetsService::IsDownloadingResource(std::string_view resource) {
    AssetsResource& found = Resource(resource);
    return Variant(found, nullptr).IsDownloading();
}

bool AssetsService::IsDownloadingResource(std::string_view resource, std::string_view variant) {
    AssetsResource& found = Resource(resource);
    return Variant(found, &variant).IsDownloading();
}

// Null when nothing is being downloaded. Otherwise the dynamic type depends on who started it:
// DownloadResource leaves a plain AssetRequest, while a load leaves its own texture or bundle
// request.
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view resource) {
    AssetsResource& found = Resource(resource);
    return Variant(found, nullptr).DownloadRequest;
}

std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view resource,
                                                                        std::string_view variant) {
    AssetsResource& found = Resource(resource);
    return Variant(found, &variant).DownloadRequest;
}

void AssetsService::CancelDownload(std::string_view resource) {
    AssetsResource& found = Resource(resource);
    AssetsResourceVariant& variant = Variant(found, nullptr);
    // Having nothing to cancel is only worth a warning, whereas an unknown name throws in the
    // lookups above.
    if (!variant.DownloadRequest) {
        Log::WarningFormat("There is no asset download request being active for the resource: {0}.",
                           resource);
        return;
    }
    CancelVariant(variant);
}

void AssetsService::CancelDownload(std::string_view resource, std::string_view variant) {
    AssetsResource& found = Resource(resource);
    AssetsResourceVariant& target = Variant(found, &variant);
    if (!target.DownloadRequest) {
        Log::WarningFormat(
            "There is no asset download request being active for the resource: {0} with variant {1}.",
            resource, variant);
        return;
    }
    CancelVariant(target);
}

// The local copy keeps the request alive through the call, as the download's handlers may clear
// the variant's reference meanwhile. A request that has moved on to Loading is left to finish.
void AssetsService::CancelVariant(AssetsResourceVariant& variant) {
    std::shared_ptr<AssetRequest> request = variant.DownloadRequest;
    if (request && request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

// Where a resource has variants, its default variant is skipped, because lookups do not yield it
// then. Downloads by URL alone are recorded in no variant, so this does not reach them.
void AssetsService::CancelAllDownloads() {
    if (!_node) return;
    for (AssetsResource& resource : _node->resources) {
        if (resource.HasVariants()) {
            for (AssetsResourceVariant& variant : resource.variants) {
                if (variant.IsDownloading()) CancelVariant(variant);
            }
        } else if (resource.defaultVariant.IsDownloading()) {
            CancelVariant(resource.defaultVariant);
        }
    }
}

// True can rest on the packaged copy alone, with nothing in the cache.
bool AssetsService::IsResourceUpToDate(std::string_view resource) {
    AssetsResource& found = Resource(resource);
    return IsUpToDate(Variant(found, nullptr), found);
}

bool AssetsService::IsResourceUpToDate(std::string_view resource, std::string_view variant) {
    AssetsResource& found = Resource(resource);
    return IsUpToDate(Variant(found, &variant), found);
}

// The content path is resolved before the deletion, while the sidecar can still tell the
// extension. A packaged copy is not touched, so IsResourceUpToDate may answer true even
// afterwards.
void AssetsService::DeleteCachedResource(std::string_view resource) {
    AssetsResource& found = Resource(resource);
    Cache::DeleteFile(ContentPath(found, Variant(found, nullptr)), true);
}

void AssetsService::DeleteCachedResource(std::string_view resource, std::string_view variant) {
    AssetsResource& found = Resource(resource);
    Cache::DeleteFile(ContentPath(found, Variant(found, &variant)), true);
}

void AssetsService::DownloadResource(std::string_view resource) {
    Download(resource, nullptr, nullptr, nullptr, nullptr);
}

// The pointer to the parameter is read only during the call, for the lookup; nothing keeps it.
void AssetsService::DownloadResource(std::string_view resource, std::string_view variant) {
    Download(resource, &variant, nullptr, nullptr, nullptr);
}

void AssetsService::DownloadResource(std::string_view resource, AssetDownloadProgress progressChangedTo,
                                     AssetDownloadCallback succeeded, AssetDownloadCallback failed) {
    Download(resource, nullptr, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadResource(std::string_view resource, std::string_view variant,
                                     AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                                     AssetDownloadCallback failed) {
    Download(resource, &variant, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

// Tries the cheapest source first: a copy that is up to date, then one under the older path, then
// a running download to join, and only then a new download. The caller's callbacks run before this
// returns in the first two cases and when the request is refused.
void AssetsService::Download(std::string_view resource, const std::string_view* variantName,
                             AssetDownloadProgress progressChangedTo, AssetDownloadCallback succeeded,
                             AssetDownloadCallback failed) {
    AssetsResource& found = Resource(resource);
    AssetsResourceVariant& variant = Variant(found, variantName);
    const std::string url = DownloadUrl(variant);
    const std::string path = AssetsUtility::GetVariantCachePath(found, variant);
    // Reports a file that is already there through the same callbacks as a real download: progress
    // 1, then a request finalized without having been started. It captures by reference, so it
    // must not be kept beyond this call.
    const auto served = [&](std::string location) {
        auto request = std::make_shared<AssetFileDownloadRequest>(url, std::move(location),
                                                                  variant.requiredVersion, _node->timeout);
        if (progressChangedTo) progressChangedTo(1.0f);
        request->Finalize(true);
        if (succeeded) succeeded(*request);
    };
    if (IsUpToDate(variant, found)) {
        served(ContentPath(found, variant));
        return;
    }
    // This location is derived from the server path. A copy there that is new enough is moved,
    // which saves a download; equal paths leave nothing to move.
    const std::string olderPath = AssetsUtility::GetFilePathInCache(variant.serverRelativePath);
    if (olderPath != path && AssetsUtility::IsSafeIdentifier(olderPath) &&
        Cache::IsCachedVersionUpToDate(olderPath, variant.requiredVersion)) {
        Log::InfoFormat("Moving resource \"{0}\"{1} to the new path...", found.identifier,
                        VariantText(variant));
        Cache::MoveFile(olderPath, path);
        served(path);
        return;
    }
    if (variant.DownloadRequest) {
        // One download per variant: a second caller joins the running one and hears its outcome.
        auto running =
            std::dynamic_pointer_cast<AssetFileDownloadRequest>(variant.DownloadRequest->FileDownloadRequest());
        // The callbacks are passed without a move because they are still needed below when Join
        // declines. Without a file download to join, or after such a refusal, the caller gets
        // AlreadyDownloading.
        if (running && running->Join(progressChangedTo, succeeded, failed)) return;
        FailedProcessingAssetFileDownloadRequest busy(url);
        busy.SetStatusCode(AssetsRequestStatusCode::AlreadyDownloading);
        if (progressChangedTo) progressChangedTo(1.0f);
        if (failed) failed(busy);
        return;
    }
    std::shared_ptr<AssetFileDownloadRequest> download =
        MakeDownload(url, path, variant.requiredVersion, &variant);
    if (!download) {
        FailedProcessingAssetFileDownloadRequest refused(url);
        refused.SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        if (progressChangedTo) progressChangedTo(1.0f);
        if (failed) failed(refused);
        return;
    }
    // This request stands for the download alone: nothing is loaded into memory. It gives
    // CancelDownload and GetCurrentDownloadRequest something to find, and once this method
    // returns, the variant's reference keeps it alive.
    auto request = std::make_shared<AssetRequest>();
    request->SetState(AssetRequestState::Downloading);
    request->SetFileDownloadRequest(download);
    variant.DownloadRequest = request;
    // The handlers hold the request and the node weakly: the request holds the download they sit on.
    std::weak_ptr<AssetRequest> weakRequest = request;
    // The variant is reached through a raw pointer into the node. Handlers lock the node first, so
    // a variant whose configuration is gone is left alone.
    std::weak_ptr<AssetsConfigNode> weakNode = _node;
    AssetsResourceVariant* target = &variant;
    Web::FileDownloadRequest& file = download->FileRequest();
    file.DownloadProgressChangedTo.Add([weakRequest](float progress) {
        if (auto held = weakRequest.lock()) held->SetProgress(progress);
    });
    file.Succeded.Add([weakRequest, weakNode, target] {
        auto held = weakRequest.lock();
        if (!held) return;
        // The local `held` keeps the request alive once the variant lets go of it. The comparison
        // protects a newer request that may have taken its place.
        if (weakNode.lock() && target->DownloadRequest == held) target->DownloadRequest.reset();
        if (held->IsDone()) return; // cancelled: it has finished already
        held->SetStatusCode(AssetsRequestStatusCode::Success);
        held->Finish(true);
        held->SetState(AssetRequestState::Idle);
    });
    file.Failed.Add([weakRequest, weakNode, target, &file] {
        auto held = weakRequest.lock();
        if (!held) return;
        if (weakNode.lock() && target->DownloadRequest == held) target->DownloadRequest.reset();
        if (held->IsDone()) return;
        held->SetError(file.Error().value_or(""));
        // The file request reports in the downloader's own codes; a 102, for example, becomes
        // ResourceSaveFailed (100).
        held->SetStatusCode(AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(file.StatusCode()));
        held->SetState(AssetRequestState::Idle);
        held->Finish(false);
    });
    Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", found.identifier,
                    VariantText(variant));
    // Started last, with the handlers attached and the variant marked, so an immediate end is
    // handled like a later one.
    download->StartDownload(std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

// Works from the address alone. A copy that is new enough is reported at once; otherwise the
// address is downloaded to its cache path. Where neither happens, control reaches the common
// failure report at the bottom.
void AssetsService::DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                              AssetDownloadProgress progressChangedTo,
                                              AssetDownloadCallback succeeded, AssetDownloadCallback failed) {
    const std::string address(url);
    // Set when the address was usable but the download was refused; only then is the failure
    // marked BadWebRequest. An empty address or an unusable cache path keeps the status the failed
    // request was created with.
    bool processed = false;
    if (address.empty()) {
        Log::ErrorFormat("Invalid url `{0}`.", address);
    } else {
        bool upToDate = false;
        const std::optional<std::string> cached =
            Cache::GetCachedFilePathForUrl(address, resourceVersion, upToDate);
        if (cached && upToDate) {
            if (progressChangedTo) progressChangedTo(1.0f);
            auto request =
                std::make_shared<AssetFileDownloadRequest>(address, *cached, resourceVersion, _node->timeout);
            request->Finalize(true);
            if (succeeded) succeeded(*request);
            return;
        }
        std::shared_ptr<AssetMetadata> metadata;
        const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(address, metadata);
        // With metadata, the path ends in the recorded extension, which is cut off because a
        // download is given the bare path. For t/abc.png and .png, 9 minus 4 leaves the 5
        // characters t/abc.
        const std::string base =
            metadata ? path.substr(0, path.size() - metadata->fileExtension.size()) : path;
        if (AssetsUtility::IsSafeIdentifier(base)) {
            // An older copy gives way to the new download.
            if (cached) Cache::DeleteFile(*cached, false);
            if (auto download = MakeDownload(address, base, resourceVersion, nullptr)) {
                Log::InfoFormat("Downloading resource \"{0}\" from remote server...", address);
                download->StartDownload(std::move(progressChangedTo), std::move(succeeded),
                                        std::move(failed));
                return;
            }
            processed = true;
        } else {
            Log::WarningFormat("Cache processing failed `{0}`. This will result in a failed request.",
                               address);
        }
    }
    FailedProcessingAssetFileDownloadRequest request(address);
    if (processed) request.SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
    if (progressChangedTo) progressChangedTo(1.0f);
    if (failed) failed(request);
}

bool AssetsService::IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) {
    bool upToDate = false;
    const auto cached = Cache::GetCachedFilePathForUrl(url, resourceVersion, upToDate);
    return cached && upToDate;
}

void AssetsService::DeleteTemporaryResource(std::string_view url) {
    std::shared_ptr<AssetMetadata> metadata;
    const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
    // The path includes the recorded extension when metadata is found. One that fails the test is
    // ignored without a log line.
    if (AssetsUtility::IsSafeIdentifier(path)) Cache::DeleteFile(path, true);
}

// Neither the version nor the content's presence is tested here, so getting a path is no sign that
// a current copy exists.
std::string AssetsService::GetCachedResourcePath(std::string_view resource) {
    AssetsResource& found = Resource(resource);
    return FileUtility::GetGlobalPathToFile(ContentPath(found, Variant(found, nullptr)),
                                            Cache::CacheTargetDirectory)
        .value_or("");
}

std::string AssetsService::GetCachedResourcePath(std::string_view resource, std::string_view variant) {
    AssetsResource& found = Resource(resource);
    return FileUtility::GetGlobalPathToFile(ContentPath(found, Variant(found, &variant)),
                                            Cache::CacheTargetDirectory)
        .value_or("");
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(std::string_view url) {
    std::shared_ptr<AssetMetadata> metadata;
    const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
    // Metadata stands for a known copy. Without it there is no path, unlike GetCachedResourcePath,
    // which goes on with the bare one.
    if (!metadata) return std::nullopt;
    return FileUtility::GetGlobalPathToFile(path, Cache::CacheTargetDirectory);
}

// --- Texture loads

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource) {
    // All overloads by name end in Load: a null variant pointer selects by the default names, and
    // null callbacks are not registered.
    return Load(resource, nullptr, nullptr, nullptr);
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource,
                                                            TextureRequestCallback ended) {
    return Load(resource, nullptr, std::move(ended), nullptr);
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource,
                                                            TextureRequestCallback ended,
                                                            TextureRequestCallback progressUpdated) {
    return Load(resource, nullptr, std::move(ended), std::move(progressUpdated));
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource,
                                                            std::string_view variant) {
    return Load(resource, &variant, nullptr, nullptr);
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource,
                                                            std::string_view variant,
                                                            TextureRequestCallback ended) {
    return Load(resource, &variant, std::move(ended), nullptr);
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource,
                                                            std::string_view variant,
                                                            TextureRequestCallback ended,
                                                            TextureRequestCallback progressUpdated) {
    return Load(resource, &variant, std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::Load(std::string_view resource,
                                                     const std::string_view* variantName,
                                                     TextureRequestCallback ended,
                                                     TextureRequestCallback progressUpdated) {
    AssetsResource& found = Resource(resource);
    AssetsResourceVariant& variant = Variant(found, variantName);
    auto request = std::make_shared<TextureRequest>();
    // Callbacks are added before the load starts, because a packaged or cached texture is decoded
    // inside StartLoad. `ended` may then run before the caller has the returned request.
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    StartLoad(request, found, variant);
    return request;
}

// Adds two steps to the texture case: the required version, which the loader compares with the
// version inside the bundle, and a lookup among bundles already in memory.
std::shared_ptr<IBundleRequest> AssetsService::LoadBundleOf(std::string_view resource,
                                                            const std::string_view* variantName,
                                                            BundleRequestCallback ended,
                                                            BundleRequestCallback progressUpdated) {
    AssetsResource& found = Resource(resource);
    AssetsResourceVariant& variant = Variant(found, variantName);
    auto request = std::make_shared<BundleRequest>();
    request->SetRequiredVersion(variant.requiredVersion);
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    if (!variant.resourceName.empty()) {
        // A bundle that is already in memory is reused, as loading it again can fail. The request
        // then finishes here, without file access or download.
        if (std::shared_ptr<::Engine::AssetBundle> loaded = ::Engine::AssetBundle::FindLoaded(variant.resourceName)) {
            Log::InfoFormat("Loading asset bundle \"{0}\" from memory...", variant.resourceName);
            request->SetBundle(std::move(loaded));
            request->Finish(true);
            return request;
        }
    }
    StartLoad(request, found, variant);
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource) {
    return LoadBundleOf(resource, nullptr, nullptr, nullptr);
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource, BundleRequestCallback ended) {
    return LoadBundleOf(resource, nullptr, std::move(ended), nullptr);
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource, BundleRequestCallback ended,
                                                          BundleRequestCallback progressUpdated) {
    return LoadBundleOf(resource, nullptr, std::move(ended), std::move(progressUpdated));
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource, std::string_view variant) {
    return LoadBundleOf(resource, &variant, nullptr, nullptr);
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource, std::string_view variant,
                                                          BundleRequestCallback ended) {
    return LoadBundleOf(resource, &variant, std::move(ended), nullptr);
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource, std::string_view variant,
                                                          BundleRequestCallback ended,
                                                          BundleRequestCallback progressUpdated) {
    return LoadBundleOf(resource, &variant, std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string_view url,
                                                                   std::uint32_t resourceVersion) {
    return LoadTemporaryBundle(url, resourceVersion, nullptr, nullptr);
}
std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string_view url,
                                                                   std::uint32_t resourceVersion,
                                                                   BundleRequestCallback ended,
                                                                   BundleRequestCallback progressUpdated) {
    // A URL brings no configured bundle name, so there is no search among loaded bundles here.
    auto request = std::make_shared<BundleRequest>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    StartTemporaryLoad(request, std::string(url), resourceVersion);
    return request;
}

// Chooses the source in the order packaged copy, cache, older cache path, server. The first three
// go straight to the file; for the last, the loader takes over once the download has ended.
void AssetsService::StartLoad(const std::shared_ptr<AssetRequest>& request, AssetsResource& found,
                              AssetsResourceVariant& variant) {
    const std::string v = VariantText(variant);

    if (!variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion &&
        FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets)) {
        // Equal versions pass quietly. A packaged copy above the required version is still loaded,
        // after the warning.
        if (variant.versionInStreamingAssets > variant.requiredVersion) {
            Log::WarningFormat(
                "Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause "
                "unexpected error in future updates.",
                found.identifier, v);
        }
        Log::InfoFormat("Loading resource \"{0}\"{1} from streaming assets...", found.identifier, v);
        AssetsResourcesLoader::LoadFromFile(request, variant.streamingAssetsPath,
                                            TargetDirectory::StreamingAssets);
        return;
    }
    const std::string path = AssetsUtility::GetVariantCachePath(found, variant);
    const std::string olderPath = AssetsUtility::GetFilePathInCache(variant.serverRelativePath);
    // After a move the code goes on to the cache load at the end instead of returning. Testing for
    // a current copy first keeps a good file at the new path from being replaced by the older one.
    if (!IsUpToDate(variant, found) && olderPath != path && AssetsUtility::IsSafeIdentifier(olderPath) &&
        Cache::IsCachedVersionUpToDate(olderPath, variant.requiredVersion)) {
        Log::InfoFormat("Moving resource \"{0}\"{1} to the new path...", found.identifier, v);
        Cache::MoveFile(olderPath, path);
    } else if (!IsUpToDate(variant, found)) {
        // Unlike Download, a load does not join a running download: it fails with
        // AlreadyDownloading and leaves the running one undisturbed.
        if (variant.DownloadRequest) {
            request->SetError(
                "Another request is already downloading the resource variant. Check if any request is "
                "downloading the variant before starting the download. ");
            request->SetState(AssetRequestState::Idle);
            request->SetStatusCode(AssetsRequestStatusCode::AlreadyDownloading);
            request->Finish(false);
            return;
        }
        Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", found.identifier, v);
        // The loader gets shared ownership of the node, so Deinitialize can drop its own reference
        // while download handlers still use the variant.
        AssetsResourcesLoader::LoadRemoteVariant(request, _node, DownloadUrl(variant), found, variant,
                                                 _factory);
        return;
    }
    Log::InfoFormat("Loading resource \"{0}\"{1} from local cache...", found.identifier, v);
    // The content path is resolved only now, since a move above may have brought a sidecar whose
    // extension changes it.
    AssetsResourcesLoader::LoadFromFile(request, ContentPath(found, variant), Cache::CacheTargetDirectory);
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion) {
    return LoadTemporary(url, resourceVersion, nullptr, nullptr, nullptr);
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion,
                                                                     int format, int mipCount, bool linear) {
    return LoadTemporary(url, resourceVersion, std::make_shared<TextureLoadArgs>(format, mipCount, linear),
                         nullptr, nullptr);
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion,
                                                                     TextureRequestCallback ended,
                                                                     TextureRequestCallback progressUpdated) {
    return LoadTemporary(url, resourceVersion, nullptr, std::move(ended), std::move(progressUpdated));
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion,
                                                                     int format, TextureRequestCallback ended,
                                                                     TextureRequestCallback progressUpdated) {
    return LoadTemporary(url, resourceVersion, std::make_shared<TextureLoadArgs>(format), std::move(ended),
                         std::move(progressUpdated));
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion,
                                                                     int format, int mipCount, bool linear,
                                                                     TextureRequestCallback ended,
                                                                     TextureRequestCallback progressUpdated) {
    return LoadTemporary(url, resourceVersion, std::make_shared<TextureLoadArgs>(format, mipCount, linear),
                         std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporary(std::string_view url, std::uint32_t version,
                                                              std::shared_ptr<ITextureLoadArgs> args,
                                                              TextureRequestCallback ended,
                                                              TextureRequestCallback progressUpdated) {
    auto request = std::make_shared<TextureRequest>(std::move(args));
    // As in Load, callbacks come first, because a cached file can finish the request before this
    // returns.
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    StartTemporaryLoad(request, std::string(url), version);
    return request;
}

// Follows the same lookup and path rules as DownloadTemporaryResource, but the outcome goes to the
// request, and the loader reads the file into it after the download.
void AssetsService::StartTemporaryLoad(const std::shared_ptr<AssetRequest>& request, const std::string& address,
                                       std::uint32_t version) {
    bool upToDate = false;
    const std::optional<std::string> cached = Cache::GetCachedFilePathForUrl(address, version, upToDate);
    if (cached && upToDate) {
        Log::InfoFormat("Will load resource '{0}' from local cache under path '{1}'.", address, *cached);
        AssetsResourcesLoader::LoadFromFile(request, *cached, Cache::CacheTargetDirectory);
        return;
    }
    Log::InfoFormat("Will download resource '{0}' from remote server.", address);
    std::shared_ptr<AssetMetadata> metadata;
    const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(address, metadata);
    const std::string base = metadata ? path.substr(0, path.size() - metadata->fileExtension.size()) : path;
    // Failing here finishes the request within the call, before any older copy is deleted.
    if (address.empty() || !AssetsUtility::IsSafeIdentifier(base)) {
        request->SetError("Request failed during processing.");
        request->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        request->Finish(false);
        return;
    }
    if (cached) Cache::DeleteFile(*cached, false);
    AssetsResourcesLoader::LoadRemoteTemporary(request, base, address, version, _factory);
}

// --- Clean-up

void AssetsService::ClearCache() {
    // Two folders follow different rules: resource files stay as long as the configuration names
    // them, temporary files as long as they have been used recently.
    if (!_node) return;
    if (auto entries = Cache::GetFilesInDirectory(AssetsUtility::ResourcesRelativePath)) {
        for (AssetsResource& resource : _node->resources) {
            // A resource with an unusable identifier is not served, so its file is not kept
            // either; the same goes for variants below.
            if (!AssetsUtility::IsSafeIdentifier(resource.identifier)) continue;
            for (AssetsResourceVariant* variant :
                 resource.HasVariants() ? resource.GetVariants()
                                        : std::vector<AssetsResourceVariant*>{&resource.defaultVariant}) {
                if (!variant->identifier.empty() && !AssetsUtility::IsSafeIdentifier(variant->identifier))
                    continue;
                // The listing names the content file, with the extension its sidecar records.
                const std::string kept = ContentPath(resource, *variant);
                // Each configured file is struck from the listing by exact string comparison; what
                // remains belongs to no configured variant. An outdated copy is struck too, as its
                // version is not looked at. With no configured resources the listing stays whole,
                // and every file in it is deleted.
                entries->erase(std::remove(entries->begin(), entries->end(), kept), entries->end());
            }
        }
        for (const std::string& entry : *entries) {
            Log::InfoFormat("Removed undefined assets resource from the cache: {0}", entry);
            Cache::DeleteFile(entry, true);
        }
    }
    if (auto entries = Cache::GetFilesInDirectory(AssetsUtility::TemporaryFilesRelativePath)) {
        const auto now = std::chrono::system_clock::now();
        const auto retention = _node->TemporaryResourcesRetention();
        for (const std::string& entry : *entries) {
            const auto accessed = Cache::GetLastAccessTimeToFile(entry);
            // A file without a known access time stays. With a retention of 7 days, a file last
            // used 8 days ago goes and one used 6 days ago stays.
            if (accessed && now - *accessed > retention) {
                Log::InfoFormat("Removed unused assets temporary file from the cache: {0}", entry);
                Cache::DeleteFile(entry, false);
            }
        }
    }
}

} // namespace Vantrel::Assets
