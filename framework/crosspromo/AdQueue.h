#pragma once

#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AdUnit.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

class AssetsDownloadManager;

// What the placement queues and the unit controllers need of the service, filled by the service (and
// by tests without one).
struct AdQueueServices {
    // Whether the campaign's promoted app may be promoted now; empty: every campaign may be shown.
    std::function<bool(const AdData&)> canShowAd;
    // Where campaign files are fetched; null: nothing is fetched.
    AssetsDownloadManager* downloadManager = nullptr;
    // How many campaigns of each placement get their files fetched ahead; empty: 1.
    std::function<int(AdUnit)> adsDownloadedInAdvance;
};

// The campaigns of one placement of one format, in the order received, read in rotation: hands out
// only a campaign whose files are on the device and whose promoted app may be promoted, fetches the
// files of the campaigns that come next, and remembers campaigns that were due but not ready so that
// they are taken as soon as their files arrive. Every access holds the queue's re-entrant lock, which
// stays held while the download manager is called (never the other way round).
class AdQueue {
public:
    static constexpr float DownloadPriority = 2.0f;

    explicit AdQueue(std::shared_ptr<const AdQueueServices> services = nullptr);

    std::string placementId;

    // The campaign to show next; null when none is ready.
    std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);
    // Whether that call would give a campaign; changes nothing.
    bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) const;
    // Moves the rotation on after a display: the campaign handed out last shows its next creative.
    void Advance();
    void StartDownloadingAssets(int adsDownloadedInAdvance);
    // Queues the files of the next campaign, from the rotation position on, that lacks them.
    void QueueNextAdForDownload();
    // Appends a campaign.
    void Add(std::shared_ptr<AdData> element);

    int Size() const;
    int CurrentAdIndex() const;
    std::vector<int> NotReadyElements() const;

private:
    bool MayShow(const AdData& element, bool requireHostContent, bool requireAssetContent) const;
    bool IsReady(int index, bool requireHostContent, bool requireAssetContent, bool addToNotReady);
    bool IsNoted(int index) const;

    std::shared_ptr<const AdQueueServices> services;
    std::vector<std::shared_ptr<AdData>> queue;
    int currentAdIndex = 0;
    std::vector<int> notReadyElements;
    mutable std::recursive_mutex queueLock;
    bool isAnyAdReady = false;
    // The position of the campaign handed out last; -1 before the first.
    int lastHandedOutIndex = -1;
};

} // namespace Vantrel::CrossPromo
