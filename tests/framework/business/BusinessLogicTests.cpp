// The revenue and analytics trackers and the business-logic service, with recording services set for
// their contracts, real preference files and scripted ads controllers.
#include "BusinessLogicTestSupport.h"
#include "../tester/RecordingElementFactory.h"
#include "framework/business/BusinessLogicFoldout.h"

#include "../kernel/KernelTestFolder.h"

#include "engine/device/DisplayMetrics.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "framework/ads/AdImpressionInfo.h"
#include "framework/ads/AdResultBase.h"
#include "framework/business/AdImpressionTracking.h"
#include "framework/business/BasicAnalyticsTracking.h"
#include "framework/business/BusinessLogicService.h"
#include "framework/business/CustomAdImpressionInfo.h"
#include "framework/business/IapRevenueTracking.h"
#include "framework/business/RevenueText.h"
#include "framework/business/configuration/BusinessLogicConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/metadata/CoreModuleInfo.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/tester/foldouts/ElementFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

namespace Vantrel::BusinessLogic {
namespace {

using namespace Advertisements;
using Configuration::BusinessLogicConfigNode;
using Configuration::ThresholdCalculatorConfiguration;
using Strings = std::vector<std::string>;

// A controller whose events the test raises.
template <class T, class Contract> class ScriptedController : public Contract {
public:
    using typename IAdUnitController<T>::PrepareCallback;
    using typename IAdUnitController<T>::ResultCallback;
    // The preparing and showing calls do nothing, and the controller reports itself as neither
    // ready nor showing. Whatever a tracker does in these tests is therefore a reaction to an
    // event the test raised, not to the controller's state.
    void Initialize() override {}
    void Deinitialize() override {}
    void Prepare(const std::string&) override {}
    void Show(const std::string&) override {}
    void Prepare() override {}
    void Show() override {}
    void Prepare(PrepareCallback, const std::string&) override {}
    void Show(ResultCallback, const std::string&) override {}
    void Prepare(PrepareCallback) override {}
    void Show(ResultCallback) override {}
    bool IsReady() const override { return false; }
    bool IsShowing() const override { return false; }
    ProviderPtr<T> CurrentProvider() const override { return nullptr; }
    CombinedCallback<bool> AvailabilityChanged() const override { return {}; }
    void SetAvailabilityChanged(CombinedCallback<bool>) override {}
    // Handed out by reference, so the list has to be a member that lives as long as the
    // controller. It stays empty.
    const std::vector<ProviderPtr<T>>& Providers() const override { return _providers; }
    AdState State() const override { return AdState::Default; }
    AdStateCallback StateChanged() const override { return {}; }
    void SetStateChanged(AdStateCallback) override {}
    Engine::Event<>& Ready() override { return ready; }
    // PrepareFailed, Showing and ShowFailed share the one private event, which no test can raise.
    // A handler added to any of the three is missing from Listeners(), so a tracker that starts to
    // use one of them needs a separate event here.
    Engine::Event<>& PrepareFailed() override { return _other; }
    Engine::Event<>& WillShow() override { return willShow; }
    Engine::Event<>& Showing() override { return _other; }
    Engine::Event<>& ShowFailed() override { return _other; }
    Engine::Event<>& Clicked() override { return clicked; }
    Engine::Event<std::shared_ptr<T>>& Finished() override { return finished; }

    // Sums the handlers on the four events that have their own storage. The restart test expects 0
    // after a stop, and the stopped-ads test expects the sum to stay as it was.
    std::size_t Listeners() const { return ready.Count() + willShow.Count() + clicked.Count() + finished.Count(); }

    Engine::Event<> ready, willShow, clicked;
    Engine::Event<std::shared_ptr<T>> finished;

private:
    std::vector<ProviderPtr<T>> _providers;
    Engine::Event<> _other;
};

using Interstitial = ScriptedController<IInterstitialAdResult, IInterstitialController>;
using Rewarded = ScriptedController<IRewardedAdResult, IRewardedController>;
class Banner final : public ScriptedController<IBannerAdResult, IBannerController> {
public:
    void Hide() override {}
    void Destroy() override {}
};

// Stands in for the ads service. The controllers are held by value, so the pointers handed out
// stay valid after Deinitialize and a test can still count handlers on a stopped service.
class ScriptedAds final : public CoreService, public IAdvertisementsService {
public:
    Interstitial interstitial;
    Rewarded rewarded;
    Banner banner;
    CombinedCallback<const IAdImpressionInfo&> impression;

    using IAdvertisementsService::GetAdUnitController;
    // Chooses the controller by comparing the address of the type descriptor, so the lookup works
    // by identity and not by name. An unknown kind gives null. The using declaration above keeps
    // the base's other overloads visible, which this override would otherwise hide.
    IAdUnitControllerBase* GetAdUnitController(const Engine::TypeInfo& kind) override {
        if (&kind == Engine::TypeOf<IInterstitialAdResult>()) return &interstitial;
        if (&kind == Engine::TypeOf<IRewardedAdResult>()) return &rewarded;
        if (&kind == Engine::TypeOf<IBannerAdResult>()) return &banner;
        return nullptr;
    }
    // The callback is returned by value, so adding a handler to the result changes nothing here. A
    // subscriber has to write the combined callback back through SetAdImpression.
    CombinedCallback<const IAdImpressionInfo&> AdImpression() const override { return impression; }
    void SetAdImpression(CombinedCallback<const IAdImpressionInfo&> value) override { impression = std::move(value); }
    CombinedCallback<bool> FullscreenAdShown() const override { return {}; }
    void SetFullscreenAdShown(CombinedCallback<bool>) override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

// Builds a finished-ad result of the concrete class R. The shared pointer converts to the
// interface type that the controller's Finished event carries.
template <class R> std::shared_ptr<R> Result(bool success, const std::string& placement) {
    auto result = std::make_shared<R>();
    result->SetWasSuccess(success);
    result->SetPlacement(placement);
    return result;
}

// Common fixture: recorders take the place of the Firebase, attribution and social services and
// write to one log, while preferences go through the real store. Keys a test needs must be stored
// before it builds a tracker, since the lifetime sum and the ad source are read from there.
class BusinessLogic : public Vantrel::Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        // Makes the test's own thread the main thread. The trackers run their sum at once on this
        // thread and queue it from any other, so without this line the order of the expected
        // events would not hold.
        Utility::ThreadUtility::SetMainThreadId();
        // CoreSeam receives plain pointers to fixture members, so TearDown has to clear them
        // before the fixture is destroyed.
        CoreSeam::SetService<Firebase::IFirebaseService>(&firebase);
        CoreSeam::SetService<Attribution::IAttributionService>(&attribution);
        CoreSeam::SetService<Facebook::IFacebookService>(&social);
        // A phone-sized display unless a test says otherwise, so "no_tablet" is not in every log.
        if (!Engine::JavaBridge::IsRegistered(Engine::JavaActivity::PlayerClassName)) {
            // Registers the activity only if nobody has done so yet, and remembers that, so
            // TearDown removes just what this fixture added.
            Engine::JavaActivity::Register();
            registeredActivity = true;
        } else {
            Engine::DisplayMetrics::Register();
        }
        previousWidth = Engine::Screen::width();
        previousHeight = Engine::Screen::height();
        previousDpi = Engine::Screen::dpi();
        // The diagonal is about 1468.6 pixels, and at 96 dpi that is 15.3 inches. IsTablet()
        // answers true for it, so building an analytics tracker adds no "no_tablet" line to the
        // log.
        Engine::Screen::SetSize(1280, 720);
        Engine::Screen::SetDpi(96);
    }
    void TearDown() override {
        // Queued callbacks run first, while the services and recorders they may reach are still in
        // place. Left in the queue, they would run during a later test.
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
        CoreSeam::ClearServices();
        // The screen values are shared by the whole process, so the ones saved in SetUp are put
        // back.
        Engine::Screen::SetSize(previousWidth, previousHeight);
        Engine::Screen::SetDpi(previousDpi);
        if (registeredActivity) {
            for (std::string_view name : {Engine::JavaActivity::PlayerClassName, Engine::JavaActivity::ClassName,
                                          Engine::DisplayMetrics::ClassName, Engine::DisplayMetrics::WindowManagerClassName,
                                          Engine::DisplayMetrics::DisplayClassName})
                Engine::JavaBridge::Unregister(name);
        }
        // The default store is shared too. A lifetime sum or a passed threshold left in it would
        // change what the next test's tracker sends.
        Engine::PreferenceStore::Default().DeleteAll();
        KernelTestFolder::TearDown();
    }

    static void Store(const std::string& key, const std::string& value) { Engine::PreferenceStore::Default().SetString(key, value); }
    // The fallback text lets an expectation tell a key that was never written from one that holds
    // some value.
    static std::string Stored(const std::string& key) { return Engine::PreferenceStore::Default().GetString(key, "<absent>"); }
    // A new node for each call, because SetConfiguration writes remote values into the node it is
    // given and a shared one would carry them into other tests.
    static std::shared_ptr<BusinessLogicConfigNode> Node() { return std::make_shared<BusinessLogicConfigNode>(); }
    // Only the revenue varies. In the recorded Firebase event "LevelPlay" shows up as the platform
    // ironSource, "unity" as the source, "REWARDED_VIDEO" as the format and "default" as the unit
    // name.
    static AdImpressionInfo Impression(double revenue) {
        return AdImpressionInfo("LevelPlay", "default", revenue, "unity", "REWARDED_VIDEO", "unit-1");
    }

    // Declared before the recorders because members are built in the order of declaration and each
    // recorder is given the log when it is built.
    Testing::EventLog log;
    Testing::RecordingFirebase firebase{log};
    Testing::RecordingAttribution attribution{log};
    Testing::RecordingSocial social{log};
    bool registeredActivity = false;
    int previousWidth = 0, previousHeight = 0;
    float previousDpi = 0;
};

// ---- configuration ----

struct ValidateCase {
    // The first list goes into the node, the second is what Validate() must leave there.
    std::vector<float> thresholds;
    std::vector<float> validated;
};

class ThresholdValidation : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ThresholdValidation, SortsAndPutsTheFloorFirst) {
    BusinessLogicConfigNode node;
    node.facebookIapRevenueThresholds.thresholds = GetParam().thresholds;
    // Validate() changes the list in place: {2, 1} becomes {0, 1, 2}, and an empty list becomes
    // {0}. A 0 that is already present is moved to the front and not doubled, so {3, 0, 1} gives
    // {0, 1, 3}.
    node.Validate();
    EXPECT_EQ(node.facebookIapRevenueThresholds.thresholds, GetParam().validated);
}

INSTANTIATE_TEST_SUITE_P(, ThresholdValidation,
                         ::testing::Values(ValidateCase{{2, 1}, {0, 1, 2}}, ValidateCase{{0, 5}, {0, 5}}, ValidateCase{{}, {0}},
                                           ValidateCase{{3, 0, 1}, {0, 1, 3}}));

TEST(BusinessLogicConfig, DefaultsMatchThePackagedSection) {
    const BusinessLogicConfigNode node;
    EXPECT_TRUE(node.importFirebaseConfig);
    EXPECT_EQ(node.facebookAdRevenueThresholds.thresholds.size(), 22u);
    EXPECT_TRUE(node.firebaseAdRevenueThresholds.eventsEnabled);
    EXPECT_FALSE(node.mmpAdRevenueThresholds.eventsEnabled);
    EXPECT_EQ(node.mmpIapRevenueThresholds.thresholds, std::vector<float>{0});
}

// Wraps a JSON text as a Config, so that a test can read a section the way the services do. The
// parsed tree is dereferenced at once, so the text must be one the parser accepts.
std::shared_ptr<Config::Config> Document(std::string_view json) {
    auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
    return std::make_shared<Config::Config>(*tree);
}

TEST(BusinessLogicConfig, TheDocumentsListsAreRepairedWhenRead) {
    auto node = Document(R"({"businessLogic": {"mmpAdRevenueThresholds": {"thresholds": [2, 0.5], "eventsEnabled": true}}})")
                    ->GetDeserializedPropertyTree<BusinessLogicConfigNode>("businessLogic");
    // Nothing here calls Validate(): reading the section has already sorted [2, 0.5] and put the 0
    // in front.
    EXPECT_EQ(node->mmpAdRevenueThresholds.thresholds, (std::vector<float>{0, 0.5f, 2}));
    EXPECT_TRUE(node->mmpAdRevenueThresholds.eventsEnabled);
    // A list the document leaves out keeps its default and is not emptied.
    EXPECT_EQ(node->firebaseAdRevenueThresholds.thresholds, BusinessLogicConfigNode().firebaseAdRevenueThresholds.thresholds);
}

TEST(BusinessLogicConfig, ThePackagedSectionHoldsTheDefaults) {
    // Reads the configuration file from the source tree, so changing a default in the code or in
    // the file alone makes this test fail. The two have to be edited together.
    std::ifstream file(std::string(RACER_SOURCE_DIR) + "/content/Core/config.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto node = Document(text)->GetDeserializedPropertyTree<BusinessLogicConfigNode>("businessLogic");
    const BusinessLogicConfigNode defaults;
    EXPECT_EQ(node->importFirebaseConfig, defaults.importFirebaseConfig);
    EXPECT_EQ(node->facebookMediationClickedEvents, defaults.facebookMediationClickedEvents);
    // Pointers to members let one loop compare all five threshold sections. A new section has to
    // be added to this list to be covered.
    for (auto field : {&BusinessLogicConfigNode::firebaseAdRevenueThresholds, &BusinessLogicConfigNode::mmpAdRevenueThresholds,
                       &BusinessLogicConfigNode::facebookAdRevenueThresholds, &BusinessLogicConfigNode::mmpIapRevenueThresholds,
                       &BusinessLogicConfigNode::facebookIapRevenueThresholds}) {
        // The floats are compared exactly, so the numbers in the file must parse to the very
        // values the code holds.
        EXPECT_EQ(((*node).*field).thresholds, (defaults.*field).thresholds);
        EXPECT_EQ(((*node).*field).eventsEnabled, (defaults.*field).eventsEnabled);
    }
}

// ---- numbers ----

struct ParseCase {
    const char* text;
    // No value means that the text must be refused.
    std::optional<double> value;
};

class LenientParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LenientParse, ReadsInvariantNumbers) {
    const std::optional<double> parsed = RevenueText::ParseDouble(GetParam().text);
    // Stops the case when only one side has a value. Past this point a parsed number guarantees an
    // expected one, so both can be dereferenced below.
    ASSERT_EQ(parsed.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_DOUBLE_EQ(*parsed, *GetParam().value) << GetParam().text;
    }
}

// A sign may lead or trail, parentheses negate, and the generic currency sign is skipped. A comma
// is accepted only as a thousands separator: "1,000.5" is 1000.5, while "4,99" is refused instead
// of being read as 499 or 4.99. A caller therefore has to handle a price written with a decimal
// comma as no number.
INSTANTIATE_TEST_SUITE_P(, LenientParse,
                         ::testing::Values(ParseCase{" 0.25 ", 0.25}, ParseCase{"-1.5", -1.5}, ParseCase{"1.5-", -1.5},
                                           ParseCase{"(2)", -2.0}, ParseCase{"\u00a44.99", 4.99}, ParseCase{"1,000.5", 1000.5},
                                           ParseCase{"1,234,567", 1234567.0}, ParseCase{"2e-3", 0.002}, ParseCase{".5", 0.5},
                                           ParseCase{"4,99", std::nullopt}, ParseCase{"0,05", std::nullopt},
                                           ParseCase{"abc", std::nullopt}, ParseCase{"", std::nullopt},
                                           ParseCase{"1.2.3", std::nullopt}, ParseCase{"--1", std::nullopt},
                                           ParseCase{"1e", std::nullopt}));

TEST(LenientParseWords, InfinityAndNotANumber) {
    // The words are matched without regard to case, as "Infinity" and "-infinity" show. They parse
    // successfully, so a caller that needs a finite amount has to test for that itself.
    EXPECT_TRUE(std::isinf(*RevenueText::ParseDouble("Infinity")));
    EXPECT_LT(*RevenueText::ParseDouble("-infinity"), 0.0);
    EXPECT_TRUE(std::isnan(*RevenueText::ParseDouble("NaN")));
}

TEST(ThresholdText, NamesForEvents) {
    // A whole threshold is written without decimals. Any other gets three decimals and an
    // underscore for the point, so 4.99f, which is stored as slightly less than 4.99, still rounds
    // to "4_990".
    EXPECT_EQ(IapRevenueTracking::ThresholdToStringAcceptableAsEventName(5.0f), "5");
    EXPECT_EQ(IapRevenueTracking::ThresholdToStringAcceptableAsEventName(4.99f), "4_990");
    EXPECT_EQ(IapRevenueTracking::ThresholdToStringAcceptableAsEventName(0.5f), "0_500");
    EXPECT_EQ(IapRevenueTracking::ThresholdToStringAcceptableAsEventName(19.99f), "19_990");
    // Pieces with no characters are dropped before trimming, not after. The single space between
    // two commas therefore survives as an empty piece, while the two commas at the end add
    // nothing.
    EXPECT_EQ(RevenueText::SplitList("a, ,b,,"), (Strings{"a", "", "b"}));
}

// ---- ad impressions ----

TEST_F(BusinessLogic, AnImpressionPassesThresholdsOnceForTheInstall) {
    // The stored 0.05 plus 0.2 gives 0.25, which passes 0.1 and 0.2 but not 0.3. Starting above
    // zero shows that the earlier sum is taken into account.
    Store("HC_LIFETIME_REVENUE", "0.05");
    {
        auto tracking = std::make_shared<AdImpressionTracking>(Node());
        tracking->TrackAdImpression(Impression(0.2));
        EXPECT_EQ(Stored("HC_LIFETIME_REVENUE"), "0.25");
        EXPECT_EQ(log.Of("firebase"),
                  (Strings{"ad_revenue_over_0_1", "ad_revenue_over_0_2",
                           "ad_impression ad_platform=ironSource ad_source=unity ad_format=REWARDED_VIDEO ad_unit_name=default currency=USD"}));
        EXPECT_EQ(log.Of("social"), (Strings{"ad_revenue_0_10_usd", "ad_revenue_0_20_usd"}));
        // The attribution service gets the revenue but no threshold events, because those are
        // switched off for it by default.
        EXPECT_EQ(log.Of("attribution"), (Strings{"revenue unity 0.2 USD ad_unit=REWARDED_VIDEO"}));
        // The history keeps the name with a point, while the event in the Firebase log has an
        // underscore in its place.
        EXPECT_EQ(tracking->History()->Lines().front(), "firebase: ad_revenue_over_0.1");
    }
    log.Clear();
    // A restart reads the stored sum: the thresholds below it stay passed.
    auto restarted = std::make_shared<AdImpressionTracking>(Node());
    // The sum goes from 0.25 to 0.26 and passes nothing new, so the impression event is the single
    // Firebase line.
    restarted->TrackAdImpression(Impression(0.01));
    EXPECT_EQ(log.Of("social"), Strings{});
    EXPECT_EQ(log.Of("firebase").size(), 1u);
}

struct ReachCase {
    // Kept as text, since the preference is a string and some of the cases store text that is not
    // a usable amount.
    const char* stored;
    double revenue;
    std::size_t firebaseThresholds;
};

// The base already derives from the test class, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second test base.
class ThresholdReach : public BusinessLogic, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ThresholdReach, TheFloatThresholdWidenedDecides) {
    Store("HC_LIFETIME_REVENUE", GetParam().stored);
    auto tracking = std::make_shared<AdImpressionTracking>(Node());
    tracking->TrackAdImpression(Impression(GetParam().revenue));
    std::size_t passed = 0;
    // Counts just the threshold events, because the impression itself also leaves a Firebase line.
    for (const std::string& line : log.Of("firebase"))
        if (line.starts_with("ad_revenue_over_")) ++passed;
    EXPECT_EQ(passed, GetParam().firebaseThresholds);
}

// The float 0.1 widened to double is about 0.1000000015, so a sum of 0.1 stays below it and
// 0.1000001 passes. From 2.5 to 3.5 there is no Firebase threshold left. A stored NaN, infinity or
// unreadable text counts as 0: after "garbage", a revenue of 0.25 passes 0.1 and 0.2.
INSTANTIATE_TEST_SUITE_P(, ThresholdReach,
                         ::testing::Values(ReachCase{"0", 0.1, 0}, ReachCase{"0", 0.1000001, 1}, ReachCase{"2.5", 1.0, 0},
                                           ReachCase{"NaN", 0.1000001, 1}, ReachCase{"Infinity", 0.1000001, 1},
                                           ReachCase{"garbage", 0.25, 2}));

TEST_F(BusinessLogic, AboveTheLastFirebaseThresholdTheSocialOnesGoOn) {
    Store("HC_LIFETIME_REVENUE", "2.5");
    auto tracking = std::make_shared<AdImpressionTracking>(Node());
    // The sum jumps from 2.5 to 50.5 in a single impression. Every social threshold in between is
    // reported, lowest first, beginning with 3 because the ones up to 2.5 count as passed.
    tracking->TrackAdImpression(Impression(48.0));
    EXPECT_EQ(log.Of("firebase").size(), 1u); // the impression alone
    const Strings socialEvents = log.Of("social");
    ASSERT_FALSE(socialEvents.empty());
    EXPECT_EQ(socialEvents.front(), "ad_revenue_3_00_usd");
    EXPECT_EQ(socialEvents.back(), "ad_revenue_50_00_usd");
}

TEST_F(BusinessLogic, RemoteKeysSwitchTheStreams) {
    // The stored source is on the social blacklist set below, and that is what silences the social
    // stream.
    Store("PLEXO_ad_source", "organic");
    auto node = Node();
    auto tracking = std::make_shared<AdImpressionTracking>(node);
    const Firebase::RemoteConfigValues remote{{"AF_TRACKING_IMPRESSION", "tRuE"}, {"FB_REVENUE_BLACKLIST", "organic,unknown"}};
    // Has to come before the impression, because the switches decide which streams the impression
    // reaches. "tRuE" shows that the value is compared without regard to case.
    tracking->SetConfiguration(*node, &remote);
    // The remote switch is written into the caller's node, not just into the tracker.
    EXPECT_TRUE(node->mmpAdRevenueThresholds.eventsEnabled);
    tracking->TrackAdImpression(Impression(0.35));
    EXPECT_EQ(log.Of("social"), Strings{});
    // On the main thread the sum's events come before the impression's.
    EXPECT_EQ(log.Of("attribution"), (Strings{"ad_revenue_over_0_3", "revenue unity 0.35 USD ad_unit=REWARDED_VIDEO"}));
    EXPECT_EQ(log.Of("firebase").size(), 4u); // 0.1, 0.2, 0.3 and the impression
}

TEST_F(BusinessLogic, WhiteListsHoldTrimmedPieces) {
    auto node = Node();
    auto tracking = std::make_shared<AdImpressionTracking>(node);
    const Firebase::RemoteConfigValues remote{{"AF_REVENUE_WHITELIST", "a, ,b"}};
    tracking->SetConfiguration(*node, &remote);
    // The list is split as in SplitList, so the lone space becomes an empty entry of the set.
    EXPECT_EQ(tracking->MmpWhitelist(), (std::set<std::string>{"a", "", "b"}));
    // No ad source is stored, and a source that is not on the list is refused. The social list was
    // never sent, and without a list nothing is held back.
    EXPECT_FALSE(tracking->IsMmpWhitelisted());
    EXPECT_TRUE(tracking->IsFbWhitelisted());
}

TEST_F(BusinessLogic, TheDynamicEventFiresOnceForTheInstall) {
    // The steps are 0.3 + 0.1 = 0.4, below the 0.5 limit, then 0.55, where the event fires, then
    // 0.65, where it must not fire again.
    Store("HC_LIFETIME_REVENUE", "0.3");
    const Firebase::RemoteConfigValues remote{{"AD_REVENUE_DYNAMIC_FB", "TRUE"}, {"AD_REVENUE_DYNAMIC_THRESHOLD", "0.5"}};
    // Counts over the whole log, which is not cleared in this test, so the total also covers the
    // tracker made after the restart.
    const auto dynamicEvents = [&] {
        const Strings lines = log.Of("social");
        return std::count(lines.begin(), lines.end(), "ad_revenue_dynamic_fb");
    };
    {
        auto node = Node();
        auto tracking = std::make_shared<AdImpressionTracking>(node);
        tracking->SetConfiguration(*node, &remote);
        tracking->TrackAdImpression(Impression(0.1));
        EXPECT_EQ(dynamicEvents(), 0);
        tracking->TrackAdImpression(Impression(0.15));
        EXPECT_EQ(dynamicEvents(), 1);
        tracking->TrackAdImpression(Impression(0.1));
        EXPECT_EQ(dynamicEvents(), 1);
    }
    auto node = Node();
    auto restarted = std::make_shared<AdImpressionTracking>(node);
    restarted->SetConfiguration(*node, &remote);
    // A new tracker with the same remote values takes the sum to 0.75 and stays silent. That the
    // event was sent must therefore outlive the tracker object.
    restarted->TrackAdImpression(Impression(0.1));
    EXPECT_EQ(dynamicEvents(), 1);
}

TEST_F(BusinessLogic, AWorkerThreadImpressionSumsOnTheMainThread) {
    Store("HC_LIFETIME_REVENUE", "NaN");
    auto tracking = std::make_shared<AdImpressionTracking>(Node());
    // Direct mediation is reported as "Custom" and reaches the attribution service as Custom,
    // while the Firebase event names appLovinMAX as the platform.
    const CustomAdImpressionInfo info(Attribution::AdRevenueMediation::Direct, "menu", 0.15, "house", "BANNER", "unit-2");
    EXPECT_EQ(info.Mediation(), "Custom");
    std::thread worker([&] { tracking->TrackAdImpression(info); });
    // Joining before the log is read keeps the two threads from using it at the same time, and
    // makes sure the impression has been handled.
    worker.join();
    // The impression events are sent straight from the worker. No threshold event is among them,
    // since the sum is still waiting in the queue.
    EXPECT_EQ(log.Lines(), (Strings{"firebase: ad_impression ad_platform=appLovinMAX ad_source=house ad_format=BANNER "
                                    "ad_unit_name=menu currency=USD",
                                    "attribution: revenue house 0.15 USD ad_unit=BANNER"}));
    EXPECT_EQ(attribution.mediations, std::vector<Attribution::AdRevenueMediation>{Attribution::AdRevenueMediation::Custom});
    // The preference is untouched until the main thread runs its queue, so the stored value lags
    // behind the events.
    EXPECT_EQ(Stored("HC_LIFETIME_REVENUE"), "NaN");
    EXPECT_NE(firebase.eventThreads.front(), std::this_thread::get_id());
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
    // The stored NaN counted as 0, so the sum is 0.15, which passes 0.1.
    EXPECT_EQ(Stored("HC_LIFETIME_REVENUE"), "0.15");
    EXPECT_EQ(log.Of("firebase").back(), "ad_revenue_over_0_1");
}

TEST_F(BusinessLogic, ARevenueThatIsNoAmountAddsNothing) {
    Store("HC_LIFETIME_REVENUE", "0.05");
    auto tracking = std::make_shared<AdImpressionTracking>(Node());
    // A NaN added to the sum would stay there, and no later comparison with a threshold could
    // succeed. A negative amount would lower the sum.
    tracking->TrackAdImpression(Impression(std::numeric_limits<double>::quiet_NaN()));
    tracking->TrackAdImpression(Impression(-1.0));
    EXPECT_EQ(Stored("HC_LIFETIME_REVENUE"), "0.05");
    // 0.05 + 0.06 = 0.11 passes 0.1, which proves that the two refused amounts left a working sum
    // behind.
    tracking->TrackAdImpression(Impression(0.06));
    EXPECT_EQ(log.Of("social"), (Strings{"ad_revenue_0_10_usd"}));
}

TEST_F(BusinessLogic, TheHistoryKeepsTheLastTwentyLines) {
    EventHistory history("AdImpressionTracking");
    for (int i = 0; i < 25; ++i) history.AddToHistory("line " + std::to_string(i));
    EXPECT_EQ(history.FormattedName(), "Ad Impression Tracking");
    EXPECT_EQ(history.Lines().size(), 20u);
    EXPECT_EQ(history.Lines().front(), "line 5");
    EXPECT_EQ(history.EntriesRemoved(), 5);
    EXPECT_EQ(history.TotalEvents(), 25);
    // 2024-02-29 13:05:09 local.
    EXPECT_EQ(EventHistory::FormatTicks(EventHistory::UnixEpochTicks + 1709211909LL * 10000000LL), "2024-02-29  : 13:05:09");
}

TEST_F(BusinessLogic, TheHistoryPageShowsTheLinesAndWhatWasDropped) {
    TesterGUI::Foldouts::ElementFactory factory;
    auto history = std::make_shared<EventHistory>("IapRevenueTracking");
    // The page is requested while the history is still empty, so the texts checked further down
    // can appear only if the history refreshes a page it has already handed out.
    const std::shared_ptr<Engine::UIElements::Foldout> page = history->GetVisualElement(factory);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(), "Iap Revenue Tracking Event Log");
    const auto labels = [&] {
        std::vector<std::string> texts;
        for (Engine::UIElements::VisualElement* element : page->Query({}))
            if (auto* label = dynamic_cast<Engine::UIElements::Label*>(element)) texts.push_back(label->text());
        return texts;
    };
    EXPECT_NE(std::find(labels().begin(), labels().end(), "Nothing logged yet."), labels().end());
    for (int i = 0; i < 25; ++i) history->AddToHistory("line " + std::to_string(i));
    // From another thread the refresh waits for the main thread's queue.
    std::thread worker([&] { history->AddToHistory("late"); });
    worker.join();
    // The line from the worker is already in the history, but the title still says 25 because the
    // refresh is queued.
    EXPECT_EQ(page->text(), "Iap Revenue Tracking Event Log (25)");
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(page->text(), "Iap Revenue Tracking Event Log (26)");
    const std::vector<std::string> texts = labels();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "(6 earlier entries removed)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "late"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "line 5"), texts.end());
}

// ---- basic analytics ----

struct ConversionCase {
    const char* name;
    // A null document selects the failure callback in place of the received one.
    nlohmann::json data;
    const char* network;   // "ad_network" afterwards; null for untouched
    const char* source;    // stored "PLEXO_ad_source" afterwards
    const char* campaign;  // null for untouched
};

class ConversionData : public BusinessLogic, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionData, SetsPropertiesAndTheStoredSource) {
    // A known earlier source makes it visible whether a case overwrites the preference or leaves
    // it alone.
    Store("PLEXO_ad_source", "earlier");
    // The node is a temporary that ends with this statement, so the tracker can use only what its
    // constructor took from it.
    BasicAnalyticsTracking tracking(*Node());
    if (GetParam().data.is_null())
        tracking.ConversionDataFail("timeout");
    else
        tracking.ConversionDataReceived(GetParam().data);
    // Asks contains() first, since at() throws for a property that was never set.
    const auto property = [&](const char* name) {
        return firebase.properties.contains(name) ? firebase.properties.at(name) : std::string("<untouched>");
    };
    EXPECT_EQ(property("ad_network"), GetParam().network ? GetParam().network : "<untouched>");
    // A failure sets "ad_network" to "unknown" but keeps the stored source, so an earlier
    // attribution is not lost.
    EXPECT_EQ(Stored("PLEXO_ad_source"), GetParam().source);
    EXPECT_EQ(property("campaign"), GetParam().campaign ? GetParam().campaign : "<untouched>");
}

// A paid install that names no source is treated as organic. Without a status the campaign is
// still set and the network left alone. A status that is not text ends the handling altogether, so
// even the campaign stays untouched.
INSTANTIATE_TEST_SUITE_P(
    , ConversionData,
    ::testing::Values(
        ConversionCase{"Paid", {{"af_status", "Non-organic"}, {"media_source", "m"}, {"campaign", "c"}}, "m", "m", "c"},
        ConversionCase{"PaidWithoutSource", {{"af_status", "Non-organic"}}, "organic", "organic", nullptr},
        ConversionCase{"Organic", {{"af_status", "Organic"}, {"campaign", "c"}}, "organic", "organic", "c"},
        ConversionCase{"NoStatus", {{"campaign", "c"}}, nullptr, "earlier", "c"},
        ConversionCase{"StatusNotText", {{"af_status", 3}, {"campaign", "c"}}, nullptr, "earlier", nullptr},
        ConversionCase{"Failure", nullptr, "unknown", "earlier", nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

struct DisplayCase {
    const char* name;
    int width, height;
    float dpi;
    bool tablet;
};

class Display : public BusinessLogic, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(Display, SmallScreensSendNoTabletOncePerInstall) {
    // Size and density have to be set before a tracker is built, because its constructor is what
    // measures the display and sends the event.
    Engine::Screen::SetSize(GetParam().width, GetParam().height);
    Engine::Screen::SetDpi(GetParam().dpi);
    // The middle case sits right at the limit: its diagonal of about 1981.1 pixels divided by 283
    // is 7.0004 inches, and that already counts as a tablet.
    EXPECT_EQ(BasicAnalyticsTracking::IsTablet(), GetParam().tablet);
    BasicAnalyticsTracking first(*Node());
    // Stands for the next start of the same install. It must not send the event again, yet its
    // history shows the line.
    BasicAnalyticsTracking second(*Node());
    const Strings events = log.Of("firebase");
    EXPECT_EQ(std::count(events.begin(), events.end(), "no_tablet"), GetParam().tablet ? 0 : 1);
    EXPECT_EQ(second.History()->Lines(), GetParam().tablet ? Strings{} : Strings{"firebase: no_tablet"});
}

// 2340 x 1080 at 420 dpi is about 6.1 in; 1680 x 1050 at 283 dpi about 7.0 in; the desktop's 1280 x 720
// at 96 dpi 15.3 in.
INSTANTIATE_TEST_SUITE_P(, Display,
                         ::testing::Values(DisplayCase{"Phone", 1080, 2340, 420.0f, false},
                                           DisplayCase{"SevenInches", 1680, 1050, 283.0f, true},
                                           DisplayCase{"Desktop", 1280, 720, 96.0f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BusinessLogic, UnreadableDisplayMetricsMeanNoTablet) {
    // Without the display class the measurement cannot be made, and the answer falls back to false
    // instead of failing.
    Engine::JavaBridge::Unregister(Engine::DisplayMetrics::DisplayClassName);
    EXPECT_FALSE(BasicAnalyticsTracking::IsTablet());
    // Put back at once, since the registry belongs to the process and later tests measure the
    // display too.
    Engine::DisplayMetrics::Register();
}

// ---- the service ----

class Service : public BusinessLogic {
protected:
    void SetUp() override {
        // The base goes first because it sets the main thread and the recording services. All
        // services have to be in place before Start(), which binds to them.
        BusinessLogic::SetUp();
        CoreSeam::SetService<InAppPurchases::IInAppPurchasesService>(&purchases);
        CoreSeam::SetService<Firebase::IFirebaseRemoteConfigService>(&remote);
        CoreSeam::SetService<IAdvertisementsService>(&ads);
        // Initialize is protected in ScriptedAds, so it is called through the service interface.
        // The ads service must be running for the business service to unbind from its controllers
        // later.
        static_cast<ICoreServiceBase&>(ads).Initialize();
    }
    void TearDown() override {
        // Stops in the reverse order of starting: the business service lets go of the ads
        // controllers while the ads service still runs. The checks allow a test to have stopped
        // either one itself. The base comes last because it clears the services.
        if (service.IsInitialized()) static_cast<ICoreServiceBase&>(service).Deinitialize();
        if (ads.IsInitialized()) static_cast<ICoreServiceBase&>(ads).Deinitialize();
        BusinessLogic::TearDown();
    }
    void Start() { static_cast<ICoreServiceBase&>(service).Initialize(); }
    void Stop() { static_cast<ICoreServiceBase&>(service).Deinitialize(); }

    Testing::FakePurchases purchases;
    Testing::FakeRemoteConfig remote;
    ScriptedAds ads;
    // Declared last so that it is destroyed first, while the fakes it was bound to still exist.
    BusinessLogicService service;
};

TEST_F(Service, AdEventsReachFirebase) {
    Start();
    ads.rewarded.ready.Invoke();
    // Leaves no line in the log: only a rewarded ad that becomes ready is reported as a fill.
    ads.interstitial.ready.Invoke();
    ads.rewarded.willShow.Invoke();
    // A rewarded ad that succeeds sends two events, "ad" and "ad_video". An interstitial sends
    // "ad" alone, or "ad_fail" when the result is not a success.
    ads.rewarded.finished.Invoke(Result<RewardedAdResult>(true, "p"));
    ads.interstitial.willShow.Invoke();
    ads.interstitial.finished.Invoke(Result<InterstitialAdResult>(true, "q"));
    ads.interstitial.finished.Invoke(Result<InterstitialAdResult>(false, "r"));
    EXPECT_EQ(log.Of("firebase"), (Strings{"ad_fill ad_type=rewarded", "ad ad_type=rewarded ad_location=p", "ad_video ad_location=p",
                                           "ad ad_type=interstitial ad_location=q", "ad_fail ad_type=interstitial ad_location=r"}));
}

TEST_F(Service, AFullScreenClickCountsOncePerShowing) {
    // Set before Start(), which fetches the remote values and applies them.
    remote.values = {{"MEDIATION_CLICK_FB", "True"}};
    Start();
    // Of the four rewarded clicks just the first one between showing and finishing counts, so this
    // click, the repeated one and the one after the end are ignored. A banner has no such limit
    // and adds two, which makes three in all.
    ads.rewarded.clicked.Invoke();
    ads.rewarded.willShow.Invoke();
    ads.rewarded.clicked.Invoke();
    ads.rewarded.clicked.Invoke();
    ads.rewarded.finished.Invoke(Result<RewardedAdResult>(true, "p"));
    ads.rewarded.clicked.Invoke();
    ads.banner.clicked.Invoke();
    ads.banner.clicked.Invoke();
    EXPECT_EQ(log.Of("social"), (Strings{"mediation_click", "mediation_click", "mediation_click"}));
    // The key gone, the next application returns the flag to the node's value.
    remote.values.clear();
    // The update names a key that no longer has a value. The flag goes back to what the
    // configuration says and does not keep the last remote value.
    remote.Update({"MEDIATION_CLICK_FB"});
    EXPECT_FALSE(service.AnalyticsTracking()->FacebookMediationClickedEvents());
}

TEST_F(Service, AnUpdateAfterAFailedFetchAppliesNoRemoteValue) {
    remote.fail = true;
    remote.values = {{"MEDIATION_CLICK_FB", "TRUE"}};
    Start();
    // The value is there and the key is announced, but with the fetch failed nothing remote is
    // applied.
    remote.Update({"MEDIATION_CLICK_FB"});
    EXPECT_FALSE(service.AnalyticsTracking()->FacebookMediationClickedEvents());
}

TEST_F(Service, PurchasesPassRemoteThresholdsInOrder) {
    // The negative, the unreadable and the empty entries are dropped and the rest is sorted, which
    // leaves 4.99 and 10.
    remote.values = {{"IAP_REVENUE_MMP_THRESHOLD_LIST", "10,4.99,-1,abc,"}};
    Start();
    using InAppPurchases::ProductType;
    using InAppPurchases::PurchaseState;
    // This purchase and the next three must leave no trace: one has the flag set, one failed, one
    // is pending and one is a subscription, which is counted through its renewals instead.
    purchases.purchaseUpdated.Invoke({"gems", ProductType::Consumable, PurchaseState::Succeeded, true, "50"});
    purchases.purchaseUpdated.Invoke({"gems", ProductType::Consumable, PurchaseState::Failed, false, "50"});
    purchases.purchaseUpdated.Invoke({"gems", ProductType::Consumable, PurchaseState::Pending, false, "50"});
    purchases.purchaseUpdated.Invoke({"vip", ProductType::Subscription, PurchaseState::Succeeded, false, "50"});
    EXPECT_EQ(log.Lines(), Strings{});
    // An amount of 12 passes both thresholds at once, and they are reported from the lower to the
    // higher whatever order the list had.
    purchases.purchaseUpdated.Invoke({"gems", ProductType::Consumable, PurchaseState::Succeeded, false, "12"});
    EXPECT_EQ(log.Lines(), (Strings{"social: custom_iap_fb_sdk", "attribution: iap_revenue_over_4_990_mmp",
                                    "attribution: iap_revenue_over_10_mmp"}));
    EXPECT_EQ(Stored("HC_LIFETIME_IAP_REVENUE"), "12");
    log.Clear();
    // A renewal is reported even though its flag is set. Its price has a decimal comma and so is
    // no number, which leaves the sum at 12.
    purchases.subscriptionRenewed.Invoke({"vip", ProductType::Subscription, PurchaseState::Succeeded, true, "4,99"});
    EXPECT_EQ(log.Lines(), (Strings{"social: custom_iap_fb_sdk"}));
    EXPECT_EQ(Stored("HC_LIFETIME_IAP_REVENUE"), "12");
}

TEST_F(Service, ARestartHandlesEveryEventOnce) {
    Start();
    // If stopping left handlers behind, the second start would bind them again and each count
    // below would be two.
    Stop();
    Start();
    attribution.received.Invoke({{"af_status", "Non-organic"}, {"media_source", "m"}});
    EXPECT_EQ(Stored("PLEXO_ad_source"), "m");
    ads.rewarded.ready.Invoke();
    ads.impression.Invoke(Impression(0.01));
    using InAppPurchases::ProductType;
    using InAppPurchases::PurchaseState;
    purchases.purchaseUpdated.Invoke({"gems", ProductType::Consumable, PurchaseState::Succeeded, false, "1"});
    const Strings lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "firebase: ad_fill ad_type=rewarded"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "social: custom_iap_fb_sdk"), 1);
    EXPECT_EQ(log.Of("attribution").size(), 1u);
    // One fetch for each start.
    EXPECT_EQ(remote.fetches, 2);
    Stop();
    // Every subscription has to be gone after the stop: the three controllers, the impression
    // callback, the purchases, the attribution data and the remote updates.
    EXPECT_EQ(ads.rewarded.Listeners() + ads.interstitial.Listeners() + ads.banner.Listeners(), 0u);
    EXPECT_TRUE(ads.impression.Entries().empty());
    EXPECT_EQ(purchases.purchaseUpdated.Count() + attribution.received.Count() + remote.updated.Count(), 0u);
}

TEST_F(Service, AStoppedAdsServicesControllersAreNotTouched) {
    Start();
    const std::size_t bound = ads.rewarded.Listeners();
    // Without any handler bound, the comparison at the end would hold for no reason.
    ASSERT_GT(bound, 0u);
    // A stopped ads service has dropped its controllers, so the handlers are left to them.
    static_cast<ICoreServiceBase&>(ads).Deinitialize();
    Stop();
    EXPECT_EQ(ads.rewarded.Listeners(), bound);
    // The impression callback belongs to the ads service itself and not to a controller, so it is
    // removed even though that service has stopped.
    EXPECT_TRUE(ads.impression.Entries().empty());
}

TEST_F(Service, TheAdsServiceMayComeAfterTheStart) {
    CoreSeam::SetService<IAdvertisementsService>(nullptr);
    Start();
    // A missing ads service does not stop the start; the pointer simply stays null.
    EXPECT_EQ(service.AdService(), nullptr);
    CoreSeam::SetService<IAdvertisementsService>(&ads);
    // The ads service is looked up when the service initializes, so one that is set later is
    // noticed only after a stop and a new start.
    Stop();
    Start();
    ads.rewarded.ready.Invoke();
    EXPECT_EQ(log.Of("firebase"), (Strings{"ad_fill ad_type=rewarded"}));
}

TEST_F(Service, TheConversionStatusAtStartIsActedOn) {
    // The data arrived before the service was listening and its event is never raised here.
    // Start() has to read the status itself.
    attribution.status = Attribution::ConversionStatus::Received;
    attribution.data = nlohmann::json{{"af_status", "Non-organic"}, {"media_source", "net"}};
    Start();
    EXPECT_EQ(firebase.properties.at("ad_network"), "net");
    Stop();
    // The data is still set, but with this status it is ignored and the network becomes "unknown".
    attribution.status = Attribution::ConversionStatus::Unspecified;
    Start();
    EXPECT_EQ(firebase.properties.at("ad_network"), "unknown");
}

TEST_F(Service, WithoutImportNoRemoteKeyHasAnEffect) {
    // The configuration must be in place before Start(), where the import flag is read.
    CoreSeam::SetConfig(Document(R"({"businessLogic": {"importFirebaseConfig": false}})"));
    remote.values = {{"MEDIATION_CLICK_FB", "TRUE"}, {"AF_TRACKING_IMPRESSION", "TRUE"}};
    Start();
    // Removed right after the start, so the update below is judged by what was read during
    // initialization, and no later test sees this document.
    CoreSeam::SetConfig(nullptr);
    remote.Update({"MEDIATION_CLICK_FB"});
    // With the import off there is neither a fetch nor a subscription to updates, so a later
    // change has no way in.
    EXPECT_EQ(remote.fetches, 0);
    EXPECT_EQ(remote.updated.Count(), 0u);
    EXPECT_FALSE(service.AnalyticsTracking()->FacebookMediationClickedEvents());
    EXPECT_FALSE(service.ImpressionTracking()->MmpCalculator().EventsEnabled());
}

TEST_F(Service, ImpressionsOfTheAdsServiceAndCustomOnesAreTracked) {
    Start();
    ads.impression.Invoke(Impression(0.25));
    service.TrackCustomAdImpression(CustomAdImpressionInfo(Attribution::AdRevenueMediation::AppLovinMax, "p", 0.5, "n", "f", "u"));
    // Both routes feed the same lifetime sum: 0.25 from the ads service and 0.5 from the custom
    // call.
    EXPECT_EQ(Stored("HC_LIFETIME_REVENUE"), "0.75");
    EXPECT_EQ(attribution.mediations,
              (std::vector<Attribution::AdRevenueMediation>{Attribution::AdRevenueMediation::LevelPlay,
                                                            Attribution::AdRevenueMediation::AppLovinMax}));
    service.TrackCustomPurchase(9.99, "EUR", "gems");
    EXPECT_EQ(log.Of("social").back(), "custom_iap_fb_sdk");
    EXPECT_EQ(service.IapTracking()->History()->Lines(), (Strings{"custom_iap_fb_sdk"}));
}

// ---- additional data ----

class AdditionalData : public Vantrel::Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        // Module information is cached across tests, while each test has its own folder. Clearing
        // the cache before and after keeps one test's modules out of the next.
        ModuleInfo::CoreModuleInfo::ClearCache();
    }
    void TearDown() override {
        ModuleInfo::CoreModuleInfo::ClearCache();
        KernelTestFolder::TearDown();
    }
    void Modules(const std::string& json) {
        // The file is written first and the cache cleared after it, so the next lookup reads the
        // new content.
        Package("Core/CoreModuleVersions.json", json);
        ModuleInfo::CoreModuleInfo::ClearCache();
    }
};

struct ModulesCase {
    const char* name;
    const char* modules;
    Attribution::StringMap data;
};

class AdditionalDataOf : public AdditionalData, public ::testing::WithParamInterface<ModulesCase> {};

TEST_P(AdditionalDataOf, NamesTheAdsAndAttributionVersions) {
    Modules(GetParam().modules);
    EXPECT_EQ(AttributionLogicService::GetAdditionalData(), GetParam().data);
}

// A version is cut at the slash, so "8.1.0/stable" gives "8.1.0". The "plexo" text joins the
// facade's version, or "-" without a facade, with the ads module's display name. When no ads
// module is listed that name is "AL", and the versions are left empty.
INSTANTIATE_TEST_SUITE_P(
    , AdditionalDataOf,
    ::testing::Values(ModulesCase{"LevelPlay",
                                  R"([{"id":"ironsource","version":"8.1.0/stable","displayName":"IS"},
                                      {"id":"appsflyer_sdk","version":"6.12","displayName":"AF"}])",
                                  {{"ads", "8.1.0"}, {"af", "6.12"}, {"plexo", "- IS"}}},
                      ModulesCase{"None", R"([{"id":"kernel","version":"1.0.0","displayName":"K"}])",
                                  {{"ads", ""}, {"af", ""}, {"plexo", "- AL"}}},
                      ModulesCase{"MaxWithFacade",
                                  R"([{"id":"applovin_max","version":"12.0.0","displayName":"AL"},
                                      {"id":"plexo_facade","version":"2.1.0/beta","displayName":"P"}])",
                                  {{"ads", "12.0.0"}, {"af", ""}, {"plexo", "2.1.0 AL"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdditionalData, IsSentOncePerInitialization) {
    Modules(R"([{"id":"ironsource","version":"8.1.0","displayName":"IS"}])");
    Testing::EventLog log;
    Testing::RecordingAttribution attribution{log};
    CoreSeam::SetService<Attribution::IAttributionService>(&attribution);
    AttributionLogicService service;
    static_cast<ICoreServiceBase&>(service).Initialize();
    static_cast<ICoreServiceBase&>(service).Deinitialize();
    // The second initialization of the same object must send the data again, which gives two
    // entries in total.
    static_cast<ICoreServiceBase&>(service).Initialize();
    static_cast<ICoreServiceBase&>(service).Deinitialize();
    // The recorder is local to this test, so its pointer is withdrawn before it goes out of scope.
    CoreSeam::ClearServices();
    ASSERT_EQ(attribution.additionalData.size(), 2u);
    EXPECT_EQ(attribution.additionalData[0].at("plexo"), "- IS");
}

} // namespace
} // namespace Vantrel::BusinessLogic

namespace Vantrel::BusinessLogic {
namespace {

TEST_F(Service, TheTesterPageShowsTheThreeHistoriesAndTracksDummyEvents) {
    Start();
    // The page finds the service through CoreSeam, so it has to be set before the page is filled.
    CoreSeam::SetService<IBusinessLogicService>(&service);
    Vantrel::Testing::RecordingElementFactory factory;
    TesterGUIFoldouts::BusinessLogicFoldout().FillContent(factory);
    const std::vector<std::string> rows = factory.Rows();
    // Guards the indexing and the iterator arithmetic below. The eight rows are three histories,
    // four buttons and the foldout with the additional data.
    ASSERT_EQ(rows.size(), 8u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rows[i].starts_with("foldout ")) << rows[i];
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.end()),
              (std::vector<std::string>{"button Track Dummy Ad Fill", "button Track Dummy Ad Display",
                                        "button Track Dummy Ad Fail", "button Track Ad Impression",
                                        "foldout Additional Data"}));
    // Runs the action behind the button. It goes through the running service, so the dummy fill
    // ends up in the same Firebase log as a real one.
    ASSERT_TRUE(factory.Press("Track Dummy Ad Fill"));
    CoreSeam::SetService<IBusinessLogicService>(nullptr);
    const Strings firebase = log.Of("firebase");
    EXPECT_NE(std::find(firebase.begin(), firebase.end(), "ad_fill ad_type=dummy_ad"), firebase.end());
}

} // namespace
} // namespace Vantrel::BusinessLogic
