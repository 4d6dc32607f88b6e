#include "framework/crosspromo/AdQueue.h"

#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>

namespace Vantrel::CrossPromo {

namespace {

// Has an address.
bool HasRemote(const std::shared_ptr<Asset>& asset) { return asset && !asset->RemoteUri.empty(); }
// Has an address and no file yet.
bool Missing(const std::shared_ptr<Asset>& asset) { return HasRemote(asset) && asset->LocalUri.empty(); }

} // namespace

AdQueue::AdQueue(std::shared_ptr<const AdQueueServices> services) : services(std::move(services)) {}

void AdQueue::Add(std::shared_ptr<AdData> element) {
    if (!element) return;
    std::lock_guard lock(queueLock);
    queue.push_back(std::move(element));
}

int AdQueue::Size() const {
    std::lock_guard lock(queueLock);
    return static_cast<int>(queue.size());
}

int AdQueue::CurrentAdIndex() const {
    std::lock_guard lock(queueLock);
    return currentAdIndex;
}

std::vector<int> AdQueue::NotReadyElements() const {
    std::lock_guard lock(queueLock);
    return notReadyElements;
}

bool AdQueue::MayShow(const AdData& element, bool requireHostContent, bool requireAssetContent) const {
    const Content* content = element.CurrentContent();
    if (requireHostContent && !(content && HasRemote(content->HtmlAsset()))) return false;
    if (requireAssetContent && !(content && HasRemote(content->VideoAsset()))) return false;
    return !services || !services->canShowAd || services->canShowAd(element);
}

bool AdQueue::IsReady(int index, bool requireHostContent, bool requireAssetContent, bool addToNotReady) {
    const AdData& element = *queue[static_cast<std::size_t>(index)];
    if (!MayShow(element, requireHostContent, requireAssetContent)) return false;
    if (element.ContentAssetReady() && element.HostAssetReady()) return true;
    if (addToNotReady) notReadyElements.push_back(index);
    return false;
}

bool AdQueue::IsNoted(int index) const {
    return std::find(notReadyElements.begin(), notReadyElements.end(), index) != notReadyElements.end();
}

std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent) {
    std::lock_guard lock(queueLock);
    const int size = static_cast<int>(queue.size());
    if (!isAnyAdReady) {
        for (int i = 0; i < size && !isAnyAdReady; ++i)
            isAnyAdReady = IsReady(i, requireHostContent, requireAssetContent, false);
        if (!isAnyAdReady) return nullptr;
    }
    if (currentAdIndex >= size) currentAdIndex = 0;

    for (auto it = notReadyElements.begin(); it != notReadyElements.end(); ++it) {
        const int index = *it;
        if (index >= size || !IsReady(index, requireHostContent, requireAssetContent, false)) continue;
        notReadyElements.erase(it);
        Log::InfoFormat("[CP] Next ad is ready at {0} of {1}", index + 1, size);
        lastHandedOutIndex = index;
        return queue[static_cast<std::size_t>(index)];
    }

    for (int step = 0; step < size; ++step) {
        if (IsNoted(currentAdIndex)) {
            currentAdIndex = (currentAdIndex + 1) % size;
            continue;
        }
        if (IsReady(currentAdIndex, requireHostContent, requireAssetContent, true)) {
            lastHandedOutIndex = currentAdIndex;
            return queue[static_cast<std::size_t>(currentAdIndex)];
        }
        currentAdIndex = (currentAdIndex + 1) % size;
        QueueNextAdForDownload();
    }
    return nullptr;
}

bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) const {
    std::lock_guard lock(queueLock);
    for (const auto& element : queue) {
        if (MayShow(*element, requireHostContent, requireAssetContent) && element->ContentAssetReady() &&
            element->HostAssetReady())
            return true;
    }
    return false;
}

void AdQueue::Advance() {
    std::lock_guard lock(queueLock);
    const int size = static_cast<int>(queue.size());
    const int shown = lastHandedOutIndex >= 0 ? lastHandedOutIndex : currentAdIndex;
    if (shown >= 0 && shown < size) queue[static_cast<std::size_t>(shown)]->RotateContent();
    ++currentAdIndex;
    QueueNextAdForDownload();
}

void AdQueue::StartDownloadingAssets(int adsDownloadedInAdvance) {
    std::lock_guard lock(queueLock);
    Log::InfoFormat("[CP] Starting assets prewarm for placement {0}", placementId);
    const int times = std::min(adsDownloadedInAdvance, static_cast<int>(queue.size()));
    for (int i = 0; i < times; ++i)
        QueueNextAdForDownload();
}

void AdQueue::QueueNextAdForDownload() {
    std::lock_guard lock(queueLock);
    const int size = static_cast<int>(queue.size());
    if (size == 0) return;
    const int start = std::max(0, currentAdIndex) % size;
    for (int step = 0; step < size; ++step) {
        const std::shared_ptr<AdData>& element = queue[static_cast<std::size_t>((start + step) % size)];
        if (!MayShow(*element, false, false)) continue;
        if (element->ContentAssetReady() && element->HostAssetReady()) continue;
        AssetsDownloadManager* downloads = services ? services->downloadManager : nullptr;
        if (!downloads) return;
        if (const Content* content = element->CurrentContent()) {
            // Copies: a cached file completes inside the request and writes into these assets.
            const std::shared_ptr<Asset> video = content->VideoAsset();
            const std::shared_ptr<Asset> host = content->HtmlAsset();
            if (Missing(video)) downloads->QueueAssetDownload(video->RemoteUri, true, element, DownloadPriority);
            if (Missing(host)) downloads->QueueAssetDownload(host->RemoteUri, false, element, DownloadPriority);
        }
        return;
    }
}

} // namespace Vantrel::CrossPromo
