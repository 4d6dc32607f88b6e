/*
 * Drives interstitial and rewarded controllers frame by frame against scripted providers and
 * checks retries, overlapping requests, failures and shutdown. Each test configures the ads
 * section before it makes a controller, because Make initializes the controller at once. The state
 * lists set on the providers decide what a prepare or show reports, and stepping the world lets
 * waits and pending operations go on. Outcomes are read from callbacks, provider counters,
 * captured log lines and the fixture's journal, which keeps unit events and the service's
 * full-screen reports in one common order.
 */
#include "AdUnitTestSupport.h"

#include "framework/ads/InterstitialController.h"
#include "framework/ads/RewardedController.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {
namespace {

using Rewarded::RewardedController;
using Vantrel::Testing::LogCapture;
using Interstitial = IInterstitialAdResult;

const std::vector<AdState> FailsAtOnce{AdState::Preparing, AdState::PrepareFailed};
const std::vector<AdState> ReadyAtOnce{AdState::Preparing, AdState::Ready};
// With no outcome after Preparing, the preparation stays open until a test reports one or
// deinitializes the unit. That is what lets a second request arrive while the first is still
// running.
const std::vector<AdState> Silent{AdState::Preparing};

class AdUnitControllerTest : public AdUnitTest {
protected:
    // Both providers of the unit answer every preparation with `onPrepare`.
    template <class T> void Script(IAdUnitController<T>& unit, const std::vector<AdState>& onPrepare) {
        // ProviderAt gives null for a provider that is not a DiscoveredProvider, so this relies on
        // Make having dropped the others. A script can be swapped in mid-test and applies from the
        // next preparation.
        for (std::size_t i = 0; i < unit.Providers().size(); ++i)
            ProviderAt(unit, i)->onPrepare = onPrepare;
    }
};

// The waits between failed preparations, in milliseconds, measured from one failure to the next.
std::vector<long> Gaps(const std::vector<double>& times) {
    std::vector<long> gaps;
    // Starting at 1 pairs each time with the one before it, so no entries or a single entry give
    // no gaps. Times 0.125 and 0.625 give 500; rounding keeps a result such as 499.9999 from being
    // cut to 499.
    for (std::size_t i = 1; i < times.size(); ++i)
        gaps.push_back(std::lround((times[i] - times[i - 1]) * 1000.0));
    return gaps;
}

TEST_F(AdUnitControllerTest, FailedPreparationsRetryWithADoublingWaitThatAReadyResets) {
    Configure(ControllerTestSection(/*autoPrepare=*/true));
    LogCapture quiet(Severity::Info);
    auto& unit = Make<InterstitialController>();
    ASSERT_EQ(unit.Providers().size(), 2u);
    Script(unit, FailsAtOnce);
    std::vector<double> failures;
    unit.PrepareFailed() += [&] { failures.push_back(Now()); };
    // Ready goes into the same list as -1, a value no clock reading takes. A Ready during the
    // failing phase would therefore spoil the gaps and fail the comparison below.
    unit.Ready() += [&] { failures.push_back(-1.0); };

    // 1/8 s frames: every wait ends exactly on a frame.
    world.Step(1, 0.125); // the preparation a unit starts by itself
    // Both providers fail, yet the unit raises PrepareFailed once for the whole preparation, not
    // once per provider.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(ProviderAt(unit, 0)->lastPlacement, "initialPlacement");
    // Eleven failures give ten gaps: nine doublings from 500 to 128000 ms and one repeat at the
    // ceiling. Together they last 383.5 s, so the 1000 s bound only stops a unit that no longer
    // retries from looping forever.
    while (failures.size() < 11 && Now() < 1000.0)
        world.Step(1, 0.125);
    EXPECT_EQ(Gaps(failures),
              (std::vector<long>{500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 128000}));
    // While the wait still grows, the line names the next wait as well. At the ceiling that part
    // is gone, which the second check covers.
    EXPECT_TRUE(quiet.Contains(
        "[Advertisements:InterstitialController] Retrying prepare after 64000 ms, increasing time "
        "to 128000"));
    EXPECT_TRUE(quiet.Contains("[Advertisements:InterstitialController] Retrying prepare after 128000 ms."));

    // The next retry gets ready; a later failure waits 500 ms again.
    Script(unit, ReadyAtOnce);
    failures.clear();
    while (failures.empty() && Now() < 2000.0)
        world.Step(1, 0.125);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front(), -1.0);
    EXPECT_EQ(unit.RetryDelayInterval(), 500);
    // The providers are still ready from the last retry, and a ready unit answers Prepare without
    // asking them. Clearing the flags makes the next Prepare run and fail.
    for (std::size_t i = 0; i < 2; ++i)
        ProviderAt(unit, i)->ready = false;
    Script(unit, FailsAtOnce);
    failures.clear();
    unit.Prepare();
    world.Step(1, 0.125);
    ASSERT_EQ(failures.size(), 1u);
    while (failures.size() < 2 && Now() < 3000.0)
        world.Step(1, 0.125);
    EXPECT_EQ(Gaps(failures), (std::vector<long>{500}));
}

TEST_F(AdUnitControllerTest, WithoutAutoPrepareOnlyExplicitRequestsPrepare) {
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    LogCapture quiet(Severity::Info);
    auto& unit = Make<InterstitialController>();
    Script(unit, FailsAtOnce);
    auto first = ProviderAt(unit, 0);
    world.Step(10);
    EXPECT_EQ(first->prepareCalls, 0);

    unit.Prepare("menu");
    EXPECT_EQ(first->prepareCalls, 1);
    // These frames cover 300 s, more than twice the longest wait of 128 s, so a retry started by
    // the failure would have shown up in the counter.
    world.Step(600, 0.5); // longer than every retry wait
    EXPECT_EQ(first->prepareCalls, 1);

    Script(unit, ReadyAtOnce);
    bool answered = false;
    unit.Show([&](std::shared_ptr<Interstitial> result) { answered = result->WasSuccess(); }, "menu");
    // No frame has run since Show, so with providers that get ready at once the whole path from
    // preparation to answer completes inside the call.
    EXPECT_TRUE(answered);
    // The count is taken after the show because the show itself may prepare. Only the frames that
    // follow must add nothing.
    const int afterShow = first->prepareCalls;
    world.Step(600, 0.5);
    EXPECT_EQ(first->prepareCalls, afterShow);
    EXPECT_FALSE(quiet.Contains(
        "[Advertisements:InterstitialController] Retrying prepare after 500 ms, increasing time "
        "to 1000"));
}

TEST_F(AdUnitControllerTest, AShowWithoutProvidersFailsWithTheNoProviderResult) {
    Configure(ControllerTestSection(/*autoPrepare=*/false, /*useDummyProviders=*/false));
    auto& unit = Make<InterstitialController>();
    // The list is empty for two reasons: the configuration keeps the test providers from being
    // created, and Make removes everything else.
    ASSERT_TRUE(unit.Providers().empty());
    Record(unit);
    LogCapture log(Severity::Info);
    std::shared_ptr<Interstitial> answer;
    unit.Show([&](std::shared_ptr<Interstitial> result) { answer = std::move(result); }, "level_end");
    world.Step(2);

    EXPECT_TRUE(
        log.Contains("[Advertisements:InterstitialController:PrepareInternal] No providers were found."));
    EXPECT_TRUE(log.Contains(
        "[Advertisements:ShowInternal:InterstitialController] Current provider is null (returned "
        "from selector FirstReadySelector`1), cannot show."));
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->WasSuccess());
    EXPECT_EQ(answer->ErrorDescription(), "No provider available");
    EXPECT_EQ(answer->Placement(), "level_end");
    // No WillShow, so the service is told only that the full-screen ad has ended.
    EXPECT_EQ(journal, (std::vector<std::string>{"PrepareFailed", "ShowFailed", "shown False", "Finished"}));
}

enum class Request { Prepare, Show };

// One row of the overlap table. The rows below fill the fields by position, so a new or moved
// field has to be matched in each of them.
struct OverlapCase {
    const char* name;
    bool readyFirst;               // the current provider is ready before the requests
    std::vector<Request> requests; // made in one frame
    // Compared before the provider reports and before a frame runs, so it holds just the callbacks
    // answered inside the requesting call.
    std::vector<std::string> answersAtOnce;
    std::vector<std::string> answers; // once the first provider has got ready and frames have run
    int prepareCalls;                 // of the first provider, from the requests on
    int showCalls;
    const char* line; // empty: none checked
    bool oneResult;   // every show answer carries the same result
};

class OverlappingRequests : public AdUnitControllerTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingRequests, AnswerEveryCallbackFromOneOperation) {
    const OverlapCase& c = GetParam();
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    auto& unit = Make<InterstitialController>();
    auto first = ProviderAt(unit, 0);
    auto second = ProviderAt(unit, 1);
    first->onPrepare = Silent;
    second->onPrepare = Silent;
    // Brings the unit to ready through an ordinary preparation. The silent script means the test
    // has to report Ready itself.
    if (c.readyFirst) {
        unit.Prepare();
        first->Report(AdState::Ready);
        world.Step(2);
        ASSERT_TRUE(unit.IsReady());
    }
    // In the ready-first row the warm-up has already counted one preparation, so the check uses
    // the difference: 1 - 1 = 0 new calls.
    const int preparesBefore = first->prepareCalls;
    std::vector<bool> availability;
    // Adding to the current value keeps the listeners that are already attached.
    unit.SetAvailabilityChanged(unit.AvailabilityChanged() +
                                [&](bool value) { availability.push_back(value); });
    LogCapture log(Severity::Info);
    std::vector<std::string> answers;
    std::vector<std::shared_ptr<Interstitial>> results;
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
        // The callbacks capture this name by value, since most of them run after the loop
        // iteration has ended. A show in second place answers as "show#1 True".
        const std::string name =
            (c.requests[i] == Request::Prepare ? "prepare#" : "show#") + std::to_string(i);
        if (c.requests[i] == Request::Prepare)
            unit.Prepare(
                [&answers, name](bool ready) { answers.push_back(name + (ready ? " True" : " False")); });
        else
            unit.Show(
                [&answers, &results, name](std::shared_ptr<Interstitial> result) {
                    answers.push_back(name + (result->WasSuccess() ? " True" : " False"));
                    results.push_back(result);
                },
                "menu");
    }
    EXPECT_EQ(answers, c.answersAtOnce);
    // This report releases all waiting requests. For Prepare followed by Show, the show joins the
    // open preparation, so one prepare call and one show call answer both callbacks.
    if (!first->IsReady()) first->Report(AdState::Ready);
    world.Step(3);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(first->prepareCalls - preparesBefore, c.prepareCalls);
    EXPECT_EQ(first->showCalls, c.showCalls);
    EXPECT_EQ(second->showCalls, 0);
    if (*c.line) {
        EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Texts());
    }
    if (c.oneResult) {
        ASSERT_EQ(results.size(), 2u);
        // Compares the pointers, so both callbacks must have received the very same result object
        // and not merely equal contents.
        EXPECT_EQ(results[0], results[1]);
    }
    // The listener was attached when the unit was already ready, so a first value of true means
    // that Prepare announces availability again even without a change.
    if (c.readyFirst) {
        ASSERT_FALSE(availability.empty());
        EXPECT_TRUE(availability.front());
    }
}

INSTANTIATE_TEST_SUITE_P(
    , OverlappingRequests,
    ::testing::Values(
        OverlapCase{
            "TwoPrepares",
            false,
            {Request::Prepare, Request::Prepare},
            {},
            {"prepare#0 True", "prepare#1 True"},
            1,
            0,
            "[Advertisements:InterstitialController:Prepare] Prepare() was already running, doing nothing",
            false},
        OverlapCase{"PrepareWhileReady",
                    true,
                    {Request::Prepare},
                    {"prepare#0 True"},
                    {"prepare#0 True"},
                    0,
                    0,
                    "",
                    false},
        OverlapCase{"ShowDuringAPreparation",
                    false,
                    {Request::Prepare, Request::Show},
                    {},
                    {"prepare#0 True", "show#1 True"},
                    1,
                    1,
                    "",
                    false},
        OverlapCase{"SecondShowDuringTheFirst",
                    false,
                    {Request::Show, Request::Show},
                    {},
                    {"show#0 True", "show#1 True"},
                    1,
                    1,
                    "",
                    true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdUnitControllerTest, AProviderThrowingFromShowEndsTheShowAsFailed) {
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    auto& unit = Make<InterstitialController>();
    Script(unit, ReadyAtOnce);
    ProviderAt(unit, 0)->throwOnShow = true;
    Record(unit);
    // The log is compared as a whole list further down, so lines of lower severity have to be kept
    // out.
    LogCapture log(Severity::Error);
    std::shared_ptr<Interstitial> answer;
    unit.Show([&](std::shared_ptr<Interstitial> result) { answer = std::move(result); }, "menu");
    world.Step(3);

    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->WasSuccess());
    EXPECT_EQ(answer->ErrorDescription(),
              "Exception while showing: show exploded Provider was: DiscoveredProvider`1");
    EXPECT_EQ(answer->ProviderType(), Engine::TypeOf<DiscoveredProvider<Interstitial>>());
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[Advertisements:InterstitialController:ShowInternal] Exception "
                                        "while showing show exploded. Stack "}));
    // The full-screen report was already opened when the provider threw, so the failure must close
    // it with "shown False". Without that the service would go on counting an ad as on screen.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"shown True", "WillShow", "ShowFailed", "shown False", "Finished"}));
    EXPECT_FALSE(unit.IsShowing());
}

TEST_F(AdUnitControllerTest, DeinitializeDuringAPendingRetryLeavesNoPrepare) {
    Configure(ControllerTestSection(/*autoPrepare=*/true));
    auto& unit = Make<InterstitialController>();
    Script(unit, FailsAtOnce);
    // Fetched before Deinitialize, which empties the provider list. The shared pointer keeps the
    // provider alive so that its counters can still be read.
    auto first = ProviderAt(unit, 0);
    LogCapture log(Severity::Info);
    world.Step(1);
    ASSERT_EQ(first->prepareCalls, 1);
    unit.Deinitialize();
    EXPECT_EQ(first->deinitializeCalls, 1);
    EXPECT_TRUE(unit.Providers().empty());
    // Four seconds leave room for the waits of 500, 1000 and 2000 ms, 3.5 s in total, so a
    // surviving retry would raise the counter.
    world.Step(40, 0.1);
    EXPECT_EQ(first->prepareCalls, 1);
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("Retrying prepare"), std::string::npos) << line;
}

TEST_F(AdUnitControllerTest, DeinitializeDuringASelectionCancelsItWithoutARetry) {
    Configure(ControllerTestSection(/*autoPrepare=*/true));
    auto& unit = Make<InterstitialController>();
    Script(unit, Silent);
    auto first = ProviderAt(unit, 0);
    Record(unit);
    LogCapture log(Severity::Info);
    world.Step(1);
    ASSERT_EQ(first->prepareCalls, 1);
    unit.Deinitialize();
    // The cancelled selection needs frames to resume, notice the cancellation and write its line.
    world.Step(2);
    EXPECT_TRUE(log.Contains(
        "[Advertisements:InterstitialController:PrepareInternal] Prepare was cancelled, aborting"));
    world.Step(40, 0.5);
    EXPECT_EQ(first->prepareCalls, 1);
    // A cancelled preparation is not a failed one: no PrepareFailed may be raised, as listeners
    // would take it for a provider's answer.
    EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);
}

TEST_F(AdUnitControllerTest, AProviderThatThrowsOnDeinitializeStillLetsTheOthersStop) {
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    auto& unit = Make<InterstitialController>();
    auto first = ProviderAt(unit, 0);
    auto second = ProviderAt(unit, 1);
    // The provider throws after its own shutdown has run. The unit has to catch this, go on to the
    // second provider and still empty its list.
    first->throwOnDeinitialize = true;
    LogCapture log(Severity::Error);
    unit.Deinitialize();
    EXPECT_EQ(second->deinitializeCalls, 1);
    EXPECT_TRUE(unit.Providers().empty());
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[Advertisements:InterstitialController:Deinitialize] Provider "
                                        "DiscoveredProvider`1 threw an exception on deinitialize "
                                        "deinitialize exploded."}));
}

TEST_F(AdUnitControllerTest, ARewardedShowRaisesItsEventsBetweenTheFullScreenReports) {
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    auto& unit = Make<RewardedController>();
    Script(unit, ReadyAtOnce);
    auto first = ProviderAt(unit, 0);
    first->onShow = {AdState::WillShow, AdState::Showing, AdState::Clicked, AdState::Finished};
    bool prepared = false;
    unit.Prepare([&](bool ready) { prepared = ready; });
    world.Step(1);
    ASSERT_TRUE(prepared);
    // The reward arrives after the click, as the SDK reports it; attached once the show has started,
    // so after the unit's own listener.
    unit.WillShow() += [&] {
        first->SetStateChanged(first->StateChanged() + [&](AdState state) {
            if (state != AdState::Clicked) return;
            // The provider's current result is the object later handed to the show callback, so
            // the reward set here is what the answer reports.
            auto result = std::dynamic_pointer_cast<IRewardedAdResult>(first->CurrentResult());
            result->SetWasRewarded(true);
            result->SetWasClicked(true);
            journal.push_back("reward");
        });
    };
    Record(unit);
    // Counts raw state changes, which differ from the events: Finished arrives twice as a state
    // but stands only once in the journal.
    int finishedStates = 0;
    unit.SetStateChanged(unit.StateChanged() +
                         [&](AdState state) { finishedStates += state == AdState::Finished; });
    std::shared_ptr<IRewardedAdResult> answer;
    unit.Show([&](std::shared_ptr<IRewardedAdResult> result) { answer = std::move(result); }, "double_coins");
    world.Step(3);

    // The service hears of the end first: it is the unit's first Finished listener.
    EXPECT_EQ(journal, (std::vector<std::string>{"shown True", "WillShow", "Showing", "Clicked", "reward",
                                                 "shown False", "Finished"}));
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->WasSuccess());
    EXPECT_TRUE(answer->WasRewarded());
    EXPECT_EQ(answer->Placement(), "double_coins");
    EXPECT_EQ(answer->ProviderType(), Engine::TypeOf<DiscoveredProvider<IRewardedAdResult>>());
    EXPECT_EQ(unit.State(), AdState::Default);
    // Once from the provider, once from the end of the show.
    EXPECT_EQ(finishedStates, 2);
}

TEST_F(AdUnitControllerTest, AShowWhileAnAdIsOnScreenShowsAgainButAPrepareIsRefused) {
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    auto& unit = Make<InterstitialController>();
    Script(unit, ReadyAtOnce);
    auto first = ProviderAt(unit, 0);
    // Finished is left out, so the ad stays on screen until the test reports it by hand.
    first->onShow = {AdState::WillShow, AdState::Showing};
    LogCapture log(Severity::Info);
    unit.Show("menu");
    ASSERT_TRUE(unit.IsShowing());
    const int prepares = first->prepareCalls;
    unit.Prepare("menu");
    EXPECT_TRUE(log.Contains(
        "[Advertisements:InterstitialController:Prepare] Prepare was called while showing, is not "
        "allowed"));
    EXPECT_EQ(first->prepareCalls, prepares);
    unit.Show("menu");
    world.Step(2);
    EXPECT_EQ(first->showCalls, 2);
    EXPECT_TRUE(unit.IsShowing());
    first->Report(AdState::Finished);
    EXPECT_FALSE(unit.IsShowing());
}

TEST_F(AdUnitControllerTest, AProviderFamilyThatFailsToStartIsLeftOutSilently) {
    Configure(ControllerTestSection(/*autoPrepare=*/false));
    // The flag is shared by the whole process and read while Make initializes the providers. It is
    // cleared before the first assertion, because a failed ASSERT returns early and would leave it
    // set for later tests.
    SecondFamilyInitializeThrows() = true;
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    auto& unit = Make<InterstitialController>();
    SecondFamilyInitializeThrows() = false;
    ASSERT_EQ(unit.Providers().size(), 1u);
    EXPECT_EQ(ClassNameOf(*unit.Providers()[0]), "DiscoveredProvider`1");
    EXPECT_EQ(ProviderAt(unit, 0)->initializeCalls, 1);
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
