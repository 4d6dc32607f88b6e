/*
 * Exercises the asset download queue against loopback servers and a real assets service: sharing
 * one address between campaigns, the limit on running downloads, priorities, retry delays, and
 * requests made without a service or while offline. A typical test queues an address for a
 * campaign, plays frames until a condition holds, and then checks the local path written into the
 * campaign, the manager's queued and active state, and the server's GET count. The fixture
 * registers the assets service in CoreSeam and must remove it there before destroying it.
 */
#include "../kernel/KernelNetworkPeers.h"
#include "../kernel/LogCapture.h"
#include "QueueFixtures.h"

#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/assets/AssetsService.h"
#include "framework/kernel/services/CoreSeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::Testing {
namespace {

using Vantrel::Testing::LogCapture;
using FilteredLogger::Severity;

// A campaign of one creative whose video (and host page, when given) lie at these addresses.
std::shared_ptr<AdData> CampaignFor(const std::string& video, const std::string& host = {}) {
    // Without a host the creative holds a null page asset and a video alone, so the campaign has
    // one file to wait for.
    WaterfallEntry entry;
    entry.internalId = "app";
    entry.contents.emplace_back(host.empty() ? nullptr : MakeAsset(host), MakeAsset(video));
    return AdData::FromWaterfallEntry(entry);
}

// A path not yet set reads as an empty string, so waiting for a file is simply waiting for this to
// be non-empty.
std::string LocalVideo(const AdData& campaign) { return campaign.localContentAssetUrl().value_or(""); }

// Compares only the start of a line, because the error text that ends it varies with the failure.
bool AnyLineStartsWith(const Vantrel::Testing::LogCapture& logs, const std::string& start) {
    const auto lines = logs.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.text.starts_with(start); });
}

class AssetsDownloadManagerTest : public Vantrel::Testing::KernelNetworkTest {
protected:
    // The order matters: the base class comes first because the servers and the clock world are
    // used below, and the configuration is in place before the service is initialized.
    void SetUp() override {
        KernelNetworkTest::SetUp();
        // The back-off tests step the engine's clock through the delays, which count on the wall clock.
        CoreSeam::SetWallClockSource([] { return Engine::Time::realtimeSinceStartupAsDouble(); });
        // The server's address is known only at run time, so the JSON is joined from two raw
        // strings around it.
        Configure(R"({"CoreAssets": {"timeout": 5000, "temporaryResourcesRetention": 7, "serverConfig": {"url": ")" +
                  Servers().Tls().BaseUrl() + R"(/"}, "resources": []}})");
        assets = std::make_unique<Assets::AssetsService>();
        static_cast<ICoreService&>(*assets).Initialize();
        // CoreSeam gets a plain pointer while the fixture keeps ownership, so the registration
        // must not outlive the object.
        CoreSeam::SetService<Assets::IAssetsService>(assets.get());
        Servers().Serve("promo/clip.mp4", std::string(2048, 'v'));
        Servers().Serve("promo/index.html", "<html></html>");
        // Gives the files slow0 to slow4, whose names the tests for the limit and for the missing
        // service rebuild in their own loops.
        for (int i = 0; i < 5; ++i)
            Servers().Serve("promo/slow" + std::to_string(i) + ".mp4", std::string(3 * 1024, 's'));
    }
    void TearDown() override {
        // Plays frames for a moment while the service still exists, so that work under way has
        // time to end. After that the steps undo SetUp in reverse: unregister, deinitialize,
        // destroy, clock source, base class.
        PlayFor(std::chrono::milliseconds(50));
        CoreSeam::SetService<Assets::IAssetsService>(nullptr);
        static_cast<ICoreService&>(*assets).Deinitialize();
        assets.reset();
        CoreSeam::SetWallClockSource(nullptr);
        KernelNetworkTest::TearDown();
    }

    static std::string Url(const std::string& route) { return Servers().Tls().BaseUrl() + route; }
    // A running total over the server's life, so tests take a value first and compare the
    // difference.
    static int Gets() { return Servers().Assets().RequestCount(); }

    std::unique_ptr<Assets::AssetsService> assets;
};

TEST_F(AssetsDownloadManagerTest, TwoCampaignsSharingOneVideoCauseOneGetAndGetTheSamePath) {
    AssetsDownloadManager manager;
    const std::string video = Url("/assets/promo/clip.mp4");
    auto first = CampaignFor(video);
    auto second = CampaignFor(video);
    const int before = Gets();
    LogCapture logs(Severity::Info);
    manager.QueueAssetDownload(video, true, first, 2);
    manager.QueueAssetDownload(video, true, second, 2);
    // Waits for both campaigns: the second request came while the first download was under way and
    // has to be served by its end.
    ASSERT_TRUE(PlayUntil([&] { return !LocalVideo(*first).empty() && !LocalVideo(*second).empty(); }));
    EXPECT_EQ(Gets() - before, 1);
    EXPECT_EQ(LocalVideo(*first), LocalVideo(*second));
    EXPECT_TRUE(std::filesystem::exists(LocalVideo(*first)));
    EXPECT_TRUE(logs.Contains("[CP] Received asset " + video + " " + LocalVideo(*first)));
    EXPECT_EQ(manager.ActiveDownloads(), 0);
}

TEST_F(AssetsDownloadManagerTest, ACachedAddressCompletesInsideTheRequestWithoutAGet) {
    const std::string video = Url("/assets/promo/clip.mp4");
    {
        // This manager only fills the assets cache and is gone at the end of the block. The one
        // below has no memory of the address, so its immediate completion can come only from the
        // cache.
        AssetsDownloadManager warm;
        auto campaign = CampaignFor(video);
        warm.QueueAssetDownload(video, true, campaign, 2);
        ASSERT_TRUE(PlayUntil([&] { return !LocalVideo(*campaign).empty(); }));
    }
    const int before = Gets();
    AssetsDownloadManager manager;
    auto campaign = CampaignFor(video);
    manager.QueueAssetDownload(video, true, campaign, 2);
    EXPECT_FALSE(LocalVideo(*campaign).empty()) << "completed before the call returned";
    EXPECT_EQ(manager.ActiveDownloads(), 0);
    // A campaign asking after the file arrived gets the path at once, too.
    auto later = CampaignFor(video);
    // Unlike the request above, this one meets a manager that has already completed the address
    // itself.
    manager.QueueAssetDownload(video, true, later, 2);
    EXPECT_EQ(LocalVideo(*later), LocalVideo(*campaign));
    EXPECT_EQ(Gets(), before);
}

TEST_F(AssetsDownloadManagerTest, TheOfflineQueuesCachedFilesMakeEveryCampaignReadyInsideItsLock) {
    // The files are in the assets cache already.
    std::vector<std::string> videos;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "promo/offline" + std::to_string(i) + ".mp4";
        Servers().Serve(name, std::string(512, 'o'));
        videos.push_back(Url("/assets/" + name));
        bool done = false;
        // Fetches through the assets service directly, without a manager. Both ending callbacks
        // set the flag, so the wait ends on failure too, and a failed file would show up in the
        // checks further down.
        assets->DownloadTemporaryResource(videos.back(), 1, nullptr, [&](auto&) { done = true; },
                                          [&](auto&) { done = true; });
        ASSERT_TRUE(PlayUntil([&] { return done; }));
    }
    QueueWorld world;
    auto queue = std::make_shared<AdQueue>(world.services);
    queue->placementId = "offline";
    for (const std::string& video : videos)
        queue->Add(CampaignFor(video));
    const int before = Gets();
    // Asks for as many campaigns as the queue holds, here three, so none is left to be started by
    // a later call.
    queue->StartDownloadingAssets(queue->Size());
    // No frame has run: each file completed on this thread inside the queue's call.
    EXPECT_TRUE(queue->IsNextAdAvailable(false, true));
    // Advance moves the queue on after each check, so the loop meets the campaigns in turn instead
    // of looking at the first one three times.
    for (int i = 0; i < 3; ++i) {
        auto ready = queue->GetNextReadyQueueElement(false, true);
        ASSERT_NE(ready, nullptr);
        EXPECT_FALSE(LocalVideo(*ready).empty());
        queue->Advance();
    }
    EXPECT_EQ(Gets(), before);
    EXPECT_EQ(world.downloads.ActiveDownloads(), 0);
}

TEST_F(AssetsDownloadManagerTest, AtMostTheMaximumRunAtOnceAndEachEndStartsTheNext) {
    AssetsDownloadManager manager;
    // The numbers below rest on this default: of five requests three run and two wait.
    ASSERT_EQ(manager.MaximumActiveDownloads(), 3);
    std::vector<std::shared_ptr<AdData>> campaigns;
    std::vector<std::string> urls;
    for (int i = 0; i < 5; ++i) {
        // The slow route keeps each download busy long enough for the state after the loop to be
        // seen before any of them ends.
        urls.push_back(Url("/slow/promo/slow" + std::to_string(i) + ".mp4?delay=120"));
        campaigns.push_back(CampaignFor(urls.back()));
        manager.QueueAssetDownload(urls.back(), true, campaigns.back(), 2);
    }
    EXPECT_EQ(manager.ActiveDownloads(), 3);
    // No longer queued means started here: slow0 to slow2 hold the three slots, while slow3 and
    // slow4 wait in the order they were asked for.
    EXPECT_FALSE(manager.IsQueued(urls[0]));
    EXPECT_FALSE(manager.IsQueued(urls[2]));
    EXPECT_TRUE(manager.IsQueued(urls[3]));
    EXPECT_TRUE(manager.IsQueued(urls[4]));

    int mostActive = 0;
    bool fullWhileWaiting = true;
    auto arrived = [&] {
        return static_cast<int>(std::count_if(campaigns.begin(), campaigns.end(),
                                              [](const auto& c) { return !LocalVideo(*c).empty(); }));
    };
    // The condition doubles as a probe: it samples the active count at each look and remembers the
    // highest one.
    ASSERT_TRUE(PlayUntil([&] {
        mostActive = std::max(mostActive, manager.ActiveDownloads());
        // As long as the last address waits there is something to start, so any count but 3 means
        // a slot stood empty. Once it has started, the count may fall.
        if (manager.IsQueued(urls[4]) && manager.ActiveDownloads() != 3) fullWhileWaiting = false;
        return arrived() == 5;
    }));
    EXPECT_EQ(mostActive, 3);
    EXPECT_TRUE(fullWhileWaiting) << "an ended download is replaced at once while requests wait";
    EXPECT_EQ(manager.ActiveDownloads(), 0);
}

TEST_F(AssetsDownloadManagerTest, AFailedAddressIsFetchedAgainOnlyAfterItsBackOff) {
    AssetsDownloadManager manager;
    const std::string failing = Url("/failing/500/promo/clip.mp4");
    auto campaign = CampaignFor(failing);
    LogCapture logs;
    int before = Gets();
    manager.QueueAssetDownload(failing, true, campaign, 2);
    // Waits on the active count because a failed download never gives the campaign a path to wait
    // for.
    ASSERT_TRUE(PlayUntil([&] { return manager.ActiveDownloads() == 0; }));
    EXPECT_EQ(Gets() - before, 1);
    EXPECT_TRUE(AnyLineStartsWith(logs, "[CP] Could not download asset " + failing + " with error "));

    // Asked again during the back-off: nothing is fetched.
    manager.QueueAssetDownload(failing, true, campaign, 2);
    // The request is neither queued nor started, and the 100 ms of frames that follow show that it
    // is not merely postponed.
    EXPECT_FALSE(manager.IsQueued(failing));
    PlayFor(std::chrono::milliseconds(100));
    EXPECT_EQ(Gets() - before, 1);

    // After 30 s a campaign's request fetches it again; the next back-off is 60 s.
    world->StepFrame(AssetsDownloadManager::FirstRetryDelay);
    manager.QueueAssetDownload(failing, true, campaign, 2);
    // The GET count is part of the condition, since an active count of 0 would also hold if
    // nothing had been started.
    ASSERT_TRUE(PlayUntil([&] { return Gets() - before == 2 && manager.ActiveDownloads() == 0; }));
    // Counts from the second failure: 30 + 1 = 31 s is short of the 60 s delay, so this request is
    // refused. The next step adds 30 s, and at 61 s the third fetch goes out.
    world->StepFrame(AssetsDownloadManager::FirstRetryDelay + 1);
    manager.QueueAssetDownload(failing, true, campaign, 2);
    EXPECT_FALSE(manager.IsQueued(failing));
    EXPECT_EQ(manager.ActiveDownloads(), 0);
    world->StepFrame(AssetsDownloadManager::FirstRetryDelay);
    manager.QueueAssetDownload(failing, true, campaign, 2);
    ASSERT_TRUE(PlayUntil([&] { return Gets() - before == 3 && manager.ActiveDownloads() == 0; }));

    // A file that appears on the server in the meantime makes the waiting campaigns ready.
    const std::string late = Url("/assets/promo/late.mp4");
    // This campaign asks once, before the file exists, and never again. It stays attached to the
    // address through the failure, so the download that the second campaign causes later fills in
    // both paths.
    auto waiting = CampaignFor(late);
    manager.QueueAssetDownload(late, true, waiting, 2);
    ASSERT_TRUE(PlayUntil([&] { return manager.ActiveDownloads() == 0; }));
    EXPECT_TRUE(LocalVideo(*waiting).empty());
    Servers().Serve("promo/late.mp4", std::string(256, 'l'));
    world->StepFrame(AssetsDownloadManager::FirstRetryDelay);
    auto asking = CampaignFor(late);
    manager.QueueAssetDownload(late, true, asking, 2);
    ASSERT_TRUE(PlayUntil([&] { return !LocalVideo(*asking).empty(); }));
    EXPECT_EQ(LocalVideo(*waiting), LocalVideo(*asking));
}

TEST_F(AssetsDownloadManagerTest, WithoutAnAssetsServiceRequestsWaitAndMoveAheadWhenAskedAgain) {
    // Takes out the service that SetUp registered, so requests can be queued but not started.
    CoreSeam::SetService<Assets::IAssetsService>(nullptr);
    AssetsDownloadManager manager;
    std::vector<std::string> urls;
    for (int i = 0; i < 5; ++i) {
        urls.push_back(Url("/assets/promo/slow" + std::to_string(i) + ".mp4"));
        manager.QueueAssetDownload(urls.back(), true, CampaignFor(urls.back()), 2);
    }
    EXPECT_EQ(manager.ActiveDownloads(), 0) << "no slot is taken";
    for (const std::string& url : urls)
        EXPECT_TRUE(manager.IsQueued(url)) << url;

    // A lower number is more urgent. Asking again for a waiting address halves its value: 2, then
    // 1, then 0.5.
    EXPECT_EQ(manager.QueuedPriority(urls[4]), 2.0f);
    manager.QueueAssetDownload(urls[4], true, CampaignFor(urls[4]), 2);
    EXPECT_EQ(manager.QueuedPriority(urls[4]), 1.0f);
    manager.QueueAssetDownload(urls[4], true, CampaignFor(urls[4]), 2);
    EXPECT_EQ(manager.QueuedPriority(urls[4]), 0.5f);

    // Stopped: the queue empties; a later request queues the address again.
    manager.StopAllDownloads();
    EXPECT_FALSE(manager.IsQueued(urls[0]));
    manager.QueueAssetDownload(urls[0], true, CampaignFor(urls[0]), 2);
    // Back at 2 and not at 1: stopping also forgot the earlier request, so this one counts as the
    // first.
    EXPECT_EQ(manager.QueuedPriority(urls[0]), 2.0f);

    // Once there is a service, the next request starts the most wanted one, and its end the next.
    auto wanted = CampaignFor(urls[1]);
    auto waiting = CampaignFor(urls[0]);
    manager.QueueAssetDownload(urls[1], true, wanted, 0.25f);
    CoreSeam::SetService<Assets::IAssetsService>(assets.get());
    // By now urls[0] has been asked for twice and stands at 1, behind urls[1] at 0.25. The call
    // therefore starts the other address first. It starts just one although more slots are free,
    // and the second follows when that one ends.
    manager.QueueAssetDownload(urls[0], true, waiting, 2);
    EXPECT_EQ(manager.ActiveDownloads(), 1);
    EXPECT_FALSE(manager.IsQueued(urls[1]));
    EXPECT_TRUE(manager.IsQueued(urls[0]));
    ASSERT_TRUE(PlayUntil([&] { return !LocalVideo(*wanted).empty() && !LocalVideo(*waiting).empty(); }));
    EXPECT_EQ(manager.ActiveDownloads(), 0);
}

TEST_F(AssetsDownloadManagerTest, AFailureWhileOfflineLogsNothingAndLeavesTheQueueUntilTheNextRequest) {
    // A query the loopback refuses sets the flag; one answered clears it again.
    auto setOffline = [&](const std::string& server) {
        // The handler is local, but the offline flag is read through a static function and stays
        // set after the handler is gone.
        NetworkHandler handler;
        auto task = handler.SendJsonPostAsync(server, "/ok", OfflinePayload{}, "[T]", true);
        ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }));
    };
    setOffline("http://127.0.0.1:1");
    // The assertion inside the lambda only leaves the lambda, so the state is checked again here
    // before the test relies on it.
    ASSERT_TRUE(NetworkHandler::Offline());

    AssetsDownloadManager manager;
    // With a single slot the second address has to wait behind the failing one.
    manager.SetMaximumActiveDownloads(1);
    const std::string failing = Url("/failing/503/promo/clip.mp4");
    const std::string waiting = Url("/assets/promo/index.html");
    LogCapture logs;
    manager.QueueAssetDownload(failing, true, CampaignFor(failing), 2);
    manager.QueueAssetDownload(waiting, false, CampaignFor(waiting, waiting), 2);
    ASSERT_TRUE(PlayUntil([&] { return manager.ActiveDownloads() == 0; }));
    // Gives the waiting address extra frames in which it could have started. When online, the end
    // of a download would have started it.
    PlayFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(manager.IsQueued(waiting)) << "the failure started nothing";
    EXPECT_FALSE(AnyLineStartsWith(logs, "[CP] Could not download asset"));

    // The next request starts the waiting one.
    const std::string next = Url("/assets/promo/clip.mp4");
    manager.QueueAssetDownload(next, true, CampaignFor(next), 2);
    // The slot goes to the address that waited longer, not to the one just asked for, which takes
    // its place in the queue.
    EXPECT_FALSE(manager.IsQueued(waiting));
    EXPECT_TRUE(manager.IsQueued(next));
    // An address leaves the queue when it starts, so the active count is needed as well to know
    // that it has ended.
    ASSERT_TRUE(PlayUntil([&] { return !manager.IsQueued(next) && manager.ActiveDownloads() == 0; }));

    // The flag is shared by the whole process, so it is cleared here to keep later tests from
    // starting offline.
    setOffline(Servers().Plain().BaseUrl());
    EXPECT_FALSE(NetworkHandler::Offline());
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
