/*
 * Drives three provider selectors through one parameterized test. Each row builds a list of
 * scripted providers, starts a selection in a stepped test world, sends late provider reports one
 * at a time and then compares the winner, the prepare calls per provider and the fallback log
 * line. The same index addresses a provider in the row, in the list handed to the selector and in
 * the raw pointers used for scripting. A closing test checks how the cross-promo test provider
 * hands tracking parameters to a show.
 */
#include "../kernel/LogCapture.h"
#include "AdsTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "framework/ads/selectors/CrossPromoFirstSelector.h"
#include "framework/ads/selectors/CrossPromoLastSelector.h"
#include "framework/ads/selectors/FirstReadySelector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {
namespace {

using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;
using Kind = IRewardedAdResult;

enum class Selector { FirstReady, CrossPromoFirst, CrossPromoLast };

// onPrepare is the script a provider plays when it is prepared. A script that ends in Preparing
// leaves the selection waiting until the test sends a Report.
struct ProviderSetup {
    bool crossPromo = false;
    bool readyAtStart = false;
    std::vector<AdState> onPrepare{AdState::Preparing}; // silent by default
};

// A state that one provider reports after the selection started, and whether the selection has
// ended once it has.
struct Report {
    int provider;
    AdState state;
    bool endsSelection;
};

// prepareCalls holds one count per provider in list order, so an empty list needs an empty vector.
// A row without reports must have its selection ended after the first world step.
struct SelectCase {
    const char* name;
    Selector selector;
    std::vector<ProviderSetup> providers;
    // Played in order. Each entry but the last needs endsSelection false, because the loop expects
    // a running task before every report, and the last needs true.
    std::vector<Report> reports;
    int winner; // index into the list; -1: none
    std::vector<int> prepareCalls;
    // Compared in both directions, so rows that leave it false also check that the line is absent.
    bool logsCrossPromoFallback = false;
};

std::unique_ptr<ISelector<Kind>> Make(Selector selector) {
    switch (selector) {
    case Selector::FirstReady: return std::make_unique<Selectors::FirstReadySelector<Kind>>();
    case Selector::CrossPromoFirst: return std::make_unique<Selectors::CrossPromoFirstSelector<Kind>>();
    case Selector::CrossPromoLast: return std::make_unique<Selectors::CrossPromoLastSelector<Kind>>();
    }
    return nullptr;
}

class SelectorCases : public ::testing::TestWithParam<SelectCase> {};

// Ends the preparations a test leaves running, so that none resumes in a later test.
struct EndPreparations {
    Engine::CancellationSource& cancel;
    Engine::Testing::TestWorld& world;
    // Runs before cancel, the provider list and the world are destroyed, because the guard is
    // declared after them. The step lets cancelled work resume and end while those objects still
    // exist.
    ~EndPreparations() {
        cancel.Cancel();
        world.Step(1);
    }
};

TEST_P(SelectorCases, ChoosesByReadinessAndListOrder) {
    const SelectCase& c = GetParam();
    Engine::Testing::TestWorld world;
    AdsConfig config;
    std::vector<ProviderPtr<Kind>> list;
    std::vector<ScriptedProvider<Kind>*> scripted;
    for (const ProviderSetup& setup : c.providers) {
        std::shared_ptr<ScriptedProvider<Kind>> provider =
            setup.crossPromo ? std::make_shared<CrossPromoTestProvider<Kind>>() : std::make_shared<ScriptedProvider<Kind>>();
        provider->ready = setup.readyAtStart;
        provider->onPrepare = setup.onPrepare;
        scripted.push_back(provider.get());
        list.push_back(provider);
    }
    const auto given = list;
    Engine::CancellationSource cancel;
    EndPreparations end{cancel, world};
    LogCapture log(Severity::Info);
    auto selector = Make(c.selector);
    auto task = selector->SelectProvider(list, "level_end", false, cancel.Token());
    world.Step(1);
    for (const Report& report : c.reports) {
        EXPECT_FALSE(task.IsCompleted()) << "before provider " << report.provider << " reports";
        scripted[report.provider]->Report(report.state);
        world.Step(1);
        EXPECT_EQ(task.IsCompleted(), report.endsSelection) << "after provider " << report.provider << " reports";
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), c.winner < 0 ? nullptr : list[static_cast<std::size_t>(c.winner)]);
    std::vector<int> prepared;
    for (auto* provider : scripted)
        prepared.push_back(provider->prepareCalls);
    EXPECT_EQ(prepared, c.prepareCalls);
    // Shared pointers compare by address, so this catches a reordered list as well as an added or
    // removed provider.
    EXPECT_EQ(list, given) << "the selector changed the list";
    EXPECT_EQ(log.Contains("[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling back to "
                           "default provider."),
              c.logsCrossPromoFallback);
}

const ProviderSetup Silent{};
// The empty script is enough because a provider that is ready at the start is taken without a
// prepare call, as the counts {0, 0} below expect.
const ProviderSetup ReadyAtStart{false, true, {}};
const ProviderSetup Failing{false, false, {AdState::Preparing, AdState::PrepareFailed}};
const ProviderSetup CrossPromoSilent{true, false, {AdState::Preparing}};
const ProviderSetup CrossPromoFailing{true, false, {AdState::Preparing, AdState::PrepareFailed}};
const ProviderSetup CrossPromoGetsReady{true, false, {AdState::Preparing, AdState::Ready}};

// In the failing cross-promo row the selector first prepares provider 1 alone; when that fails it
// prepares the whole list, which gives 1 call for provider 0 and 1 + 1 = 2 for provider 1. The
// cross-promo-last row works the other way round: provider 1, the first that is not cross-promo,
// fails alone, then all three are prepared, giving {1, 2, 1}, and provider 0 wins by getting
// ready.
INSTANTIATE_TEST_SUITE_P(
    , SelectorCases,
    ::testing::Values(
        SelectCase{"EmptyListFirstReady", Selector::FirstReady, {}, {}, -1, {}},
        SelectCase{"EmptyListCrossPromoFirst", Selector::CrossPromoFirst, {}, {}, -1, {}},
        SelectCase{"EmptyListCrossPromoLast", Selector::CrossPromoLast, {}, {}, -1, {}},
        SelectCase{"TwoReadyAtStartGiveTheEarlier", Selector::FirstReady, {ReadyAtStart, ReadyAtStart}, {}, 0, {0, 0}},
        SelectCase{"TheSecondReadyFirstWins", Selector::FirstReady, {Silent, Silent}, {{1, AdState::Ready, true}}, 1, {1, 1}},
        SelectCase{"AllFailingGiveNoneAfterTheLast",
                   Selector::FirstReady,
                   {Silent, Silent},
                   {{0, AdState::PrepareFailed, false}, {1, AdState::PrepareFailed, true}},
                   -1,
                   {1, 1}},
        SelectCase{"CrossPromoFirstWithoutCrossPromoIsFirstReady",
                   Selector::CrossPromoFirst,
                   {Silent, Silent},
                   {{1, AdState::Ready, true}},
                   1,
                   {1, 1}},
        SelectCase{"CrossPromoFirstTakesAReadyCrossPromo", Selector::CrossPromoFirst, {Silent, CrossPromoGetsReady}, {}, 1,
                   {0, 1}},
        SelectCase{"CrossPromoFirstFailingPreparesEveryProviderAgain",
                   Selector::CrossPromoFirst,
                   {Silent, CrossPromoFailing},
                   {{0, AdState::Ready, true}},
                   0,
                   {1, 2},
                   true},
        SelectCase{"CrossPromoLastTriesTheMediationFirst",
                   Selector::CrossPromoLast,
                   {CrossPromoGetsReady, Failing, Silent},
                   {},
                   0,
                   {1, 2, 1}},
        SelectCase{"CrossPromoLastWithOnlyCrossPromoIsFirstReady",
                   Selector::CrossPromoLast,
                   {CrossPromoSilent, CrossPromoSilent},
                   {{1, AdState::Ready, true}},
                   1,
                   {1, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CrossPromoTestProviderTests, ALaterValueReplacesTheEarlierAndTheNextShowClearsTheRecord) {
    AdsConfig config;
    CrossPromoTestProvider<Kind> provider;
    provider.AddTrackingParameter("af_sub3", "a");
    provider.AddTrackingParameter("af_sub3", "b");
    provider.AddTrackingParameter("other", "c");
    provider.Show("menu");
    // The second value under af_sub3 overwrites the first. Show leaves the parameters in
    // attachedToLastShow and empties the pending map, so they go with one show and not with the
    // next.
    EXPECT_EQ(provider.attachedToLastShow, (std::map<std::string, std::string>{{"af_sub3", "b"}, {"other", "c"}}));
    EXPECT_TRUE(provider.trackingParameters.empty());
    EXPECT_DOUBLE_EQ(provider.ExpectedRevenue(), 0.0);
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
