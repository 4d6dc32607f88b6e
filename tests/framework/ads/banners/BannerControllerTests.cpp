/*
 * Runs the banner display cycle on simulated time and records when each display step ends.
 * Scripted providers load and show at once, so a sequence of shows, hides, full-screen reports,
 * focus changes and quits can be checked by counting steps and provider calls. Full-screen reports
 * reach the banner either from an interstitial controller through the ads service or as direct
 * events. The settings are applied before the banner is made, and a cycle still running at the end
 * of a test is stopped with Hide or, in the destruction tests, by tearing the controller down.
 */
#include "../AdUnitTestSupport.h"

#include "framework/ads/InterstitialController.h"
#include "framework/ads/banners/BannerController.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {
namespace {

using Banners::BannerController;
using Vantrel::Testing::LogCapture;
using Banner = IBannerAdResult;

constexpr double Frame = 0.01; // seconds; the refresh wait is 50 ms

class BannerControllerTest : public AdUnitTest {
protected:
    // Both banner providers load at once and report Showing when shown (a banner reports no Finished).
    BannerController& MakeBanner(bool destroyBannersOnFocusLost = false) {
        // Applied before the controller is made, so the focus flag is already set when it attaches
        // its host handlers.
        Configure(ControllerTestSection(/*autoPrepare=*/false, /*useDummyProviders=*/true,
                                        destroyBannersOnFocusLost));
        auto& banner = Make<BannerController>();
        for (std::size_t i = 0; i < 2; ++i) {
            ProviderAt(banner, i)->onPrepare = {AdState::Preparing, AdState::Ready};
            ProviderAt(banner, i)->onShow = {AdState::WillShow, AdState::Showing};
        }
        // This is the controller's own Finished event, which marks the end of a display step. The
        // scripted banner providers here do not report that state.
        banner.Finished() += [this](std::shared_ptr<Banner>) { stepTimes.push_back(Now()); };
        banner.Showing() += [this] { ++showingEvents; };
        return banner;
    }

    // Full-screen reports reach the banner as the ads service passes them on.
    void BridgeFullscreenEvents(BannerController& banner) {
        // Adds to the handlers already set instead of replacing them. The lambda holds a
        // reference, so the banner must outlive the full-screen reports.
        service.SetFullscreenAdShown(service.FullscreenAdShown() + [&banner](bool shown) {
            if (shown)
                banner.OnAdEvent(Events::FullscreenAdShownEvent());
            else
                banner.OnAdEvent(Events::FullscreenAdHiddenEvent());
        });
    }

    // Adding 0.5 before the cast rounds to the nearest frame. A quotient that lands just under 6
    // for 0.06 s would otherwise be cut to 5 frames.
    void StepFor(double seconds) { world.Step(static_cast<int>(seconds / Frame + 0.5), Frame); }

    std::vector<double> stepTimes; // when each display step ended
    int showingEvents = 0;
};

TEST_F(BannerControllerTest, AShownBannerRefreshesAfterEveryWaitAndHidesTheOtherProviders) {
    auto& banner = MakeBanner();
    ASSERT_EQ(banner.RefreshTime(), 50);
    auto first = ProviderAt(banner, 0);
    auto second = ProviderAt(banner, 1);
    LogCapture log(Severity::Info);
    const double shownAt = Now();
    banner.Show("menu");
    // The first display step runs at once; the provider the show request prepared carries both
    // listeners in it, so its Showing arrives twice.
    ASSERT_EQ(stepTimes.size(), 1u);
    EXPECT_EQ(stepTimes[0], shownAt);
    EXPECT_EQ(showingEvents, 2);
    EXPECT_EQ(first->showCalls, 1);
    EXPECT_EQ(second->hideCalls, 1);
    EXPECT_EQ(first->hideCalls, 0);
    EXPECT_TRUE(banner.IsShowing());

    while (stepTimes.size() < 4)
        world.Step(1, Frame);
    for (std::size_t i = 1; i < stepTimes.size(); ++i) {
        const double gap = stepTimes[i] - stepTimes[i - 1];
        // A wait ends on the first frame at or after 50 ms, so a gap lies between 50 and 60 ms.
        // The 1e-9 absorbs rounding in the summed frame times.
        EXPECT_GE(gap, 0.050 - 1e-9);
        EXPECT_LT(gap, 0.050 + Frame + 1e-9);
    }
    // Each display step shows the current provider once and hides the other once, hence 4 and 4.
    // Showing arrived twice in the first step and once in each of the next three: 2 + 3 = 5.
    EXPECT_EQ(first->showCalls, 4);
    EXPECT_EQ(second->hideCalls, 4);
    EXPECT_EQ(second->showCalls, 0);
    EXPECT_EQ(showingEvents, 5);
    EXPECT_TRUE(banner.IsShowing());
    EXPECT_EQ(banner.CurrentProvider(), banner.Providers()[0]);
    EXPECT_TRUE(log.Contains("[Advertisements:BannerController] SwapTimer Starting delay of 50 ms"));
    banner.Hide();
}

TEST_F(BannerControllerTest, AFullScreenAdStopsTheCycleAndRestartsItWhenItEnds) {
    auto& banner = MakeBanner();
    BridgeFullscreenEvents(banner);
    auto& interstitial = Make<InterstitialController>();
    auto fullscreen = ProviderAt(interstitial, 0);
    for (std::size_t i = 0; i < 2; ++i)
        ProviderAt(interstitial, i)->onPrepare = {AdState::Preparing, AdState::Ready};
    fullscreen->onShow = {AdState::WillShow, AdState::Showing}; // on screen until the test closes it
    LogCapture log(Severity::Info);
    banner.Show("menu");
    ASSERT_EQ(stepTimes.size(), 1u);

    interstitial.Show("level_end");
    ASSERT_TRUE(interstitial.IsShowing());
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_EQ(ProviderAt(banner, 0)->hideCalls, 2); // once from the list, once as the current provider
    StepFor(0.3);
    EXPECT_EQ(stepTimes.size(), 1u);
    EXPECT_TRUE(log.Contains("[Advertisements:BannerController] SwapTimer Swap timer cancelled"));

    // A show request during the full-screen ad is refused and starts no cycle of its own; the two
    // refresh waits that follow add no step.
    banner.Show("menu");
    EXPECT_TRUE(log.Contains("[Advertisements:BannerController:ShowInternal] Not showing banner because "
                             "isFullscreenAdShown is true"));
    StepFor(0.1);
    EXPECT_EQ(stepTimes.size(), 1u);

    // Finished travels from the interstitial through the service bridge to the banner within this
    // call, so the new step is counted before the world moves.
    fullscreen->Report(AdState::Finished);
    EXPECT_EQ(stepTimes.size(), 2u); // back at once, with a new cycle
    // Steps come 50 to 60 ms apart, so the second is due by 120 ms and a third not before 150 ms:
    // 2 + 2 = 4.
    StepFor(0.12);
    EXPECT_EQ(stepTimes.size(), 4u);

    // A full-screen request that shows nothing still ends: the banner restarts at once.
    for (std::size_t i = 0; i < 2; ++i) {
        // Clears the readiness left by the first request; otherwise the selection could take a
        // loaded provider and an ad would show.
        ProviderAt(interstitial, i)->ready = false;
        ProviderAt(interstitial, i)->onPrepare = {AdState::Preparing, AdState::PrepareFailed};
    }
    const std::size_t before = stepTimes.size();
    interstitial.Show("level_end");
    EXPECT_EQ(stepTimes.size(), before + 1);
    EXPECT_TRUE(banner.IsShowing());
    banner.Hide();
}

enum class Act { Show, Hide, Destroy, FullscreenShown, FullscreenHidden, FocusLost, FocusGained, Quit, Wait };

// The expectations are read before the closing Hide. displaySteps and firstProviderShows can
// differ, because a banner shown again after regained focus calls the provider without running a
// display step.
struct HideCase {
    const char* name;
    bool destroyBannersOnFocusLost;
    std::vector<Act> acts;
    std::size_t displaySteps; // at the end
    bool isShowing;
    int firstProviderShows;
    const char* line;           // empty: none checked
    bool leavesTheHost = false; // the quit and focus handlers are gone at the end
};

class HideDestroyAndFocus : public BannerControllerTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideDestroyAndFocus, DecideWhetherTheBannerComesBack) {
    const HideCase& c = GetParam();
    auto& banner = MakeBanner(c.destroyBannersOnFocusLost);
    // This program has no Core, so the framework counts as started: the banner listens to the host.
    EXPECT_EQ(host.quit.Count(), 1u);
    EXPECT_EQ(host.focus.Count(), c.destroyBannersOnFocusLost ? 1u : 0u);
    auto first = ProviderAt(banner, 0);
    LogCapture log(Severity::Info);
    for (Act act : c.acts) {
        switch (act) {
        case Act::Show:
            banner.Show("menu");
            break;
        case Act::Hide:
            banner.Hide();
            break;
        case Act::Destroy:
            banner.Destroy();
            break;
        case Act::FullscreenShown:
            banner.OnAdEvent(Events::FullscreenAdShownEvent());
            break;
        case Act::FullscreenHidden:
            banner.OnAdEvent(Events::FullscreenAdHiddenEvent());
            break;
        case Act::FocusLost:
            host.focus.Invoke(false);
            break;
        case Act::FocusGained:
            host.focus.Invoke(true);
            break;
        case Act::Quit:
            host.quit.Invoke();
            break;
        case Act::Wait:
            // Six frames cover one refresh wait but not two, so each Wait adds one step while the
            // cycle runs and none once it has stopped.
            StepFor(0.06);
            break;
        }
    }
    EXPECT_EQ(stepTimes.size(), c.displaySteps);
    EXPECT_EQ(banner.IsShowing(), c.isShowing);
    EXPECT_EQ(first->showCalls, c.firstProviderShows);
    if (*c.line) {
        EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Texts());
    }
    if (c.leavesTheHost) {
        EXPECT_EQ(host.quit.Count(), 0u);
        EXPECT_EQ(host.focus.Count(), 0u);
    }
    banner.Hide();
}

constexpr const char* Cancelled = "[Advertisements:BannerController] SwapTimer Swap timer cancelled";

// A Hide with no full-screen ad up is lasting: the later hidden event leaves the count at 1. A
// Hide during a full-screen ad is not, and neither is Destroy, so both rows end with 2 steps. For
// a hide in mid-cycle, Show gives step 1, the first Wait step 2 and the last two Waits nothing.
// Losing focus stops the cycle, and regaining it shows the provider a second time with the count
// still 1. Quit ends the cycle yet leaves the banner showing.
INSTANTIATE_TEST_SUITE_P(
    , HideDestroyAndFocus,
    ::testing::Values(
        HideCase{"HideOutsideAFullScreenAdKeepsItHidden",
                 false,
                 {Act::Show, Act::Hide, Act::Wait, Act::FullscreenShown, Act::FullscreenHidden, Act::Wait},
                 1,
                 false,
                 1,
                 Cancelled},
        HideCase{"HideDuringAFullScreenAdLetsItComeBack",
                 false,
                 {Act::Show, Act::FullscreenShown, Act::Hide, Act::FullscreenHidden},
                 2,
                 true,
                 2,
                 ""},
        HideCase{"DestroyThenAFullScreenAdBringsItBack",
                 false,
                 {Act::Show, Act::Destroy, Act::Wait, Act::FullscreenShown, Act::FullscreenHidden},
                 2,
                 true,
                 2,
                 Cancelled},
        HideCase{"HideDuringTheCycleStartsNoNewStep",
                 false,
                 {Act::Show, Act::Wait, Act::Hide, Act::Wait, Act::Wait},
                 2,
                 false,
                 2,
                 Cancelled},
        HideCase{"FocusLostHidesAndRegainedShowsAgainWithoutACycle",
                 true,
                 {Act::Show, Act::FocusLost, Act::Wait, Act::FocusGained, Act::Wait},
                 1,
                 true,
                 2,
                 "[Advertisements:BannerController] Showing banner again"},
        HideCase{"WithoutTheFlagFocusChangesNothing",
                 false,
                 {Act::Show, Act::FocusLost, Act::Wait},
                 2,
                 true,
                 2,
                 ""},
        HideCase{
            "QuitDetachesTheHandlers", true, {Act::Show, Act::Quit, Act::Wait}, 1, true, 1, Cancelled, true}),
    [](const auto& row) { return std::string(row.param.name); });

struct DestroyedCase {
    const char* name;
    bool silentProviders; // the display step is still selecting when the controller goes
};

class DestroyedBanner : public BannerControllerTest, public ::testing::WithParamInterface<DestroyedCase> {};

// The ads service rebuilds its controllers after a re-initialization; the old banner's cycle must
// end without touching it (the address sanitizer checks).
TEST_P(DestroyedBanner, IsNeverTouchedByItsCycleAgain) {
    auto& banner = MakeBanner();
    // Shares ownership, so the providers outlive the controllers and can still report after them.
    std::vector<std::shared_ptr<DiscoveredProvider<Banner>>> kept{ProviderAt(banner, 0),
                                                                  ProviderAt(banner, 1)};
    banner.Show("menu");
    ASSERT_EQ(stepTimes.size(), 1u);
    if (GetParam().silentProviders) {
        for (auto& provider : kept) {
            // Readiness from the earlier load is removed and the script stops at Preparing, so the
            // next selection stays pending until the controller is gone.
            provider->ready = false;
            provider->onPrepare = {AdState::Preparing};
        }
        StepFor(0.06); // the next step waits for its selection
    } else {
        world.Step(1, Frame); // the cycle waits
    }
    const std::size_t steps = stepTimes.size();
    LogCapture log(Severity::Info);
    // Deinitialize comes first, while the object is alive; after clear the banner reference must
    // not be used.
    banner.Deinitialize();
    controllers.clear();
    StepFor(0.2);
    // Late reports reach whatever listeners are still attached to the providers. The wait
    // afterwards gives any work they wake four refresh periods to run.
    for (auto& provider : kept) {
        provider->Report(AdState::Showing);
        provider->Report(AdState::Clicked);
    }
    StepFor(0.2);
    EXPECT_EQ(stepTimes.size(), steps);
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("BannerController"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(, DestroyedBanner,
                         ::testing::Values(DestroyedCase{"WhileItWaits", false},
                                           DestroyedCase{"WhileItSelects", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Unlike Show, Prepare loads no provider here. The three world steps give deferred work a chance
// to run before the counts and the empty log are checked.
TEST_F(BannerControllerTest, APlainPrepareOnlyTakesThePlacement) {
    auto& banner = MakeBanner();
    LogCapture log(Severity::Info);
    banner.Prepare("shop");
    world.Step(3);
    EXPECT_EQ(ProviderAt(banner, 0)->prepareCalls, 0);
    EXPECT_EQ(ProviderAt(banner, 1)->prepareCalls, 0);
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
