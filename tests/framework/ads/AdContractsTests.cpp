/*
 * Pins down behaviour of the ad types that other code depends on: the exact log text of results,
 * the argument order of impression data, and how state listeners are combined and called. The
 * result cases are a table of factories, each run inside its own test and compared as a whole
 * string. The callback test works on the combined handler alone; the provider tests then use the
 * same + operation to attach listeners to a scripted provider. Those tests record the states heard
 * and capture the log, so a change in either the calls or the wording fails them.
 */
#include "../kernel/LogCapture.h"
#include "AdsTestSupport.h"

#include "framework/ads/AdImpressionInfo.h"
#include "framework/ads/AdResultBase.h"
#include "framework/ads/CombinedCallback.h"
#include "framework/kernel/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {
namespace {

using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

struct TextFormCase {
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique and use only characters that are valid there.
    const char* name;
    // A factory and not a finished result, so the object is made when the test runs and not when
    // the cases are registered.
    std::function<std::shared_ptr<AdResultBase>()> make;
    // Compared exactly, spaces included. A space follows the provider and another ends the line,
    // so a text without an error ends in two spaces and one with an error ends in a single space.
    const char* expected;
};

class ResultTextForm : public ::testing::TestWithParam<TextFormCase> {};

TEST_P(ResultTextForm, PrintsItsFieldsInTheLogForm) {
    EXPECT_EQ(GetParam().make()->ToString(), GetParam().expected);
}

// A registered class standing for the provider that delivered a result.
const Engine::TypeInfo* SomeProviderClass() { return Engine::TypeOf<AdImpressionInfo>(); }

// The first argument, the prefix, is left empty, so the test names start directly with the suite's
// name.
INSTANTIATE_TEST_SUITE_P(
    , ResultTextForm,
    ::testing::Values(
        TextFormCase{"FreshInterstitial", [] { return std::make_shared<InterstitialAdResult>("default"); },
                     "Result: WasSuccess: False Type: InterstitialAdResult Provider: null  "},
        TextFormCase{"FreshRewarded", [] { return std::make_shared<RewardedAdResult>("default"); },
                     "Result: WasSuccess: False WasRewarded: False Type: RewardedAdResult Provider: null  "},
        TextFormCase{"ErrorWithProvider",
                     [] {
                         auto result = std::make_shared<BannerAdResult>("default");
                         // Success is never set here, so the expected "False" is the default of a
                         // new result.
                         result->SetErrorDescription("No provider available");
                         result->SetProviderType(SomeProviderClass());
                         return result;
                     },
                     "Result: WasSuccess: False Type: BannerAdResult Provider: AdImpressionInfo Error: No provider "
                     "available "},
        TextFormCase{"RewardedHasNoErrorPart",
                     [] {
                         auto result = std::make_shared<RewardedAdResult>("default");
                         result->SetWasSuccess(true);
                         result->SetWasRewarded(true);
                         // Set on purpose so that the test can show it missing from the text: a
                         // rewarded result prints no error part even when it has one.
                         result->SetErrorDescription("ignored");
                         result->SetProviderType(SomeProviderClass());
                         return result;
                     },
                     "Result: WasSuccess: True WasRewarded: True Type: RewardedAdResult Provider: AdImpressionInfo  "}),
    [](const auto& row) { return std::string(row.param.name); });

// All arguments but the revenue are strings, so the compiler wouldn't notice two of them swapped.
// Each gets a different value here, so a swap shows up.
TEST(AdImpressionInfoTests, TheConstructorTakesPlacementSecondAndRevenueThird) {
    const AdImpressionInfo info("LevelPlay", "default", 0.01, "network", "format", "id");
    EXPECT_EQ(info.Mediation(), "LevelPlay");
    EXPECT_EQ(info.Placement(), "default");
    EXPECT_DOUBLE_EQ(info.Revenue(), 0.01);
    EXPECT_EQ(info.AdNetwork(), "network");
    EXPECT_EQ(info.AdFormat(), "format");
    EXPECT_EQ(info.AdUnitId(), "id");
}

// Adding and removing return a new value, which is why each result is assigned back. The handlers
// append their letter and argument to `calls`, which makes the order of the calls visible.
TEST(CombinedCallbackTests, ListenersRunInAttachmentOrderAndRemoveTakesTheLastEqualOne) {
    std::vector<std::string> calls;
    const CombinedCallback<int>::Handler a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    const CombinedCallback<int>::Handler b = [&](int v) { calls.push_back("b" + std::to_string(v)); };
    CombinedCallback<int> value;
    value = value + a;
    value = value + b;
    value = value + a;
    value(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
    calls.clear();
    // From a, b, a the last a goes, leaving a, b. Removing the first one would leave b, a and
    // record "b2" before "a2".
    value = value - a;
    value(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    value = value - b;
    value = value - a;
    // With its last handler removed the value tests as false, so callers can check for listeners
    // before calling.
    EXPECT_FALSE(value);
}

class ProviderState : public ::testing::Test {
protected:
    ProviderState() : config(R"({"debugProviderStateChanges": true})") {}

    // Members are built in the order declared, so the configuration with the debug switch on
    // exists before the provider and outlives it.
    AdsConfig config;
    ScriptedProvider<IInterstitialAdResult> provider;
    std::vector<AdState> heard;

    // Adds to the listeners already attached and doesn't replace them. Calling it twice therefore
    // records each state twice, which the throwing test uses.
    void Listen() {
        provider.SetStateChanged(provider.StateChanged() + [this](AdState state) { heard.push_back(state); });
    }
};

// The second call with the same state still reaches the listener, but logs the warning in place of
// the "setting state" line, so two calls give exactly two texts.
TEST_F(ProviderState, ARepeatedStateNotifiesAgainAndWarnsWithTheDebugSwitch) {
    Listen();
    LogCapture log(Severity::Info | Severity::Warning | Severity::Error);
    provider.SetState(AdState::Ready);
    provider.SetState(AdState::Ready);
    EXPECT_EQ(heard, (std::vector<AdState>{AdState::Ready, AdState::Ready}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Advertisements:ScriptedProvider]: SetState -> setting state Ready ",
                                                     "[Advertisements:ScriptedProvider]: warning, state was already Ready"}));
}

TEST_F(ProviderState, ASilentStateChangeCallsNoListener) {
    // Set before the listener and the log capture exist, so neither holds anything from this step,
    // and the later message can name Ready as the state before.
    provider.SetState(AdState::Ready);
    Listen();
    LogCapture log(Severity::Info);
    provider.SetStateWithoutNotify(AdState::Showing);
    EXPECT_EQ(provider.State(), AdState::Showing);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[Advertisements:ScriptedProvider] : SetState : Showing: was Ready [silent state change]"}));
}

// Whatever a listener throws, the state is stored, the listeners after it run, and the provider
// goes on.
TEST_F(ProviderState, AThrowingListenerIsLoggedOnceAndTheOthersStillRun) {
    // One exception of the framework's own type and one from the standard library, with the same
    // text, so both must lead to the same log line.
    const std::vector<std::function<void()>> throwers{
        [] { throw InvalidOperationException("listener broke"); },
        [] { throw std::runtime_error("listener broke"); },
    };
    for (const auto& thrower : throwers) {
        heard.clear();
        // Drops the listeners of the round before. Otherwise the second round would run its own
        // three after the old three, and both the heard states and the log would double.
        provider.SetStateChanged(nullptr);
        Listen();
        // Stands between two recording listeners. Two entries in `heard` then prove that the one
        // after the throw ran as well.
        provider.SetStateChanged(provider.StateChanged() + [thrower](AdState) { thrower(); });
        Listen();
        // Captures errors only. In the second round the state is already Showing, and a warning
        // about the repeat must not be mixed into the expected text.
        LogCapture log(Severity::Error);
        EXPECT_NO_THROW(provider.SetState(AdState::Showing));
        EXPECT_EQ(provider.State(), AdState::Showing);
        EXPECT_EQ(heard, (std::vector<AdState>{AdState::Showing, AdState::Showing}));
        EXPECT_EQ(log.Texts(),
                  (std::vector<std::string>{"[Advertisements:ScriptedProvider]: exception captured listener broke"}));
    }
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
