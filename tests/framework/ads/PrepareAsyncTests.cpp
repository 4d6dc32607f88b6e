/*
 * Drives AdvertisementsExtensions::PrepareAsync with a scripted provider in a world whose frames
 * and time are stepped by hand, so time-outs are reached without real waiting. A test starts the
 * task, steps the world and then checks whether the task has ended, what it yields and what was
 * logged. The table runs through the different endings; the single tests look at the time-out
 * limit, at the listener that remains after a cancellation and at a null provider.
 */
#include "../kernel/LogCapture.h"
#include "AdsTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "framework/ads/AdvertisementsExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {
namespace {

using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;
using Kind = IInterstitialAdResult;

struct PrepareCase {
    const char* name;
    bool readyAtStart;
    // Reported from inside the Prepare call itself. With Preparing alone the task gets no answer
    // and waits until it times out or is cancelled.
    std::vector<AdState> onPrepare;
    bool throwOnPrepare;
    bool cancelAfterOneFrame;
    double secondsStepped; // after the first frame
    bool yieldsProvider;
    // The line after "Calling Prepare", up to its time stamp; empty: none.
    const char* outcomeLine;
};

class PrepareAsyncCases : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareAsyncCases, EndsWithTheProviderOnlyWhenItGotReady) {
    const PrepareCase& c = GetParam();
    Engine::Testing::TestWorld world;
    AdsConfig config;
    auto provider = std::make_shared<ScriptedProvider<Kind>>();
    provider->ready = c.readyAtStart;
    provider->onPrepare = c.onPrepare;
    provider->throwOnPrepare = c.throwOnPrepare;
    Engine::CancellationSource cancel;
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);

    auto task = AdvertisementsExtensions::PrepareAsync<Kind>(provider, "menu", cancel.Token());
    // One frame passes first, so the cancellation reaches a task that is already under way.
    world.Step(1);
    if (c.cancelAfterOneFrame) cancel.Cancel();
    world.Step(1, c.secondsStepped);

    // Holds for the time-out, cancelled and throwing rows too: a preparation that fails ends as a
    // successful task with a null result, so callers check the result instead of catching.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), c.yieldsProvider ? provider : nullptr);
    EXPECT_EQ(provider->prepareCalls, c.readyAtStart ? 0 : 1);
    const std::vector<std::string> lines = log.Texts();
    if (c.readyAtStart) {
        // front() is evaluated only if the expectation fails, that is, when there is at least one
        // line.
        EXPECT_TRUE(lines.empty()) << lines.front();
        return;
    }
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    // Only the beginnings of the lines are compared, because a time stamp or stack trace follows.
    EXPECT_TRUE(lines[0].starts_with("[Advertisements:PrepareAsync] Calling Prepare on ScriptedProvider (time="))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with(c.outcomeLine)) << lines[1];
    EXPECT_EQ(provider->lastPlacement, "menu");
}

// SilentTimesOut steps 10.0 seconds to reach the 10000 milliseconds named in its line; the other
// rows have ended after 0.1. OtherState shows that a state such as ShowFailed ends the preparation
// as well, with its own text. PrepareThrows lists no states, since the scripted provider throws
// before reporting any.
INSTANTIATE_TEST_SUITE_P(
    , PrepareAsyncCases,
    ::testing::Values(
        PrepareCase{"ReadyAtOnce", true, {}, false, false, 0.1, true, ""},
        PrepareCase{"GetsReady", false, {AdState::Preparing, AdState::Ready}, false, false, 0.1, true,
                    "[Advertisements:PrepareAsync] Prepare SUCCESS for IInterstitialAdResult, provider: ScriptedProvider "
                    "is ready (time="},
        PrepareCase{"PrepareFailed", false, {AdState::Preparing, AdState::PrepareFailed}, false, false, 0.1, false,
                    "[Advertisements:PrepareAsync] Prepare FAILED for ScriptedProvider, state:PrepareFailed (time="},
        PrepareCase{"OtherState", false, {AdState::Preparing, AdState::ShowFailed}, false, false, 0.1, false,
                    "[Advertisements:PrepareAsync] Prepare FAILED - didn't result with provider ScriptedProvider  being "
                    "ready, state:ShowFailed, returning null (time="},
        PrepareCase{"SilentTimesOut", false, {AdState::Preparing}, false, false, 10.0, false,
                    "[Advertisements:PrepareAsync] Prepare TIMEOUT after 10000 for IInterstitialAdResult, provider: "
                    "ScriptedProvider (time="},
        PrepareCase{"Cancelled", false, {AdState::Preparing}, false, true, 0.1, false,
                    "[Advertisements:PrepareAsync] Cancellation requested  IInterstitialAdResult, provider: "
                    "ScriptedProvider (time="},
        PrepareCase{"PrepareThrows", false, {}, true, false, 0.1, false,
                    "[Advertisements:PrepareAsync] Exception in PrepareAsync: prepare exploded. StackTrace: "}),
    [](const auto& row) { return std::string(row.param.name); });

// Silent until the time-out ends, and ready by then though it never said so.
TEST(PrepareAsyncTests, ASilentProviderKeepsThePreparationRunningUntilTheTimeOut) {
    Engine::Testing::TestWorld world;
    AdsConfig config(R"({"timeoutPrepareAfterMs": 2000})");
    // The delay is static and takes over the configured 2000 during the call, as checked below, so
    // it is saved here and put back at the end for later tests.
    const int timeoutBefore = AdvertisementsExtensions::timeoutDelay;
    auto provider = std::make_shared<ScriptedProvider<Kind>>();
    provider->onPrepare = {AdState::Preparing};
    LogCapture quiet(Severity::Info);
    auto task = AdvertisementsExtensions::PrepareAsync<Kind>(provider, "menu");
    // 1.9 of 2.0 seconds have passed, so the task must still be waiting; the further 0.2 below
    // makes 2.1 and crosses the limit.
    world.Step(1, 1.9);
    EXPECT_FALSE(task.IsCompleted());
    // Sets the field directly instead of calling Report, so no state event is sent and only a
    // readiness check at the time-out can find it.
    provider->ready = true;
    world.Step(1, 0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), provider);
    EXPECT_EQ(AdvertisementsExtensions::timeoutDelay, 2000);
    AdvertisementsExtensions::timeoutDelay = timeoutBefore;
}

TEST(PrepareAsyncTests, AfterACancellationTheListenerReactsOnceToTheNextState) {
    Engine::Testing::TestWorld world;
    AdsConfig config;
    auto provider = std::make_shared<ScriptedProvider<Kind>>();
    provider->onPrepare = {AdState::Preparing};
    Engine::CancellationSource cancel;
    LogCapture log(Severity::Info);
    auto task = AdvertisementsExtensions::PrepareAsync<Kind>(provider, "menu", cancel.Token());
    cancel.Cancel();
    world.Step(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
    // The task has ended, but its listener stays on the provider until the next state arrives.
    EXPECT_EQ(provider->StateChanged().Count(), 1u);
    provider->Report(AdState::Ready);
    // The first Ready made the listener log and remove itself, so this second one finds nobody
    // listening.
    provider->Report(AdState::Ready);
    EXPECT_EQ(provider->StateChanged().Count(), 0u);
    EXPECT_EQ(log.Texts().back(), "[Advertisements:OnProviderStateChanged] Cancellation requested IInterstitialAdResult, "
                                  "provider: ScriptedProvider");
}

TEST(PrepareAsyncTests, NoProviderGivesNone) {
    Engine::Testing::TestWorld world;
    // No configuration is set and no frame is stepped: with a null provider the task is already
    // complete when the call returns.
    auto task = AdvertisementsExtensions::PrepareAsync<Kind>(nullptr, "menu");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
