#pragma once
// Test support: campaigns for the placement queues, with files on the device or not, and the queues'
// seam filled by the test (an installed-app list, a download manager without an assets service, so
// that requests stay queued where the test can see them).

#include "CampaignFixtures.h"

#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/AssetsDownloadManager.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::Testing {

// The body of the queries that set and clear the network handler's offline flag (registered with the
// service tests).
struct OfflinePayload {
    std::string queue = "offline";
};

inline std::string HostUrl(const std::string& app, int creative = 0) {
    return "https://cdn.example/" + app + "/" + std::to_string(creative) + "/index.html";
}
inline std::string VideoUrl(const std::string& app, int creative = 0) {
    return "https://cdn.example/" + app + "/" + std::to_string(creative) + "/clip.mp4";
}

// A campaign for `app` with `creatives` creatives, each a host page and a video; with `cached` their
// files are on the device already.
inline WaterfallEntry Campaign(const std::string& app, bool cached, int creatives = 1,
                               const std::string& placement = "main") {
    WaterfallEntry entry;
    entry.internalId = app;
    entry.bundleId = app;
    entry.displayName = app;
    entry.targetPlacement = placement;
    for (int i = 0; i < creatives; ++i) {
        auto host = MakeAsset(HostUrl(app, i));
        auto video = MakeAsset(VideoUrl(app, i));
        if (cached) {
            host->LocalUri = "/cache/" + app + "/index.html";
            video->LocalUri = "/cache/" + app + "/clip.mp4";
        }
        entry.contents.emplace_back(host, video);
    }
    return entry;
}

// The files of every creative arrive; the queued campaigns share the entry's assets.
inline void MarkArrived(const WaterfallEntry& entry) {
    for (const Content& content : entry.contents) {
        if (auto host = content.HtmlAsset()) host->LocalUri = "/cache/" + entry.internalId + "/index.html";
        if (auto video = content.VideoAsset()) video->LocalUri = "/cache/" + entry.internalId + "/clip.mp4";
    }
}

// The seam as a service would fill it, with a download manager of the test's own.
struct QueueWorld {
    std::set<std::string> installed;
    AssetsDownloadManager downloads;
    int inAdvance = 1;
    std::shared_ptr<AdQueueServices> services = std::make_shared<AdQueueServices>();

    QueueWorld() {
        services->canShowAd = [this](const AdData& data) {
            return data.ignoreWhitelist || !installed.contains(data.internalIdentifier);
        };
        services->downloadManager = &downloads;
        services->adsDownloadedInAdvance = [this](AdUnit) { return inAdvance; };
    }

    std::shared_ptr<AdQueue> Queue(const std::vector<WaterfallEntry>& entries, std::string placement = "main") {
        auto queue = std::make_shared<AdQueue>(services);
        queue->placementId = std::move(placement);
        for (const WaterfallEntry& entry : entries)
            queue->Add(AdData::FromWaterfallEntry(entry));
        return queue;
    }
};

// A controller of the test's choosing: its format, default placement and required files.
class TestUnitController final : public AdUnitControllerBase {
public:
    TestUnitController(std::shared_ptr<const AdQueueServices> services, AdUnit unit, ContentRequirements required,
                       std::string defaultPlacement = "default")
        : AdUnitControllerBase(std::move(services)), _unit(unit), _required(required),
          _defaultPlacement(std::move(defaultPlacement)) {}

    AdUnit SupportedAdUnit() const override { return _unit; }
    std::string DefaultPlacement() const override { return _defaultPlacement; }
    ContentRequirements RequiredContent() const override { return _required; }

private:
    AdUnit _unit;
    ContentRequirements _required;
    std::string _defaultPlacement;
};

} // namespace Vantrel::CrossPromo::Testing
