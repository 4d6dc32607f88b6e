// The interstitial, rewarded and banner providers driven through the desktop mediation SDK.
#include "LevelPlayTestSupport.h"

#include "framework/ads/levelplay/LevelPlayBannerProvider.h"
#include "framework/ads/levelplay/LevelPlayInterstitialProvider.h"
#include "framework/ads/levelplay/LevelPlayRewardedProvider.h"

namespace Vantrel::Advertisements::LevelPlay::Testing {
namespace {

// Records every state a provider reports.
template <class P> struct Watched {
    P provider;
    std::vector<AdState> states;

    // Subscribes after Initialize, so a state reported during Initialize is not recorded. The
    // listener captures this, so the object must stay where it was built.
    Watched() {
        provider.Initialize();
        provider.SetStateChanged(provider.StateChanged() + [this](AdState state) { states.push_back(state); });
    }
    // Empties the record as it returns it, so each check sees the states reported since the
    // previous one.
    std::vector<AdState> Take() { return std::exchange(states, {}); }
};

using States = std::vector<AdState>;

TEST_F(LevelPlayTest, AnInterstitialPreparesShowsIsClickedClosesAndIsReadyAgainOnTheNextLoad) {
    Settings(R"({"levelPlay": {"interstitial": {"click": true}}})");
    Watched<LevelPlayInterstitialProvider> unit;
    unit.provider.Prepare("start");
    EXPECT_EQ(unit.Take(), (States{AdState::Preparing}));
    // These steps cover the SDK start as well as the load; the second Prepare below gets by with
    // two because the SDK is already running.
    world.Step(3);
    EXPECT_EQ(unit.Take(), (States{AdState::Ready}));
    EXPECT_DOUBLE_EQ(unit.provider.ExpectedRevenue(), 0.01);
    unit.provider.Show("level_end");
    world.Step(2);
    EXPECT_EQ(unit.Take(), (States{AdState::WillShow, AdState::Showing, AdState::Clicked, AdState::Finished}));
    const auto result = unit.provider.CurrentResult();
    EXPECT_TRUE(result->WasSuccess());
    EXPECT_TRUE(result->WasClicked());
    // The placement given to Show replaces the one given to Prepare.
    EXPECT_EQ(result->Placement(), "level_end");
    ASSERT_NE(unit.provider.ResultAsLevelPlay(), nullptr);
    EXPECT_EQ(unit.provider.ResultAsLevelPlay()->adInfo.adNetwork, "DesktopTestNetwork");
    // A closed interstitial stops at Finished and needs another Prepare to become ready, while the
    // completed and skipped rewarded rows below return to Ready without one.
    unit.provider.Prepare("next");
    world.Step(2);
    EXPECT_EQ(unit.Take(), (States{AdState::Preparing, AdState::Ready}));
}

TEST_F(LevelPlayTest, TwoProvidersPreparingBeforeTheStartBothLoadAfterIt) {
    Watched<LevelPlayInterstitialProvider> interstitial;
    Watched<LevelPlayRewardedProvider> rewarded;
    interstitial.provider.Prepare("a");
    rewarded.provider.Prepare("b");
    // Read before any world step: the second Prepare joins the start already under way instead of
    // starting the SDK again, and both loads follow once it is up.
    EXPECT_EQ(Count("levelPlay", "init"), 1);
    world.Step(4);
    EXPECT_EQ(interstitial.Take(), (States{AdState::Preparing, AdState::Ready}));
    EXPECT_EQ(rewarded.Take(), (States{AdState::Preparing, AdState::Ready}));
    EXPECT_DOUBLE_EQ(rewarded.provider.ExpectedRevenue(), 0.02);
}

// success and rewarded are separate: a skipped video was shown, so it succeeds, but it earns no
// reward.
struct RewardedCase {
    const char* name;
    const char* outcome;
    States states;
    bool rewarded;
    bool success;
};

class RewardedShow : public LevelPlayTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedShow, TheOutcomeSetsTheStatesAndTheReward) {
    const RewardedCase& c = GetParam();
    // Splices the outcome into the JSON text, so the skip row ends up with "showOutcome": "skip".
    Settings(std::string(R"({"levelPlay": {"rewarded": {"showOutcome": ")") + c.outcome + "\"}}}");
    Watched<LevelPlayRewardedProvider> unit;
    unit.provider.Prepare("shop");
    world.Step(4);
    ASSERT_EQ(unit.Take(), (States{AdState::Preparing, AdState::Ready}));
    // An empty placement keeps the one from Prepare, so the result reports shop.
    unit.provider.Show("");
    world.Step(2);
    EXPECT_EQ(unit.Take(), c.states);
    const auto result = unit.provider.CurrentResult();
    EXPECT_EQ(result->Placement(), "shop");
    EXPECT_EQ(result->WasRewarded(), c.rewarded);
    EXPECT_EQ(result->WasSuccess(), c.success);
    if (std::string(c.outcome) == "fail") {
        // rfind with position 0 can match only at the start, so this is a prefix test; the ad info
        // is expected later in the same text.
        EXPECT_EQ(result->ErrorDescription().rfind("509 description : Show Fail", 0), 0u) << result->ErrorDescription();
        EXPECT_NE(result->ErrorDescription().find(" adInfo = IronSourceAdInfo{"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(, RewardedShow,
                         ::testing::Values(RewardedCase{"Complete", "complete",
                                                        States{AdState::WillShow, AdState::Showing, AdState::Finished,
                                                               AdState::Ready},
                                                        true, true},
                                           RewardedCase{"Skip", "skip",
                                                        States{AdState::WillShow, AdState::Showing, AdState::Finished,
                                                               AdState::Ready},
                                                        false, true},
                                           RewardedCase{"Fail", "fail", States{AdState::WillShow, AdState::ShowFailed},
                                                        false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelPlayTest, ABannerHiddenBeforeItsFirstLoadStaysHiddenOnceLoaded) {
    Watched<LevelPlayBannerProvider> unit;
    unit.provider.Prepare("menu");
    unit.provider.Hide();
    world.Step(4);
    // Hidden comes twice: at once from the Hide call, and again after Ready, when the load event
    // applies the remembered request.
    EXPECT_EQ(unit.Take(), (States{AdState::Preparing, AdState::Hidden, AdState::Ready, AdState::Hidden}));
    EXPECT_FALSE(Sdk::Mediation::IronSource::Agent().IsBannerVisible());
    EXPECT_EQ(Steps({"loadBanner"}), (std::vector<std::string>{R"(levelPlay.loadBanner("BANNER","BOTTOM","menu"))"}));
}

// Two Show calls before the load lead to a single Showing, because the request is held until the
// load event.
TEST_F(LevelPlayTest, ABannerShownBeforeItsLoadIsDisplayedOnTheLoadEvent) {
    Watched<LevelPlayBannerProvider> unit;
    unit.provider.Prepare("menu");
    unit.provider.Show("menu");
    unit.provider.Show("menu");
    world.Step(4);
    EXPECT_EQ(unit.Take(), (States{AdState::Preparing, AdState::Ready, AdState::Showing}));
    EXPECT_TRUE(Sdk::Mediation::IronSource::Agent().IsBannerVisible());
    EXPECT_TRUE(unit.provider.CurrentResult()->WasSuccess());
}

TEST_F(LevelPlayTest, AfterAFailedBannerLoadTheNextShowLoadsAgain) {
    Settings(R"({"levelPlay": {"banner": {"fill": ["nofill", "fill"]}}})");
    Watched<LevelPlayBannerProvider> unit;
    unit.provider.Prepare("menu");
    unit.provider.Show("menu");
    world.Step(4);
    // With a show waiting, the failed load surfaces as ShowFailed. The next Show then loads
    // without another Prepare, so its states start at Ready with no Preparing before it.
    EXPECT_EQ(unit.Take(), (States{AdState::Preparing, AdState::ShowFailed}));
    unit.provider.Show("menu");
    world.Step(4);
    EXPECT_EQ(Count("levelPlay", "loadBanner"), 3);
    EXPECT_EQ(unit.Take(), (States{AdState::Ready, AdState::Showing}));
    EXPECT_TRUE(Sdk::Mediation::IronSource::Agent().IsBannerVisible());
}

// Hidden is reported even though no banner was loaded, so a listener gets its answer without an
// SDK call.
TEST_F(LevelPlayTest, DestroyingABannerThatNeverLoadedCallsNothingAndReportsHidden) {
    Watched<LevelPlayBannerProvider> unit;
    unit.provider.Destroy();
    EXPECT_EQ(unit.Take(), (States{AdState::Hidden}));
    EXPECT_EQ(Count("levelPlay", "destroyBanner"), 0);
}

struct SegmentCase {
    double eCPM;
    const char* segment; // nullptr: no change
};

class DynamicSegmentation : public LevelPlayTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(DynamicSegmentation, AReadyInterstitialMovesTheUserToItsAndroidBand) {
    ::Engine::Application::SetPlatform(::Engine::RuntimePlatform::Android);
    UseNode(R"({"appKey": "app-key", "segmentName": "seg", "interstitialDynamicSegmentation": true})");
    // eCPM is revenue per thousand impressions, so 250 becomes 0.250000. to_string keeps six
    // decimals, enough for each value in the rows.
    Settings(R"({"levelPlay": {"interstitial": {"revenue": )" + std::to_string(GetParam().eCPM / 1000.0) + "}}}");
    Watched<LevelPlayInterstitialProvider> unit;
    unit.provider.Prepare("start");
    world.Step(3);
    ASSERT_EQ(unit.provider.State(), AdState::Ready);
    // Where no change is expected, the agent keeps seg, the name configured above.
    EXPECT_EQ(Sdk::Mediation::IronSource::Agent().SegmentName(), GetParam().segment ? GetParam().segment : "seg");
}

// Values 150 and 100 share one band and 0 has its own. 400 lies above the 250 that still counts as
// HighestValuable and matches no band, so the configured segment stays.
INSTANTIATE_TEST_SUITE_P(, DynamicSegmentation,
                         ::testing::Values(SegmentCase{250, "HighestValuable"}, SegmentCase{150, "HigherValuable"},
                                           SegmentCase{100, "HigherValuable"}, SegmentCase{45, "Valuable"},
                                           SegmentCase{10, "LowerValuable"}, SegmentCase{0, "LowestValuable"},
                                           SegmentCase{400, nullptr}));

} // namespace
} // namespace Vantrel::Advertisements::LevelPlay::Testing
