#pragma once

#include "framework/crosspromo/AdData.h"
#include "framework/kernel/collections/StablePriorityQueue.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Assets {
class IAssetFileDownloadRequest;
}

namespace Vantrel::CrossPromo {

// One campaign file, by address, with the campaigns waiting for it.
struct AssetRequest {
    std::string remoteUrl;
    std::string localUrl; // empty until the file has arrived
    bool isContent = false; // the creative's video asset; otherwise its host page
    bool isBeingDownloaded = false; // a download has been started once
    bool downloading = false; // a download runs now
    int failures = 0;
    double retryAt = 0.0; // engine real time from which a failed address may be fetched again
    std::vector<std::shared_ptr<AdData>> elements; // in order of asking; a campaign may appear twice
};

// Turns the placement queues' file requests into downloads of the assets service: one download per
// address however many campaigns need it, at most MaximumActiveDownloads at once, the lowest key first
// (an address asked for again while it waits moves ahead), and each finished file's path written into
// every waiting campaign's current creative. A failed address may be fetched again when a campaign
// asks for it after a back-off (30 s, doubling up to 10 minutes). Requests come from the queues inside
// their locks; the manager takes its own (re-entrant) lock inside and never calls back into a queue. A
// file the assets service has cached completes inside the request, on the caller's thread.
class AssetsDownloadManager {
public:
    static constexpr int DefaultMaximumActiveDownloads = 3;
    static constexpr double FirstRetryDelay = 30.0;
    static constexpr double LongestRetryDelay = 600.0;

    AssetsDownloadManager() = default;
    AssetsDownloadManager(const AssetsDownloadManager&) = delete;
    AssetsDownloadManager& operator=(const AssetsDownloadManager&) = delete;
    ~AssetsDownloadManager();

    // Asks for the file at `remoteUrl` for the campaign `element`; lower keys are fetched sooner.
    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, std::shared_ptr<AdData> element,
                            float priority);
    // Empties the queue of requests not yet started; running downloads go on, records stay.
    void StopAllDownloads();
    bool IsQueued(const std::string& assetUrl) const;
    // The key of a waiting address; nothing when it does not wait.
    std::optional<float> QueuedPriority(const std::string& assetUrl) const;
    // Downloads started and not ended yet.
    int ActiveDownloads() const;

    int MaximumActiveDownloads() const;
    void SetMaximumActiveDownloads(int value);

private:
    using RequestPtr = std::shared_ptr<AssetRequest>;

    // Whether a later request for a recorded address that is neither waiting nor running may queue it.
    bool MayQueueAgain(const AssetRequest& request) const;
    void StartNextDownload();
    void OnDownloadSucceeded(Assets::IAssetFileDownloadRequest& result);
    void OnDownloadFailed(Assets::IAssetFileDownloadRequest& result);
    static void WriteLocalPath(const AssetRequest& request, AdData& element);

    mutable std::recursive_mutex requestLock;
    std::map<std::string, RequestPtr> requests;
    StablePriorityQueue<RequestPtr> queue;
    int activeDownloads = 0;
    int maximumActiveDownloads = DefaultMaximumActiveDownloads;
    // Tells the assets service's callbacks whether this manager still lives.
    std::shared_ptr<AssetsDownloadManager*> _alive = std::make_shared<AssetsDownloadManager*>(this);
};

} // namespace Vantrel::CrossPromo
