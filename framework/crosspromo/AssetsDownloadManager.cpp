/*
 * Keeps one record per file address and feeds waiting records, by priority, to the assets service
 * while download slots are free. QueueAssetDownload records who needs a file and tries to start a
 * download; the success and failure handlers free the slot and try the next one. A record outlives
 * its download, so a later request for the same address is answered from the stored path or held
 * back by the retry time. Methods that hold the lock call others that take it again, which is why
 * the mutex is recursive.
 */
#include "framework/crosspromo/AssetsDownloadManager.h"

#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/assets/IAssetsService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::CrossPromo {

AssetsDownloadManager::~AssetsDownloadManager() = default;

void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                                               std::shared_ptr<AdData> element, float priority) {
    std::lock_guard lock(requestLock);
    if (auto found = requests.find(remoteUrl); found != requests.end()) {
        const RequestPtr& request = found->second;
        if (element) request->elements.push_back(element);
        if (request->localUrl.empty()) {
            if (std::optional<float> key = queue.GetPriority(request)) {
                // Both keys are halved and the smaller wins, so repeated interest moves a positive
                // key forward: waiting at 4 and asked again at 10 gives min(2, 5) = 2; asked again
                // at 1 gives 0.5.
                queue.UpdatePriority(request, std::min(*key / 2.0f, priority / 2.0f));
            } else if (MayQueueAgain(*request)) {
                queue.Enqueue(request, priority);
            }
        } else if (element) {
            // The file has already arrived, so the campaign gets its path at once and no download
            // is queued.
            WriteLocalPath(*request, *element);
        }
    } else {
        auto request = std::make_shared<AssetRequest>();
        request->remoteUrl = remoteUrl;
        request->isContent = isContent;
        if (element) request->elements.push_back(std::move(element));
        requests.emplace(remoteUrl, request);
        queue.Enqueue(request, priority);
    }
    // Runs on every request, even one that queued nothing, because this is also what wakes the
    // queue after an offline failure stopped it.
    StartNextDownload();
}

bool AssetsDownloadManager::MayQueueAgain(const AssetRequest& request) const {
    if (request.downloading || !request.localUrl.empty()) return false;
    // Never failed: it was dropped from the queue before it started.
    if (request.failures == 0) return true;
    return CoreSeam::WallClockSeconds() >= request.retryAt;
}

void AssetsDownloadManager::StopAllDownloads() {
    std::lock_guard lock(requestLock);
    queue.Clear();
}

bool AssetsDownloadManager::IsQueued(const std::string& assetUrl) const {
    return QueuedPriority(assetUrl).has_value();
}

std::optional<float> AssetsDownloadManager::QueuedPriority(const std::string& assetUrl) const {
    std::lock_guard lock(requestLock);
    auto found = requests.find(assetUrl);
    if (found == requests.end()) return std::nullopt;
    return queue.GetPriority(found->second);
}

int AssetsDownloadManager::ActiveDownloads() const {
    std::lock_guard lock(requestLock);
    return activeDownloads;
}

int AssetsDownloadManager::MaximumActiveDownloads() const {
    std::lock_guard lock(requestLock);
    return maximumActiveDownloads;
}

// Running downloads are left alone when the limit drops. The new limit counts from the next
// StartNextDownload, which a request or a completion triggers.
void AssetsDownloadManager::SetMaximumActiveDownloads(int value) {
    std::lock_guard lock(requestLock);
    maximumActiveDownloads = value;
}

// Starts at most one download per call. Further slots fill through later requests, and each
// success calls this again.
void AssetsDownloadManager::StartNextDownload() {
    std::lock_guard lock(requestLock);
    if (activeDownloads >= maximumActiveDownloads || queue.Empty()) return;
    // Without an assets service the request keeps its place in the queue and takes no slot.
    Assets::IAssetsService* assets = CoreSeam::GetService<Assets::IAssetsService>();
    if (!assets) return;
    // The slot is counted before the service is called: a cached file completes inside that call,
    // and its handler already subtracts one.
    ++activeDownloads;
    RequestPtr request = queue.Dequeue();
    request->isBeingDownloaded = true;
    request->downloading = true;
    // The callbacks hold a weak pointer, so one that arrives after the manager is gone finds
    // nothing to lock and does nothing.
    std::weak_ptr<AssetsDownloadManager*> alive = _alive;
    auto succeeded = [alive](Assets::IAssetFileDownloadRequest& result) {
        if (auto manager = alive.lock()) (*manager)->OnDownloadSucceeded(result);
    };
    auto failed = [alive](Assets::IAssetFileDownloadRequest& result) {
        if (auto manager = alive.lock()) (*manager)->OnDownloadFailed(result);
    };
    // A copy: a cached file completes inside this call, and its handler may start the next request.
    const std::string url = request->remoteUrl;
    assets->DownloadTemporaryResource(url, 1, nullptr, std::move(succeeded), std::move(failed));
}

// Writes into the creative that is current at this moment, not the one current when the file was
// requested. A campaign without a current creative, or a creative without that asset, is skipped.
void AssetsDownloadManager::WriteLocalPath(const AssetRequest& request, AdData& element) {
    const Content* content = element.CurrentContent();
    if (!content) return;
    std::shared_ptr<Asset> asset = request.isContent ? content->VideoAsset() : content->HtmlAsset();
    if (asset) asset->LocalUri = request.localUrl;
}

void AssetsDownloadManager::OnDownloadSucceeded(Assets::IAssetFileDownloadRequest& result) {
    Log::InfoFormat("[CP] Received asset {0} {1}", result.FileUrl(), result.DestinationPath());
    std::lock_guard lock(requestLock);
    if (auto found = requests.find(result.FileUrl()); found != requests.end()) {
        AssetRequest& request = *found->second;
        request.localUrl = result.DestinationPath();
        request.downloading = false;
        for (const auto& element : request.elements)
            WriteLocalPath(request, *element);
    } else {
        Log::WarningFormat("[CP] Could not find matching request for url {0}", result.FileUrl());
    }
    // The slot is given back even when no record matched the address; otherwise the count would
    // stay too high and block later downloads.
    --activeDownloads;
    StartNextDownload();
}

// Frees the slot and sets the earliest retry time, but does not queue the address again: that
// takes a new request, which MayQueueAgain checks against retryAt. While offline the next download
// is not started, since it would probably fail too and earn its own back-off.
void AssetsDownloadManager::OnDownloadFailed(Assets::IAssetFileDownloadRequest& result) {
    std::lock_guard lock(requestLock);
    --activeDownloads;
    if (auto found = requests.find(result.FileUrl()); found != requests.end()) {
        AssetRequest& request = *found->second;
        request.downloading = false;
        ++request.failures;
        // Failure 1 waits 30 s, failure 2 60 s, failure 5 480 s; failure 6 would give 960 s and is
        // cut to 600 s. Limiting the exponent to 16 keeps the power small however often an address
        // fails.
        const double delay =
            std::min(LongestRetryDelay, FirstRetryDelay * std::pow(2.0, std::min(request.failures - 1, 16)));
        // On the wall clock, as every back-off toward a server.
        request.retryAt = CoreSeam::WallClockSeconds() + delay;
    }
    // Offline: the next request or completion starts the queue again.
    if (NetworkHandler::Offline()) return;
    Log::ErrorFormat("[CP] Could not download asset {0} with error {1} status code {2}", result.FileUrl(),
                     result.Error(), result.StatusCode());
    StartNextDownload();
}

} // namespace Vantrel::CrossPromo
