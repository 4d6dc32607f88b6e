// The mediation-or-cross-promotion selector against a scripted mediation provider and the test
// cross-promotion provider, frames stepped; and its remote import against a scripted remote
// configuration.
#include "../../kernel/LogCapture.h"
#include "../AdsTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/Reflect.h"
#include "framework/ads/selectors/PlexoSelector.h"
#include "framework/kernel/services/CoreService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Advertisements::Testing {

// Results served by the test cross-promotion provider are told by its class.
using RewardedCrossPromoTestProvider = CrossPromoTestProvider<IRewardedAdResult>;
using InterstitialCrossPromoTestProvider = CrossPromoTestProvider<IInterstitialAdResult>;
// Both instantiations register under one generic name and are told apart by the type in
// GENERIC_ARGS. Shown passes the rewarded one's TypeOf as the provider type of a result.
ENGINE_REFLECT_BASES(RewardedCrossPromoTestProvider, "Tests.Ads.CrossPromoTestProvider`1", BASES(ICrossPromoProvider),
                     GENERIC_ARGS(IRewardedAdResult));
ENGINE_REFLECT_BASES(InterstitialCrossPromoTestProvider, "Tests.Ads.CrossPromoTestProvider`1",
                     BASES(ICrossPromoProvider), GENERIC_ARGS(IInterstitialAdResult));

namespace {

using Selectors::PlexoFirebaseConfigurationImporter;
using Selectors::PlexoSelector;
using Selectors::PlexoSelectorConfigNode;
using Vantrel::Firebase::RemoteConfigValues;
using Vantrel::Testing::LogCapture;
using Kind = IRewardedAdResult;
using Severity = FilteredLogger::Severity;

// Scripts for onPrepare: the states a provider reports, in order, once it is asked to prepare.
const std::vector<AdState> Fills{AdState::Preparing, AdState::Ready};
const std::vector<AdState> Fails{AdState::Preparing, AdState::PrepareFailed};
// Stops at Preparing, so neither success nor failure is reported and a timeout or a cancellation
// has to end the wait.
const std::vector<AdState> Silent{AdState::Preparing};

// Answers fetches when the test says so.
class ScriptedRemoteConfig final : public CoreService, public Firebase::IFirebaseRemoteConfigService {
public:
    bool initialized = true;
    int fetches = 0;
    // Holding a callback is also what marks a fetch as running: IsFetching tests this member, and
    // Answer empties it.
    SuccessCallback success;
    FailCallback fail;

    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return _initialized; }
    Engine::Event<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override { return _succeeded; }
    Engine::Event<>& RemoteConfigLoadingFailed() override { return _failed; }
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override {
        return _updated;
    }
    bool IsRemoteConfigInitialized() const override { return initialized; }
    // True even before the first Answer, when RemoteConfig still returns an empty set of values.
    bool IsRemoteConfigLoaded() const override { return true; }
    bool IsFetching() const override { return static_cast<bool>(success); }
    const RemoteConfigValues& RemoteConfig() const override { return _values; }
    // Neither counted nor remembered, so `fetches` tells only of calls to the overload with
    // callbacks.
    void FetchRemoteConfig() override {}
    // Keeps the callbacks without calling them, which leaves the fetch open until Answer. A second
    // fetch before that would replace the callbacks of the first.
    void FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) override {
        ++fetches;
        success = std::move(successCallback);
        fail = std::move(failCallback);
    }
    Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>> FetchRemoteConfigAsync() override {
        return Engine::FromResult(std::shared_ptr<const RemoteConfigValues>());
    }
    // Needs a fetch in progress, as it calls the stored callback unconditionally. The values are
    // stored first, so the callback gets a reference to the member rather than to the parameter.
    // The callback is taken out before it runs, so IsFetching is already false inside it. The
    // loading and update events are not raised.
    void Answer(RemoteConfigValues values) {
        _values = std::move(values);
        fail = nullptr;
        std::exchange(success, nullptr)(_values);
    }
    // The flag changes before the event is raised, so a listener that asks
    // IsRemoteConfigInitialized gets true.
    void BecomeInitialized() {
        initialized = true;
        _initialized.Invoke();
    }
    std::size_t InitializedListeners() const { return _initialized.Count(); }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<> _initialized;
    Engine::Event<const RemoteConfigValues&> _succeeded;
    Engine::Event<> _failed;
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&> _updated;
    RemoteConfigValues _values;
};

// Matches part of a line, so a test can give just the fixed text of a message that ends in a
// varying startup time.
bool Mentions(const LogCapture& log, const std::string& text) {
    const auto lines = log.Texts();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The selector's settings: `unit` is merged into every unit record (JSON members without braces).
std::string SelectorSection(const std::string& unit, bool importFirebaseConfig = false, int waitMs = 10000) {
    // The base record: three cycles, no interval, no maximum, cross-promotion allowed before any
    // mediation impression, no revenue floor. A test overrides just the members it is about.
    nlohmann::json record = {{"mediationTimeout", 15000},   {"retryCount", 3},
                             {"cpAdInterval", 0},           {"crossPromoMaxNumber", 0},
                             {"crossPromoPossibleFirst", true}, {"revenueThreshold", 0},
                             {"crossPromoAdMode", 1}};
    // Members in `unit` replace those of the base and the others stay: `"cpAdInterval": 3` changes
    // the interval alone, and an empty string becomes `{}`, which changes nothing. Text that is
    // not valid JSON between braces makes parse throw.
    record.merge_patch(nlohmann::json::parse("{" + unit + "}"));
    // All three ad kinds get the same record, so one Configure call serves the rewarded selector
    // as well as the interstitial importer.
    const nlohmann::json section = {{"importFirebaseConfig", importFirebaseConfig},
                                    {"firebaseConfigWaitTimeoutMs", waitMs},
                                    {"interstitialConfiguration", record},
                                    {"rewardedVideoConfiguration", record},
                                    {"bannerConfiguration", record},
                                    {"waitBeforeRetry", 100}};
    return section.dump();
}

class PlexoSelectorTest : public ::testing::Test {
protected:
    // The cancellation comes first and gets two frames to be noticed, so that pending work ends
    // while the configuration is still set. The service and the configuration live outside the
    // fixture and would otherwise carry over into the next test.
    void TearDown() override {
        cancel.Cancel();
        world.Step(2);
        CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(nullptr);
        CoreSeam::SetConfig(nullptr);
    }

    // Call this before building a selector: the constructor already looks up its unit record and,
    // with the import enabled, starts the fetch.
    void Configure(const std::string& unit, bool importFirebaseConfig = false, int waitMs = 10000) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            "{\"PlexoSelectorConfigNode\": " + SelectorSection(unit, importFirebaseConfig, waitMs) +
            ", \"AdvertisementsConfigNode\": {}}");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }

    // Steps frames until the selection ends (at most 40 seconds of frames).
    ProviderPtr<Kind> Finish(Engine::Awaitable<ProviderPtr<Kind>>& task) {
        // 800 frames of 0.05 s make the 40 seconds. The default mediation timeout of 15000 ms
        // takes 300 of these frames, so a selection that hangs fails the test instead of blocking
        // it.
        for (int frame = 0; frame < 800 && !task.IsCompleted(); ++frame)
            world.Step(1, 0.05);
        // An EXPECT, so that the clean-up below still runs after a failure.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        if (!task.IsCompleted()) {
            // Ends the selection while its selector lives.
            cancel.Cancel();
            world.Step(2);
        }
        // Null stands both for a selection that found nothing and for one that did not complete;
        // the expectation above tells them apart by failing in the second case.
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
    // Offers both providers, mediation first, and steps the world until the choice is made. Each
    // call shares the fixture's token, so after a cancellation later selections start out
    // cancelled too.
    ProviderPtr<Kind> Select(PlexoSelector<Kind>& selector, bool immediate = false) {
        auto task = selector.SelectProvider({mediation, crossPromo}, "default", immediate, cancel.Token());
        return Finish(task);
    }

    // A successful show of the provider, as the controller reports it.
    static void Shown(PlexoSelector<Kind>& selector, bool byCrossPromo) {
        // This report is what moves the selector's impression counts; selecting a provider alone
        // does not. A null provider type makes the result count as a mediation impression.
        auto result = std::make_shared<RewardedAdResult>("default");
        result->SetWasSuccess(true);
        result->SetProviderType(byCrossPromo ? Engine::TypeOf<RewardedCrossPromoTestProvider>() : nullptr);
        selector.OnFinished(result);
    }

    // Reads the tag the selector left on the cross-promotion provider. An empty string means that
    // no tag was set.
    std::string Tag() const {
        const auto found = crossPromo->trackingParameters.find("af_sub3");
        return found == crossPromo->trackingParameters.end() ? std::string() : found->second;
    }

    // Declared first, so it is destroyed last, after the token source and the providers that
    // follow.
    Engine::Testing::TestWorld world;
    Engine::CancellationSource cancel;
    std::shared_ptr<ScriptedProvider<Kind>> mediation = std::make_shared<ScriptedProvider<Kind>>();
    std::shared_ptr<CrossPromoTestProvider<Kind>> crossPromo = std::make_shared<CrossPromoTestProvider<Kind>>();
    // A null of the provider pointer type, for comparing with a selection that found nothing.
    ProviderPtr<Kind> none;
};

TEST_F(PlexoSelectorTest, DefaultsFallBackToCrossPromotionInTheSameCycleTaggedByTheFirstMediationImpression) {
    Configure("");
    PlexoSelector<Kind> selector;
    EXPECT_EQ(selector.LogPreamble(), "[PlexoSelector:Rewarded]");
    mediation->onPrepare = Fails;
    crossPromo->onPrepare = Fills;
    // Captures from here on, so the absence of "starting cycle 2" shows that the fallback was
    // taken within the first cycle, without waiting for a retry.
    LogCapture log(Severity::All);
    EXPECT_EQ(Select(selector), crossPromo);
    EXPECT_EQ(Tag(), "internal-fill");
    EXPECT_TRUE(Mentions(log, "[PlexoSelector:Rewarded] starting cycle 1 of 3"));
    EXPECT_FALSE(Mentions(log, "starting cycle 2"));

    // One mediation impression is enough to change the tag of the next fallback from
    // "internal-fill" to "no-fill".
    Shown(selector, false);
    // Removes the tag of the first selection, so the next check can only see a newly written one.
    // Readiness is reset as well, to make the provider go through preparation again.
    crossPromo->trackingParameters.clear();
    crossPromo->ready = false;
    EXPECT_EQ(Select(selector), crossPromo);
    EXPECT_EQ(Tag(), "no-fill");
}

TEST_F(PlexoSelectorTest, AnIntervalPrefersCrossPromotionAfterThatManyMediationImpressions) {
    Configure("\"cpAdInterval\": 3");
    PlexoSelector<Kind> selector;
    std::vector<ProviderPtr<Kind>> chosen;
    for (int selection = 0; selection < 5; ++selection) {
        // Both providers lose the readiness left by the previous round, so each selection has to
        // prepare its choice afresh.
        mediation->ready = false;
        crossPromo->ready = false;
        const ProviderPtr<Kind> selected = Select(selector);
        chosen.push_back(selected);
        Shown(selector, selected == crossPromo);
    }
    // With an interval of 3, the mediation impressions counted before each selection are 0, 1, 2,
    // 3 and 0. Only the fourth reaches the interval, and the cross-promotion impression that
    // follows starts the count again.
    EXPECT_EQ(chosen, (std::vector<ProviderPtr<Kind>>{mediation, mediation, mediation, crossPromo, mediation}));
}

TEST_F(PlexoSelectorTest, AMaximumEndsCrossPromotionAsPreferredAndAsFallback) {
    Configure("\"cpAdInterval\": 1, \"crossPromoMaxNumber\": 2");
    PlexoSelector<Kind> selector;
    // With an interval of 1, a single mediation impression makes cross-promotion due at the next
    // selection.
    Shown(selector, false);
    // Preferred once a mediation impression has happened, until two cross-promotion impressions.
    for (int impression = 0; impression < 2; ++impression) {
        crossPromo->ready = false;
        EXPECT_EQ(Select(selector), crossPromo);
        Shown(selector, true);
        // Makes cross-promotion due again by the interval. After the second round it is due once
        // more, so only the maximum of 2 can explain why mediation is chosen next.
        Shown(selector, false);
    }
    mediation->ready = false;
    EXPECT_EQ(Select(selector), mediation);
    mediation->ready = false;
    mediation->onPrepare = Fails;
    // Cross-promotion is ready here, so the empty result comes from the maximum and not from a
    // lack of an ad.
    crossPromo->ready = true;
    LogCapture log(Severity::All);
    EXPECT_EQ(Select(selector), none);
    EXPECT_TRUE(Mentions(log, "[PlexoSelector:Rewarded] Selector failed to find a provider after 3 retries"));
}

struct PathCase {
    const char* name;
    std::string unit;
    std::vector<AdState> mediationPrepare;
    // Revenue of a single impression, while the threshold is per thousand: 0.002 counts as 2 and
    // stays below 2.5, 0.003 counts as 3 and passes.
    double mediationRevenue;
    bool crossPromoReady;
    std::vector<AdState> crossPromoPrepare;
    bool immediate;
    bool cancelledBefore;
    int winner; // 0 none, 1 mediation, 2 cross-promotion
    // Looked for as part of a line, so rows whose message ends in the startup time stop just
    // before the number.
    std::string logLine;
    // Expected tag after the selection, whichever provider won; empty when none may be set.
    std::string tag;
};

class PlexoSelectorPaths : public PlexoSelectorTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PlexoSelectorPaths, EndAsTheSettingsSay) {
    const PathCase& c = GetParam();
    Configure(c.unit);
    PlexoSelector<Kind> selector;
    mediation->onPrepare = c.mediationPrepare;
    mediation->expectedRevenue = c.mediationRevenue;
    crossPromo->ready = c.crossPromoReady;
    crossPromo->onPrepare = c.crossPromoPrepare;
    // Must come before Select, so that the selection starts with a token that is already
    // cancelled.
    if (c.cancelledBefore) cancel.Cancel();
    LogCapture log(Severity::All);
    // The explicit conversion gives both branches a common type, since pointers to the two test
    // provider classes do not convert to each other.
    const ProviderPtr<Kind> expected = c.winner == 0 ? none : c.winner == 1 ? ProviderPtr<Kind>(mediation) : crossPromo;
    EXPECT_EQ(Select(selector, c.immediate), expected);
    EXPECT_TRUE(Mentions(log, c.logLine)) << c.logLine;
    EXPECT_EQ(Tag(), c.tag);
}

// In the first row mediation fails and no mediation impression has happened yet, so
// cross-promotion is held back although it would fill. Rows one, three and four expect a tag
// without a cross-promotion win, because tagging happens before the outcome is known. In the last
// row an interval of -1 disables cross-promotion: it stays untagged and unused though ready, and
// mediation is returned even after failing to prepare.
INSTANTIATE_TEST_SUITE_P(
    , PlexoSelectorPaths,
    ::testing::Values(
        PathCase{"NotBeforeTheFirstMediationImpression", "\"crossPromoPossibleFirst\": false", Fails, 0, false, Fills,
                 false, false, 0, "[PlexoSelector:Rewarded] Selector failed to find a provider after 3 retries, Time since startup ",
                 "internal-fill"},
        PathCase{"BelowTheRevenueFloor", "\"revenueThreshold\": 2.5", Fills, 0.002, false, Fills, false, false, 2,
                 "[PlexoSelector:Rewarded] Ad expected revenue (cpm) is below revenue threshold for ScriptedProvider, it "
                 "will now fallback to another provider.",
                 "ecpm-fill"},
        PathCase{"AboveTheRevenueFloor", "\"revenueThreshold\": 2.5", Fills, 0.003, false, Fills, false, false, 1,
                 "[PlexoSelector:Rewarded] Ad expected revenue (cpm) is 3, compared to set revenue threshold 2.5.",
                 "internal-fill"},
        PathCase{"CancelledBeforeTheCycles", "", Fills, 0, false, Fills, false, true, 0,
                 "[PlexoSelector:Rewarded] Cancellation requested, returning null Time since startup ", "internal-fill"},
        PathCase{"ImmediateTakesAReadyFallback", "", Silent, 0, true, Fills, true, false, 2,
                 "[PlexoSelector:Rewarded] Immediate call is true, and fallback provider is ready, returning fallback "
                 "provider: Time since startup ",
                 "internal-fill"},
        PathCase{"DisabledCrossPromotionStillYieldsMediation", "\"cpAdInterval\": -1", Fails, 0, true, Fills, false, false,
                 1,
                 "[PlexoSelector:Rewarded] (CrossPromo is disabled) Prepare has failed, but we still return mediation, as "
                 "Cross-Promo is disbled Time since startup ",
                 ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlexoSelectorTest, OnlyAMediationProviderIsPreparedPlainly) {
    Configure("");
    PlexoSelector<Kind> selector;
    LogCapture log(Severity::All);
    // Without a cross-promotion provider in the list the selector skips its cycles and prepares
    // mediation once, which is why no "starting cycle" line may appear.
    auto task = selector.SelectProvider({mediation}, "default", false, cancel.Token());
    EXPECT_EQ(Finish(task), mediation);
    EXPECT_TRUE(log.Contains("[PlexoSelector:Rewarded] No cross promo provider found for result IRewardedAdResult"));
    EXPECT_TRUE(Mentions(log, "[PlexoSelector:Rewarded] Selecting from 1 providers, Time since startup "));
    EXPECT_FALSE(Mentions(log, "starting cycle"));
}

TEST_F(PlexoSelectorTest, ATimedOutPreparationGoesOnByItself) {
    // A short timeout and a single cycle: with both providers silent, every preparation has to run
    // into its limit before the selection can end.
    Configure("\"mediationTimeout\": 200, \"retryCount\": 1");
    PlexoSelector<Kind> selector;
    mediation->onPrepare = Silent;
    crossPromo->onPrepare = Silent;
    LogCapture log(Severity::All);
    EXPECT_EQ(Select(selector), none);
    // WaitingForActivation shows that the provider's own task was left pending when the wait for
    // it ended.
    EXPECT_TRUE(Mentions(log, "[PlexoSelector:Rewarded] PrepareOrTimeout: Timeout occured after 200 ms for "
                              "ScriptedProvider isReady=False, provider task WaitingForActivation "));
    // The preparation still listens: a late fill makes the provider ready.
    mediation->Report(AdState::Ready);
    // The timeout gives up waiting but does not detach the provider from its state reports, so a
    // late ad remains usable for a later selection.
    EXPECT_TRUE(mediation->IsReady());
}

TEST_F(PlexoSelectorTest, TimeSinceStartupHasThreeDecimals) {
    const std::string text = PlexoSelector<Kind>::TimeSinceStartup();
    // These two assertions also guard the substr below: text that passes both has at least 20
    // characters, so the subtraction cannot wrap around.
    ASSERT_TRUE(text.starts_with("Time since startup ")) << text;
    ASSERT_TRUE(text.ends_with("s")) << text;
    // The prefix has 19 characters and the final "s" is one more. For "Time since startup 1.234s",
    // 25 characters long, this takes 5 from position 19, giving "1.234"; the dot is at 1, and 5 -
    // 1 - 1 leaves 3 decimals.
    const std::string number = text.substr(19, text.size() - 20);
    const auto dot = number.find('.');
    ASSERT_NE(dot, std::string::npos) << text;
    EXPECT_EQ(number.size() - dot - 1, 3u) << text;
}

TEST_F(PlexoSelectorTest, AKindWithoutARecordGetsDefaults) {
    auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
        "{\"PlexoSelectorConfigNode\": {\"importFirebaseConfig\": false}}");
    CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    // Has to exist before the selector, because the message is written during construction.
    LogCapture log(Severity::All);
    PlexoSelector<Kind> selector;
    EXPECT_TRUE(log.Contains("[PlexoSelector] No configuration found for IRewardedAdResult, creating default"));
    // Asserted, since the lines below dereference the pointer.
    ASSERT_NE(selector.AdUnitConfig(), nullptr);
    EXPECT_EQ(selector.AdUnitConfig()->retryCount, 3);
    EXPECT_EQ(selector.AdUnitConfig()->mediationTimeout, 15000);
}

// A remote patch of the framework configuration changes the unit record the selector reads.
TEST_F(PlexoSelectorTest, APatchOfTheSectionReachesTheSelectorsRecord) {
    Configure("");
    PlexoSelector<Kind> selector;
    // Keeps the pointer from before the patch, to show that the update writes into the existing
    // record instead of replacing it. A selector that holds the record therefore sees new values
    // without looking it up again.
    const auto record = selector.AdUnitConfig();
    auto patch = Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"PlexoSelectorConfigNode": {"rewardedVideoConfiguration": {"cpAdInterval": 4}}})");
    CoreSeam::GetConfig().Update(*patch);
    // Same object as before, now with an interval of 4 in place of the configured 0.
    EXPECT_EQ(selector.AdUnitConfig(), record);
    EXPECT_EQ(selector.AdUnitConfig()->cpAdInterval, 4);
}

// Remote values applied to a unit record.
struct ImportCase {
    const char* name;
    // What the remote side delivers; the fields after it are the record's expected values once
    // these have been applied.
    RemoteConfigValues values;
    int interval;
    bool possibleFirst;
    int maxNumber;
    double threshold;
};

class PlexoImport : public PlexoSelectorTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(PlexoImport, AppliesTheUnitsKeys) {
    const ImportCase& c = GetParam();
    // Starting values that tell an untouched setting from an imported one: a maximum that is still
    // 7 was not written, and possibleFirst can only become true through the import.
    Configure("\"crossPromoPossibleFirst\": false, \"cpAdInterval\": 0, \"crossPromoMaxNumber\": 7");
    ScriptedRemoteConfig remote;
    CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(&remote);
    auto node = CoreSeam::GetConfig().GetConfigNode<PlexoSelectorConfigNode>(PlexoSelectorConfigNode::ConfigKey);
    PlexoFirebaseConfigurationImporter<IInterstitialAdResult> importer;
    // Called directly, and it fetches although Configure left importFirebaseConfig false: the call
    // itself does not depend on that setting.
    importer.ImportConfig(*node);
    // Asserted, because Answer needs the callback that this fetch stored.
    ASSERT_EQ(remote.fetches, 1);
    EXPECT_TRUE(importer.isWaitingForFirebaseConfig);
    remote.Answer(c.values);
    EXPECT_FALSE(importer.isWaitingForFirebaseConfig);
    // The importer works on the record inside the configuration node, not on a copy, so readers of
    // the node see the imported values.
    EXPECT_EQ(importer.adUnitConfig, node->interstitialConfiguration);
    EXPECT_EQ(node->interstitialConfiguration->cpAdInterval, c.interval);
    EXPECT_EQ(node->interstitialConfiguration->crossPromoPossibleFirst, c.possibleFirst);
    EXPECT_EQ(node->interstitialConfiguration->crossPromoMaxNumber, c.maxNumber);
    EXPECT_DOUBLE_EQ(node->interstitialConfiguration->revenueThreshold, c.threshold);
}

// The first key decides as soon as it is present: when empty it hides the second key's 5, and the
// interval stays 0. Numbers may carry spaces or a sign, so " -1 " gives -1 and "+2" gives 2, while
// "two" leaves the 7 in place. Both "True" and "true" set the flag. Keys of the rewarded unit do
// not touch the interstitial record.
INSTANTIATE_TEST_SUITE_P(
    , PlexoImport,
    ::testing::Values(
        ImportCase{"AnEmptyFirstKeyHidesTheSecond", {{"CPInterstitialInterval", ""}, {"XpigInterstitialInterval", "5"}}, 0,
                   false, 7, 0},
        ImportCase{"TheSecondKeyAlone", {{"XpigInterstitialInterval", "5"}}, 5, false, 7, 0},
        ImportCase{"TheFirstKeyWins", {{"CPInterstitialInterval", " -1 "}, {"XpigInterstitialInterval", "5"}}, -1, false, 7,
                   0},
        ImportCase{"NoNumberLeavesTheValue", {{"CPInterstitialMaxNumber", "two"}}, 0, false, 7, 0},
        ImportCase{"TheMaximum", {{"XpigInterstitialMaxNumber", "+2"}}, 0, false, 2, 0},
        ImportCase{"PossibleFirstCapitalised", {{"CpInterstitialPossibleFirst", "True"}}, 0, true, 7, 0},
        ImportCase{"PossibleFirstLowerCase", {{"CpInterstitialPossibleFirst", "true"}}, 0, true, 7, 0},
        ImportCase{"TheRevenueFloor", {{"MediationInterstitialRevenueThreshold", "2.5"}}, 0, false, 7, 2.5},
        ImportCase{"AnotherUnitsKeys", {{"CPRewardedInterval", "4"}, {"CpRewardedPossibleFirst", "True"}}, 0, false, 7, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlexoSelectorTest, OtherTextClearsPossibleFirst) {
    // The base record has possibleFirst true, so the false below must come from the import.
    Configure("");
    ScriptedRemoteConfig remote;
    CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(&remote);
    auto node = CoreSeam::GetConfig().GetConfigNode<PlexoSelectorConfigNode>(PlexoSelectorConfigNode::ConfigKey);
    PlexoFirebaseConfigurationImporter<IInterstitialAdResult> importer;
    importer.ImportConfig(*node);
    // Unlike a number that cannot be read, text other than true does not leave the flag alone but
    // sets it to false.
    remote.Answer({{"CpInterstitialPossibleFirst", "yes"}});
    EXPECT_FALSE(node->interstitialConfiguration->crossPromoPossibleFirst);
}

TEST_F(PlexoSelectorTest, ASelectionWaitsForAPendingImportAndReadsItsValues) {
    Configure("", true);
    ScriptedRemoteConfig remote;
    // Registered before the selector is built, because the constructor starts the import; the
    // assertion on `fetches` below relies on it.
    CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(&remote);
    PlexoSelector<Kind> selector;
    ASSERT_EQ(remote.fetches, 1);
    LogCapture log(Severity::All);
    auto task = selector.SelectProvider({mediation, crossPromo}, "default", false, cancel.Token());
    // Half a second of frames, far below the wait limit of 10000 ms, so an unfinished task here
    // means that the selection is held by the import.
    world.Step(10, 0.05);
    EXPECT_FALSE(task.IsCompleted());
    // The selection is still waiting at this point, so it goes on with the new -1 and treats
    // cross-promotion as disabled. The record changes within this call, before another frame is
    // stepped.
    remote.Answer({{"CPRewardedInterval", "-1"}});
    EXPECT_EQ(selector.AdUnitConfig()->cpAdInterval, -1);
    EXPECT_EQ(Finish(task), mediation);
    EXPECT_TRUE(Mentions(log, "[PlexoSelector:Rewarded] CrossPromo is disabled "));
}

TEST_F(PlexoSelectorTest, TheWaitForAnImportEndsAfterItsLimit) {
    Configure("", true, 300);
    ScriptedRemoteConfig remote;
    CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(&remote);
    PlexoSelector<Kind> selector;
    auto task = selector.SelectProvider({mediation, crossPromo}, "default", false, cancel.Token());
    // 0.15 s of frames, inside the limit of 300 ms. The ten frames after the check bring the total
    // to 0.65 s, past the limit and with time left to prepare mediation.
    world.Step(3, 0.05);
    EXPECT_FALSE(task.IsCompleted());
    world.Step(10, 0.05);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(Finish(task), mediation);
    // Only the selection stopped waiting. The fetch is still open, and the importer goes on
    // expecting its answer.
    EXPECT_TRUE(selector.Importer().isWaitingForFirebaseConfig);
}

TEST_F(PlexoSelectorTest, TheImporterWaitsForInitializationAndLetsGoWhenDestroyed) {
    Configure("", true);
    ScriptedRemoteConfig remote;
    // Set before the selector is built, so the constructor finds the service not ready and
    // subscribes to its event instead of fetching.
    remote.initialized = false;
    CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(&remote);
    {
        PlexoSelector<Kind> selector;
        EXPECT_EQ(remote.fetches, 0);
        EXPECT_EQ(remote.InitializedListeners(), 1u);
        // The event starts the postponed fetch, and it stays unanswered until the selector has
        // been destroyed.
        remote.BecomeInitialized();
        EXPECT_EQ(remote.fetches, 1);
    }
    // Destroying the selector removes its listener from the service, which outlives it.
    EXPECT_EQ(remote.InitializedListeners(), 0u);
    // A fetch that ends after its selector is gone changes nothing.
    remote.Answer({{"CPRewardedInterval", "4"}});
    auto node = CoreSeam::GetConfig().GetConfigNode<PlexoSelectorConfigNode>(PlexoSelectorConfigNode::ConfigKey);
    // Still the configured 0 and not the 4 just delivered: the stored callback runs after its
    // importer is gone and must leave the record alone.
    EXPECT_EQ(node->rewardedVideoConfiguration->cpAdInterval, 0);
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
