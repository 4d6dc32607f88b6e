/*
 * Tests the rotation of cross-promotion campaigns: which one a queue hands out, which files it
 * fetches ahead, and how a controller spreads campaigns over placements. A QueueWorld supplies the
 * services, and its download list shows what was queued and at what priority. Handing out a
 * campaign and advancing are separate steps: an ask may note an earlier campaign that lacks files,
 * and Advance then rotates the creative of the campaign last handed out. The controller tests add
 * the content each ad format needs and the fallback to a default placement. Arrival of files is
 * simulated by marking the assets, so no test waits for a real download.
 */
#include "../kernel/LogCapture.h"
#include "QueueFixtures.h"

#include "framework/crosspromo/BaseUnitController.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"

#include <gtest/gtest.h>

namespace Vantrel::CrossPromo::Testing {
namespace {

using FilteredLogger::Severity;
using Vantrel::Testing::LogCapture;
using Requirements = AdUnitControllerBase::ContentRequirements;

TEST(AdQueue, TakesTheReadyCampaignNotesTheEarlierOneAndTakesItOnceItsFilesArrive) {
    QueueWorld world;
    // Kept in a variable so its files can be marked as arrived later; two creatives are needed to
    // see the rotation move from 0 to 1.
    const WaterfallEntry one = Campaign("app.one", false, 2);
    auto queue = world.Queue({one, Campaign("app.two", true), Campaign("app.three", false)});

    // Position 0 lacks its files and is noted, and position 1 is ready and is returned. The ask
    // also queues the files of the campaign after it.
    auto second = queue->GetNextReadyQueueElement(false, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->internalIdentifier, "app.two");
    EXPECT_EQ(queue->NotReadyElements(), std::vector<int>{0});
    EXPECT_EQ(queue->CurrentAdIndex(), 1);
    EXPECT_TRUE(world.downloads.IsQueued(VideoUrl("app.three")));
    EXPECT_TRUE(world.downloads.IsQueued(HostUrl("app.three")));
    EXPECT_FALSE(world.downloads.IsQueued(VideoUrl("app.one"))) << "the noted campaign is not fetched by this ask";

    // Asked again before anything arrives: the same campaign, nothing noted twice.
    EXPECT_EQ(queue->GetNextReadyQueueElement(false, true), second);
    EXPECT_EQ(queue->NotReadyElements(), std::vector<int>{0});

    // Marking the test's own copy is enough, because copies of an entry share their assets with
    // the one in the queue.
    MarkArrived(one);
    LogCapture logs(Severity::Info);
    auto first = queue->GetNextReadyQueueElement(false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->internalIdentifier, "app.one");
    // The log counts from one, so position 0 shows as 1 of 3.
    EXPECT_TRUE(logs.Contains("[CP] Next ad is ready at 1 of 3"));
    EXPECT_EQ(queue->CurrentAdIndex(), 1) << "a late arrival leaves the rotation where it was";
    EXPECT_TRUE(queue->NotReadyElements().empty());

    // The display of the late arrival rotates its own creative, not that of the campaign at the
    // rotation position.
    queue->Advance();
    EXPECT_EQ(first->ContentIndex, 1);
    EXPECT_EQ(second->ContentIndex, 0);
    // The rotation still moves on from position 1 to 2, although the creative that changed belongs
    // to position 0.
    EXPECT_EQ(queue->CurrentAdIndex(), 2);
}

TEST(AdQueue, AnInstalledAppsCampaignIsNeverHandedOutNorFetched) {
    QueueWorld world;
    world.installed = {"app.installed"};
    auto queue = world.Queue({Campaign("app.installed", false), Campaign("app.other", false)});
    queue->StartDownloadingAssets(2);
    // The installed app comes first in the queue, so the fetch has to step over it to reach the
    // other campaign.
    EXPECT_FALSE(world.downloads.IsQueued(VideoUrl("app.installed")));
    EXPECT_FALSE(world.downloads.IsQueued(HostUrl("app.installed")));
    EXPECT_TRUE(world.downloads.IsQueued(VideoUrl("app.other")));

    auto cached = world.Queue({Campaign("app.installed", true)});
    // All files are present here, so the refusal can only come from the filter.
    EXPECT_EQ(cached->GetNextReadyQueueElement(false, true), nullptr);
    EXPECT_FALSE(cached->IsNextAdAvailable(false, false));

    // A campaign that ignores the filter is shown all the same.
    WaterfallEntry ignoring = Campaign("app.installed", true);
    ignoring.ignoreWhitelist = true;
    auto shown = world.Queue({ignoring});
    ASSERT_NE(shown->GetNextReadyQueueElement(false, true), nullptr);
}

TEST(AdQueue, FetchingAheadAsksAgainForTheFirstCampaignThatLacksItsFiles) {
    QueueWorld world;
    auto queue = world.Queue({Campaign("a", false), Campaign("b", false), Campaign("c", false)});
    {
        LogCapture logs(Severity::Info);
        queue->StartDownloadingAssets(3);
        EXPECT_TRUE(logs.Contains("[CP] Starting assets prewarm for placement main"));
    }
    // Asked three times while it waits: its key halves twice.
    EXPECT_EQ(world.downloads.QueuedPriority(VideoUrl("a")), 0.5f);
    // Every ask stops at the first campaign without files, so the later two are not queued while
    // "a" is still waiting.
    EXPECT_FALSE(world.downloads.IsQueued(VideoUrl("b")));
    EXPECT_FALSE(world.downloads.IsQueued(VideoUrl("c")));

    auto single = world.Queue({Campaign("solo", false)});
    single->StartDownloadingAssets(2);
    // A queue of one asks only once even when told to do two; a second ask would have brought the
    // value down to 1.
    EXPECT_EQ(world.downloads.QueuedPriority(VideoUrl("solo")), 2.0f) << "queued once";
}

TEST(AdQueue, NoCampaignsOrNoneReadyGivesNothing) {
    QueueWorld world;
    auto empty = world.Queue({});
    EXPECT_EQ(empty->GetNextReadyQueueElement(false, false), nullptr);
    // Neither call has anything to work on; both must return quietly, although an empty queue
    // offers no position to advance or fetch.
    empty->Advance();
    empty->StartDownloadingAssets(3);
    auto waiting = world.Queue({Campaign("a", false)});
    EXPECT_EQ(waiting->GetNextReadyQueueElement(false, true), nullptr);
    EXPECT_TRUE(waiting->NotReadyElements().empty()) << "the pre-check notes nothing";
}

// One row: the ad format, which of the two files exist, and whether an ad should then be
// available.
struct RequirementCase {
    AdUnit unit;
    bool hasHost;
    bool hasVideo;
    bool available;
};

class ControllerAvailability : public ::testing::TestWithParam<RequirementCase> {};

TEST_P(ControllerAvailability, FollowsTheFilesTheFormatsAdsNeed) {
    const RequirementCase c = GetParam();
    QueueWorld world;
    TestUnitController controller(world.services, c.unit, BaseUnitController::RequiredContentOf(c.unit));
    WaterfallEntry entry = Campaign("app", true, 1, "default");
    // Replaces the ready-made creative with a single pair, where a null asset stands for a file
    // the campaign does not have at all.
    entry.contents.clear();
    auto host = c.hasHost ? MakeAsset(HostUrl("app")) : nullptr;
    auto video = c.hasVideo ? MakeAsset(VideoUrl("app")) : nullptr;
    if (host) host->LocalUri = "/cache/host.html";
    if (video) video->LocalUri = "/cache/clip.mp4";
    entry.contents.emplace_back(host, video);

    // Before any delivery there is no queue to ask, and the answer is no rather than an error.
    EXPECT_FALSE(controller.IsAdAvailableForPlacement("default"));
    controller.SetWaterfallsData({entry});
    EXPECT_EQ(controller.IsAdAvailableForPlacement("default"), c.available);
    EXPECT_EQ(controller.IsAdAvailableForPlacement("elsewhere"), c.available) << "the default placement answers";
    // Availability is a question only: the queue hands out what it said.
    auto queue = controller.FindQueue("default");
    const Requirements required = controller.RequiredContent();
    // Repeats the question at the queue with the format's own requirements, so a controller that
    // promises an ad the queue would refuse is caught.
    EXPECT_EQ(queue->GetNextReadyQueueElement(required.hostContent, required.assetContent) != nullptr, c.available);
}

// The rows show that the needs differ by format: an interstitial is content with the host page and
// an interactive icon with the video. A banner or rewarded ad without a host page is refused, and
// so is an embedded square without a video.
INSTANTIATE_TEST_SUITE_P(, ControllerAvailability,
                         ::testing::Values(RequirementCase{AdUnit::Banner, false, true, false},
                                           RequirementCase{AdUnit::Banner, true, true, true},
                                           RequirementCase{AdUnit::Interstitial, true, false, true},
                                           RequirementCase{AdUnit::Rewarded, false, true, false},
                                           RequirementCase{AdUnit::EmbeddedSquare, true, false, false},
                                           RequirementCase{AdUnit::InteractiveIcon, false, true, true}));

TEST(AdUnitControllerBase, DeliveriesAppendAndTheOfflineQueueFetchesEveryCampaign) {
    QueueWorld world;
    TestUnitController controller(world.services, AdUnit::Interstitial, {true, false});
    std::vector<WaterfallEntry> entries;
    for (const char* app : {"o1", "o2", "o3"})
        entries.push_back(Campaign(app, false, 1, "offline"));
    entries.push_back(Campaign("m1", false, 1, "main"));
    entries.push_back(Campaign("m2", false, 1, "main"));
    controller.SetWaterfallsData(entries);
    // None of the campaigns has its files yet, so this answer does not depend on downloads.
    EXPECT_TRUE(controller.IsAvailable());
    ASSERT_NE(controller.GetQueue("offline"), nullptr);
    EXPECT_EQ(controller.GetQueue("offline")->Size(), 3);
    EXPECT_EQ(controller.GetQueue("main")->Size(), 2);
    // "offline" asks once per campaign (its first campaign waits, so its key halves twice); "main" asks
    // as often as configured.
    EXPECT_EQ(world.downloads.QueuedPriority(VideoUrl("o1")), 0.5f);
    EXPECT_EQ(world.downloads.QueuedPriority(VideoUrl("m1")), 2.0f);

    // A later delivery for the same placement is added to the two campaigns already there, giving
    // 3, and does not replace them.
    controller.SetWaterfallsData({Campaign("m3", true, 1, "main")});
    EXPECT_EQ(controller.GetQueue("main")->Size(), 3);
}

TEST(AdUnitControllerBase, AdvanceQueueFallsBackToTheDefaultQueueAndRefusesAnEmptyPlacement) {
    QueueWorld world;
    TestUnitController controller(world.services, AdUnit::EmbeddedSquare, {false, true}, "default");
    controller.SetWaterfallsData({Campaign("a", true, 1, "default"), Campaign("b", true, 1, "default"),
                                  Campaign("c", true, 1, "main")});
    // The placement has no queue of its own, so the default queue moves from 0 to 1 and "main"
    // stays where it was.
    controller.AdvanceQueue("unknown");
    EXPECT_EQ(controller.GetQueue("default")->CurrentAdIndex(), 1);
    EXPECT_EQ(controller.GetQueue("main")->CurrentAdIndex(), 0);
    controller.AdvanceQueue("main");
    // "main" holds one campaign, so its index now equals its size: Advance does not wrap the index
    // back to 0, and readers of it must allow for that.
    EXPECT_EQ(controller.GetQueue("main")->CurrentAdIndex(), 1);

    std::vector<std::string> refused;
    // The refusal is reported through this shared event and not thrown at the caller, so the test
    // collects the parameter name from it.
    auto handler = Exceptions::WouldThrow += [&](const std::exception& e) {
        const auto* argument = dynamic_cast<const ArgumentNullException*>(&e);
        refused.push_back(argument ? argument->ParamName() : std::string("other"));
    };
    controller.AdvanceQueue("");
    // The handler refers to a local list and the event outlives the test, so it must be taken off
    // before the list goes away.
    Exceptions::WouldThrow -= handler;
    EXPECT_EQ(refused, std::vector<std::string>{"placement"});
    // Still 1 from the earlier step: an empty placement is refused outright and does not fall back
    // to the default queue as an unknown one does.
    EXPECT_EQ(controller.GetQueue("default")->CurrentAdIndex(), 1);
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
