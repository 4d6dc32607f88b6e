/*
 * Fills texture and bundle requests from files, after a download where the file has to be fetched
 * first. The two remote entry points mark the request as downloading, attach the download to it
 * and start it; on success their handlers go through the same file loading that local files use.
 * Textures are read and decoded within the call, while bundles load asynchronously and a routine
 * follows them frame by frame. When a load ends, the request gets its result, error and status
 * before Finish. Completion handlers test IsDone first, because a cancelled request has finished
 * already.
 */
#include "framework/kernel/assets/AssetsResourcesLoader.h"

#include "engine/core/Routine.h"
#include "engine/core/ThreadPool.h"
#include "engine/io/AssetBundle.h"
#include "engine/render/Texture2D.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/assets/AssetFileDownloadRequest.h"
#include "framework/kernel/assets/AssetsConfigNode.h"
#include "framework/kernel/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/assets/AssetsUtility.h"
#include "framework/kernel/assets/BundleRequest.h"
#include "framework/kernel/assets/Cache.h"
#include "framework/kernel/assets/TextureRequest.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <chrono>
#include <optional>
#include <thread>
#include <typeinfo>

namespace Vantrel::Assets {
namespace {

using Utility::FileUtility;

// Takes the raw number from the load arguments. A number that matches none of the cases falls out
// of the switch and counts as unsupported.
bool IsSupportedFormat(int format) {
    switch (static_cast<::Engine::TextureFormat>(format)) {
    case ::Engine::TextureFormat::Alpha8:
    case ::Engine::TextureFormat::ARGB4444:
    case ::Engine::TextureFormat::RGB24:
    case ::Engine::TextureFormat::RGBA32:
    case ::Engine::TextureFormat::ARGB32:
    case ::Engine::TextureFormat::RGB565:
    case ::Engine::TextureFormat::RGBAHalf:
    case ::Engine::TextureFormat::RGBAFloat:
    case ::Engine::TextureFormat::R8:
        return true;
    }
    return false;
}

// Runs wholly inside the call, so the request is finished when this returns. With a download
// attached, the file is read from its destination as a global path, and neither path parameter
// decides what is read.
void LoadTexture(TextureRequest& request, const std::string& relativePath,
                 Utility::TargetDirectory targetDirectory) {
    std::optional<FileUtility::Bytes> bytes;
    std::string shownPath = relativePath;
    if (const auto& download = request.FileDownloadRequest()) {
        shownPath = download->DestinationPath();
        bytes = FileUtility::ReadBinaryFile(shownPath, Utility::TargetDirectory::Global);
    } else {
        bytes = FileUtility::ReadBinaryFile(relativePath, targetDirectory);
    }
    std::shared_ptr<::Engine::Texture2D> texture;
    if (!bytes) {
        Log::WarningFormat("Resource \"{0}\" is read as null, please check if file exist.", shownPath);
    } else {
        const ITextureLoadArgs& args = request.TextureLoadArgs();
        ::Engine::TextureFormat format = static_cast<::Engine::TextureFormat>(args.Format());
        // An unlisted format does not fail the load: the texture is created as RGBA32 instead.
        if (!IsSupportedFormat(args.Format())) {
            Log::WarningFormat(
                "Current platform does not support this format {0}. The texture will be decompressed.",
                args.Format());
            format = ::Engine::TextureFormat::RGBA32;
        }
        // The last argument is false for a mip count of 0 or 1 and true for any other, so 5 gives
        // true; the count itself is not passed on.
        texture =
            std::make_shared<::Engine::Texture2D>(4, 4, format, args.MipCount() != 1 && args.MipCount() != 0);
        // Data that cannot be decoded drops the texture, so it ends in the same error branch as a
        // file that could not be read.
        if (!texture->LoadImage(*bytes)) texture.reset();
    }
    if (!texture) {
        request.SetError("Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
        request.SetStatusCode(AssetsRequestStatusCode::ResourceLoadFailed);
    } else {
        Log::InfoFormat("Loaded Texture from path {0}.", shownPath);
        request.SetStatusCode(AssetsRequestStatusCode::Success);
    }
    // Error and status are in place by now and the texture follows before Finish, so code that
    // reacts to the end can read all three.
    request.SetLoadedTexture(texture);
    request.Finish(texture != nullptr);
}

constexpr const char* BundleNotLoaded =
    "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.";

// Ends a bundle load once the worker has read, checked and loaded the file.
// `cached`: the file's path in the asset cache, which a refused file leaves; empty for other files.
void FinishBundleLoad(BundleRequest& request, ::Engine::AssetBundleCreateRequest& load,
                      const std::string& shownPath, const std::string& cached) {
    std::shared_ptr<::Engine::AssetBundle> bundle = load.Bundle();
    bool refused = false;
    // A bundle passes when its version equals or exceeds the required one: required 3 takes 3 or 4
    // and refuses 2. A refused bundle is unloaded and its pointer cleared, so that the code below
    // treats it as a failed load.
    if (bundle && request.RequiredVersion() > bundle->Version()) {
        Log::ErrorFormat("Asset bundle '{0}' has version {1}, below the required version {2}.", shownPath,
                         bundle->Version(), request.RequiredVersion());
        bundle->Unload(false);
        bundle.reset();
        refused = true;
    } else if (!bundle) {
        // A damaged or forged bundle is refused whole; the reason goes to the log.
        Log::ErrorFormat("Asset bundle '{0}' is refused: {1}", shownPath, load.Error());
        // Only damage marks the file itself as bad. A load that failed without damage keeps its
        // cached copy.
        refused = load.IsDamaged();
    }
    // A refused copy must not pass for a good one at the next up-to-date test.
    if (refused && !cached.empty()) Cache::DeleteFile(cached, true);
    request.SetBundle(bundle);
    if (!bundle) {
        request.SetError(BundleNotLoaded);
        request.SetStatusCode(AssetsRequestStatusCode::ResourceLoadFailed);
    } else {
        Log::InfoFormat("Loaded asset bundle \"{0}\" from path {1}.", bundle->Name(), shownPath);
        request.SetStatusCode(AssetsRequestStatusCode::Success);
    }
    request.Finish(request.StatusCode() == AssetsRequestStatusCode::Success);
}

constexpr const char* BundleLoadCutShort = "The asset bundle load was cut short: the framework is shutting down.";

// Follows the load frame by frame. When the framework starts deinitializing first, the request fails
// at once; the worker, which cannot be stopped, is left to finish on the thread pool, which then
// unloads whatever it loaded.
::Engine::Routine TrackBundleLoad(std::shared_ptr<BundleRequest> request,
                                  std::shared_ptr<::Engine::AssetBundleCreateRequest> load, std::string shownPath,
                                  std::string cached, std::shared_ptr<bool> ran) {
    *ran = true;
    // What is used across the suspensions below is held by value in the coroutine, since
    // LoadBundle has returned by the time a later frame resumes it.
    while (!load->IsDone()) {
        // Shutdown is tested on each pass while the load is still running; a load that is already
        // done skips this and finishes normally.
        if (CoreSeam::IsDeinitializing()) {
            ::Engine::ThreadPool::Shared().Enqueue([load = std::move(load)] {
                // The task now owns the reference this routine had, and polls until the bundle can
                // be fetched and unloaded. The move leaves `load` null in the coroutine, which is
                // why this branch must end in co_return.
                while (!load->IsDone())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (auto loaded = load->Bundle()) loaded->Unload(false);
            });
            request->SetProgress(0.0f);
            request->SetBundle(nullptr);
            request->SetError(BundleLoadCutShort);
            request->SetStatusCode(AssetsRequestStatusCode::ClientClosedRequest);
            request->Finish(false);
            co_return;
        }
        request->SetProgress(load->Progress());
        co_yield ::Engine::Wait::NextFrame();
    }
    FinishBundleLoad(*request, *load, shownPath, cached);
}

// Starts the load and normally returns before it is done; the tracking routine ends the request in
// a later frame. The request is taken as a shared pointer because it must live until then.
void LoadBundle(const std::shared_ptr<BundleRequest>& request, const std::string& relativePath,
                Utility::TargetDirectory targetDirectory) {
    std::optional<std::string> path;
    if (const auto& download = request->FileDownloadRequest()) {
        path = download->DestinationPath();
    } else {
        path = FileUtility::GetGlobalPathToFile(relativePath, targetDirectory);
    }
    const std::string shownPath = path.value_or(relativePath);
    // Only a file in the asset cache gets a path here, relative to the cache directory. It stays
    // empty for packaged files, so FinishBundleLoad leaves those in place even when it refuses
    // them.
    std::string cached;
    if (const auto& download = request->FileDownloadRequest()) {
        cached = download->DownloadedFileLocation();
    } else if (targetDirectory == Cache::CacheTargetDirectory) {
        cached = relativePath;
    }
    std::shared_ptr<::Engine::AssetBundleCreateRequest> load =
        ::Engine::AssetBundle::LoadFromFileAsync(path.value_or(std::string()));
    // Set by the routine's first step. It tells a routine that ran but left no valid handle from
    // one that never started; without it, such a load could be finished a second time below.
    auto ran = std::make_shared<bool>(false);
    const ::Engine::Routine routine =
        CoreSeam::StartRoutine(TrackBundleLoad(request, load, shownPath, cached, ran));
    if (routine.IsValid() || *ran) return;
    // Without an engine host nothing advances per frame: the load is awaited at once.
    while (!load->IsDone())
        std::this_thread::yield();
    FinishBundleLoad(*request, *load, shownPath, cached);
}

} // namespace

// Dispatches on the request's dynamic type. A type that is neither texture nor bundle is put back
// to idle and reported by an exception, not through Finish.
void AssetsResourcesLoader::LoadFromFile(const std::shared_ptr<AssetRequest>& request,
                                         const std::string& relativePath,
                                         Utility::TargetDirectory targetDirectory) {
    request->SetState(AssetRequestState::Loading);
    if (auto* texture = dynamic_cast<TextureRequest*>(request.get())) {
        LoadTexture(*texture, relativePath, targetDirectory);
        return;
    }
    if (auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
        LoadBundle(bundle, relativePath, targetDirectory);
        return;
    }
    request->SetState(AssetRequestState::Idle);
    Exceptions::Throw(
        ArgumentException(std::string("Unsupported AssetRequest type: ") + typeid(*request).name() + "."));
}

void AssetsResourcesLoader::LoadRemoteTemporary(const std::shared_ptr<AssetRequest>& request,
                                                const std::string& relativeSavePath, const std::string& url,
                                                std::uint32_t version, const DownloadFactory& factory) {
    request->SetState(AssetRequestState::Downloading);
    std::shared_ptr<AssetFileDownloadRequest> download = factory(url, relativeSavePath, version, nullptr);
    // No download means that the factory refused the URL, and the request fails within the call.
    // GetMessage has a text for BadWebRequest, so the optional can be dereferenced directly.
    if (!download) {
        request->SetError(
            std::string(*AssetsRequestStatusCode::GetMessage(AssetsRequestStatusCode::BadWebRequest)));
        request->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        request->Finish(false);
        return;
    }
    // Attached before the start, because LoadTexture and LoadBundle take the file's path from the
    // attached download.
    request->SetFileDownloadRequest(download);
    download->StartDownload([request](float progress) { request->SetProgress(progress); },
                            [request](IAssetFileDownloadRequest& done) {
                                if (request->IsDone()) return; // cancelled: it has finished already
                                LoadFromFile(request, done.DownloadedFileLocation(),
                                             Cache::CacheTargetDirectory);
                            },
                            [request](IAssetFileDownloadRequest& failed) {
                                if (request->IsDone()) return;
                                request->SetError(failed.Error());
                                request->SetStatusCode(failed.StatusCode());
                                request->SetState(AssetRequestState::Idle);
                                request->Finish(false);
                            });
}

void AssetsResourcesLoader::LoadRemoteVariant(const std::shared_ptr<AssetRequest>& request,
                                              std::shared_ptr<AssetsConfigNode> node, const std::string& url,
                                              AssetsResource& resource, AssetsResourceVariant& variant,
                                              const DownloadFactory& factory) {
    request->SetState(AssetRequestState::Downloading);
    const std::string savePath = AssetsUtility::GetVariantCachePath(resource, variant);
    std::shared_ptr<AssetFileDownloadRequest> download =
        factory(url, savePath, variant.requiredVersion, &variant);
    if (!download) {
        request->SetError(
            std::string(*AssetsRequestStatusCode::GetMessage(AssetsRequestStatusCode::BadWebRequest)));
        request->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        request->Finish(false);
        return;
    }
    request->SetFileDownloadRequest(download);
    // This raw pointer leads into the node's vectors. The captured node keeps them alive, but
    // adding or removing resources or variants during a download could move the variant and leave
    // the pointer dangling.
    AssetsResourceVariant* target = &variant;
    // Recorded before the start, so that a download ending at once finds its own entry to clear.
    // Set afterwards, it would leave the variant marked as downloading with nothing running.
    variant.DownloadRequest = request;
    download->StartDownload([request](float progress) { request->SetProgress(progress); },
                            [request, node, target](IAssetFileDownloadRequest& done) {
                                // A cancelled request has finished already: it finishes once.
                                if (!request->IsDone()) {
                                    LoadFromFile(request, done.DownloadedFileLocation(),
                                                 Cache::CacheTargetDirectory);
                                }
                                // Cleared only while the entry is still this request's own, as a
                                // later request may have taken its place.
                                if (target->DownloadRequest == request) target->DownloadRequest.reset();
                            },
                            [request, node, target](IAssetFileDownloadRequest& failed) {
                                // The entry is freed before Finish, so code that reacts to the
                                // failure can start the variant's download again at once.
                                if (target->DownloadRequest == request) target->DownloadRequest.reset();
                                if (request->IsDone()) return;
                                request->SetError(failed.Error());
                                request->SetStatusCode(failed.StatusCode());
                                request->SetState(AssetRequestState::Idle);
                                request->Finish(false);
                            });
}

} // namespace Vantrel::Assets
