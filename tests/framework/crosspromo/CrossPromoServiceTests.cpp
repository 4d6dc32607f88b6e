/*
 * Runs the cross-promotion service against fakes of its waterfall source, ad filter and click and
 * impression targets. The service creates these fakes itself from reflected types, so tests reach
 * them through static state: Calls() records requests in order, while the Answers() maps and
 * Installed() decide the replies. Configure supplies the JSON configuration and Listing the types
 * the service may find, and both take effect when Start runs. Where a test must see what a single
 * ad format is asked, it passes the service a factory that returns a RecordingController.
 */
#include "../kernel/LogCapture.h"
#include "CampaignFixtures.h"
#include "CrossPromoNetworkTest.h"
#include "QueueFixtures.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/net/Network.h"
#include "framework/crosspromo/MoreGames.h"
#include "framework/crosspromo/BaseUnitController.h"
#include "framework/crosspromo/CachedAdvertisingId.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Vantrel::CrossPromo::Testing {

// What the fakes below were asked, in order.
inline std::vector<std::string>& Calls() {
    // One list for the whole process, because the service creates the fakes and a test holds no
    // reference to them. The fixtures clear it around each test.
    static std::vector<std::string> calls;
    return calls;
}

// Yes and No become the awaited true and false; Fail becomes an exception. Yes comes first and is
// therefore also the value of a map entry that no test has set.
enum class Answer { Yes, No, Fail };

// A coroutine, so the exception is thrown in its body and reaches the caller through the
// awaitable. It never suspends, which lets tests read results without playing frames.
Engine::Awaitable<bool> Answered(Answer answer) {
    if (answer == Answer::Fail) throw InvalidOperationException("target broke");
    co_return answer == Answer::Yes;
}

// Implements the more-games interface as well, so that the service has something to attach its
// more-games controller to.
class FakeWaterfallsSource final : public IWaterfallsSource, public IMoreGamesWaterfallSource {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(AdControllerLookup getAdController) override {
        // Tries the lookup with one format instead of only testing that it was passed. A lookup
        // that finds no controller changes the recorded text, and the expected "Initialize" is
        // then missing.
        Calls().push_back(getAdController && getAdController(AdUnit::Banner) ? "Initialize" : "Initialize without lookup");
        initialized = true;
    }
    void PrepareQueueByName(const std::string& queueName, bool cache) override {
        // The cache flag becomes part of the text, so "Prepare offline with cache" and "Prepare
        // offline" are different calls to a comparison.
        Calls().push_back("Prepare " + queueName + (cache ? " with cache" : ""));
    }
    void Deinitialize() override {
        Calls().push_back("Deinitialize source");
        initialized = false;
    }
    Engine::Awaitable<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                                  std::uint16_t) override {
        // An already completed answer holding no signature.
        return Engine::FromResult(std::shared_ptr<IAdSignature>());
    }
    void AttachMoreGamesController(IMoreGamesController* controller) override {
        // A null controller gets its own text, so detaching cannot pass for attaching.
        Calls().push_back(controller ? "Attach more games" : "Attach nothing");
    }

private:
    bool initialized = false;
};

class FakeAdFilter final : public IAdFilter {
public:
    // The bundle identifiers taken as installed on the device. Static for the same reason as
    // Calls().
    static std::set<std::string>& Installed() {
        static std::set<std::string> installed;
        return installed;
    }
    void Initialize() override { Calls().push_back("Initialize filter"); }
    void Deinitialize() override { Calls().push_back("Deinitialize filter"); }
    // Refuses everything on purpose. CanShowAdFollowsTheFilter still gets true for an app that is
    // not installed, which shows that the service decides by IsTargetAppNotInstalled and not by
    // this method.
    bool CanShowAd(const IAdFilterArgs&) override { return false; }
    std::string GetIosSchema(const IAdFilterArgs&) override { return {}; }
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override { return !Installed().contains(args.BundleId()); }
    void AddToFilter(const IAdFilterArgs&) override {}
};

// Click targets whose answer each test sets by priority.
class FakeClickTarget : public IClickTarget {
public:
    // Shared by both click targets and keyed by priority, so {{100, No}, {99, Yes}} makes the
    // store target decline and the web target accept. A priority missing from the map answers Yes.
    static std::map<int, Answer>& Answers() {
        static std::map<int, Answer> answers;
        return answers;
    }
    void Initialize() override { Calls().push_back("Initialize click " + std::to_string(Priority())); }
    void Deinitialize() override { Calls().push_back("Deinitialize click " + std::to_string(Priority())); }
    Engine::Awaitable<bool> ExecuteClick(AdUnit, std::shared_ptr<IAdInfo>) override {
        Calls().push_back("click " + std::to_string(Priority()));
        return Answered(Answers()[Priority()]);
    }
    // The split click. The target app and each address go into the record, so tests can check
    // exactly what the service passed on.
    Engine::Awaitable<bool> ExecuteClick(AdUnit, std::shared_ptr<IAdInfo>, std::string appId,
                                         std::vector<std::string> endpoints) override {
        std::string call = "click " + std::to_string(Priority()) + " " + appId;
        for (const std::string& endpoint : endpoints)
            call += " " + endpoint;
        Calls().push_back(call);
        return Answered(Answers()[Priority()]);
    }
};
class StoreClickTarget final : public FakeClickTarget {
public:
    // One above the web target's 99, which is just enough to have the store asked first.
    int Priority() const override { return 100; }
};
class WebClickTarget final : public FakeClickTarget {
public:
    int Priority() const override { return 99; }
};

class FakeImpressionTarget : public IImpressionTarget {
public:
    // Separate from the click targets' map, so the two kinds can be given different answers in one
    // test.
    static std::map<int, Answer>& Answers() {
        static std::map<int, Answer> answers;
        return answers;
    }
    void Initialize() override { Calls().push_back("Initialize impression " + std::to_string(Priority())); }
    void Deinitialize() override { Calls().push_back("Deinitialize impression " + std::to_string(Priority())); }
    Engine::Awaitable<bool> ExecuteImpression(AdUnit, std::shared_ptr<IAdInfo> info) override {
        // The placement is added only when there is ad information; a null one leaves just the
        // priority in the record.
        Calls().push_back("impression " + std::to_string(Priority()) + (info ? " " + info->PlacementIdentifier() : ""));
        return Answered(Answers()[Priority()]);
    }
    // Forwards with processUrls set, so a web impression made through this overload is recorded
    // with "processed" at its end.
    Engine::Awaitable<bool> ExecuteImpression(std::shared_ptr<IAdInfo> info, std::vector<std::string> endpoints) override {
        return ExecuteImpression(std::move(info), std::move(endpoints), true);
    }
    Engine::Awaitable<bool> ExecuteImpression(std::shared_ptr<IAdInfo>, std::vector<std::string> endpoints,
                                              bool processUrls) override {
        // Records the number of addresses and not their text: two addresses sent to priority 10
        // give "web impression 10 2 processed".
        Calls().push_back("web impression " + std::to_string(Priority()) + " " + std::to_string(endpoints.size()) +
                          (processUrls ? " processed" : ""));
        return Answered(Answers()[Priority()]);
    }
};
class LowImpressionTarget final : public FakeImpressionTarget {
public:
    int Priority() const override { return 5; }
};
class HighImpressionTarget final : public FakeImpressionTarget {
public:
    int Priority() const override { return 10; }
};

// An ad of the interactive-icon format, for the typed lookups.
class TestIconAd final : public IAd {
public:
    // All four events are one object. That is enough here, as the tests only need the ad to exist
    // and to have a type.
    Engine::Event<>& Shown() override { return _event; }
    Engine::Event<>& Hidden() override { return _event; }
    Engine::Event<>& ShowFailed() override { return _event; }
    Engine::Event<>& Clicked() override { return _event; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return nullptr; }
    void Show() override {}
    void Click() override {}
    void Hide() override {}
    void Destroy() override {}
    void Impress() override {}
    void AddTrackingParam(const std::string&, const std::string&) override {}

private:
    Engine::Event<> _event;
};

// Placed directly in the service seam and never started, so it has to call itself initialized from
// the outset.
class FakeAdvertisingIdService final : public AdvertisingId::IAdvertisingIdService {
public:
    bool IsInitialized() const override { return true; }
    Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() override { return _changed; }
    Engine::Awaitable<AdvertisingId::AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override {
        // Thrown inside a coroutine, so the caller receives a faulted awaitable and not an
        // exception from the call itself.
        if (fail) throw InvalidOperationException("no identifier");
        co_return info;
    }
    Privacy::ConsentStatus GetCachedConsentStatus() const override { return Privacy::ConsentStatus::Unknown; }

    AdvertisingId::AdvertisingIdInfo info;
    bool fail = false;

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

private:
    Engine::Event<Privacy::ConsentStatus> _changed;
};

// The name must stay equal to SourceName, by which the configuration tells the service what to
// create. Both interfaces are listed so that reflection knows of each.
ENGINE_REFLECT_BASES(FakeWaterfallsSource, "Tests.CrossPromo.FakeWaterfallsSource",
                     BASES(IWaterfallsSource, IMoreGamesWaterfallSource));
ENGINE_REFLECT_BASES(FakeAdFilter, "Tests.CrossPromo.FakeAdFilter", BASES(IAdFilter));
// Registered although it has no priority of its own and cannot be created. The two concrete
// targets name it as their base, and through it they are found as IClickTarget.
ENGINE_REFLECT_BASES(FakeClickTarget, "Tests.CrossPromo.FakeClickTarget", BASES(IClickTarget));
ENGINE_REFLECT_BASES(StoreClickTarget, "Tests.CrossPromo.StoreClickTarget", BASES(FakeClickTarget));
ENGINE_REFLECT_BASES(WebClickTarget, "Tests.CrossPromo.WebClickTarget", BASES(FakeClickTarget));
ENGINE_REFLECT_BASES(FakeImpressionTarget, "Tests.CrossPromo.FakeImpressionTarget", BASES(IImpressionTarget));
ENGINE_REFLECT_BASES(LowImpressionTarget, "Tests.CrossPromo.LowImpressionTarget", BASES(FakeImpressionTarget));
ENGINE_REFLECT_BASES(HighImpressionTarget, "Tests.CrossPromo.HighImpressionTarget", BASES(FakeImpressionTarget));
// Registered under the ad class's name, which the service maps to its format.
ENGINE_REFLECT_BASES(TestIconAd, "Vantrel.CrossPromo.InteractiveIcon", BASES(IAd));

// Gives the request body used by SetOffline its reflected field, as the post is sent as JSON.
ENGINE_REFLECT(OfflinePayload, "Tests.CrossPromo.OfflinePayload", FIELD(queue));

namespace {

using FilteredLogger::Severity;
using Vantrel::Testing::LogCapture;

constexpr const char* SourceName = "Tests.CrossPromo.FakeWaterfallsSource";

Severity AllSeverities() { return Severity::Info | Severity::Warning | Severity::Error; }

std::string ConfigWith(const std::string& crossPromo) { return R"({"CrossPromo": )" + crossPromo + "}"; }
// The extra members follow the source name directly, so the text must begin with a comma: ',
// "prepareQueuesOnInit": false' gives {"CrossPromo": {"waterfallsSource": "...",
// "prepareQueuesOnInit": false}}.
std::string SourceConfig(const std::string& extra = "") {
    return ConfigWith(std::string(R"({"waterfallsSource": ")") + SourceName + R"(")" + extra + "}");
}

// An empty text: no configuration document at all.
void Configure(const std::string& json) {
    if (json.empty()) {
        // Installs a source that yields a null document, which is a different case from a document
        // lacking the cross-promotion node.
        CoreSeam::SetConfigSource([] { return std::shared_ptr<Config::Config>(); });
        return;
    }
    auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
    CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
}

// The test binary's own types only, except for the contracts a case removes.
struct Listing {
    // Contracts to be answered with an empty list, as if nothing implemented them. They are
    // compared by the address of their type information.
    std::set<const Engine::TypeInfo*> removed;
    // Keeps the real targets linked into the test binary out of the lists, so that most tests deal
    // with a known set of fakes. Turning it off lets those types in as well.
    bool testTypesOnly = true;

    void Install() const {
        // Captures a copy of the listing and not its address, so a temporary such as
        // Listing{}.Install() can go away while the service keeps using the function.
        CrossPromoService::SetTypeListing([*this](const Engine::TypeInfo& contract) {
            std::vector<const Engine::TypeInfo*> types;
            // A removed contract returns here, before the registry is even asked.
            if (removed.contains(&contract)) return types;
            for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(contract).ToVector())
                if (!testTypesOnly || type->FullName().starts_with("Tests.CrossPromo.")) types.push_back(type);
            return types;
        });
    }
};

// The name that replaces {0} in the expected error. It is worked out here independently of the
// service, so a wrong name in the message is noticed.
std::string PlatformName() {
    switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case Engine::RuntimePlatform::Android:
        return "Android";
    case Engine::RuntimePlatform::Headless:
        return "Headless";
    }
    return "Unknown";
}

// Start and stop go through the ICoreService interface, which lets a test run a service on its own
// stack without starting the framework.
void Start(CrossPromoService& service) { static_cast<ICoreService&>(service).Initialize(); }
void Stop(CrossPromoService& service) { static_cast<ICoreService&>(service).Deinitialize(); }

class CrossPromoServiceTest : public ::testing::Test {
protected:
    // Static state outlives a test, so every case begins with no recorded calls, no installed
    // apps, answers at their default, and only the test types listed.
    void SetUp() override {
        Calls().clear();
        FakeAdFilter::Installed().clear();
        FakeClickTarget::Answers().clear();
        FakeImpressionTarget::Answers().clear();
        Listing{}.Install();
    }
    void TearDown() override {
        CrossPromoService::SetTypeListing(nullptr);
        CoreSeam::SetService<AdvertisingId::IAdvertisingIdService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        CoreSeam::SetConfigSource(nullptr);
        // The advertising identifier is cached statically. Left in place, the one stored by a test
        // would be returned where a later test expects the unknown one.
        CachedAdvertisingId::Set(CachedAdvertisingId::Unknown);
        Calls().clear();
    }
};

// One faulty setup per case. The initialized flag separates errors that stop the start from those
// that are logged while the service goes on.
struct InitCase {
    const char* name;
    std::string config;
    std::vector<std::string> removedContracts; // full names
    std::string error;
    bool initialized;
};

class CrossPromoServiceInitialization : public CrossPromoServiceTest,
                                        public ::testing::WithParamInterface<InitCase> {};

TEST_P(CrossPromoServiceInitialization, LogsItsErrorAndStopsOrGoesOn) {
    const InitCase& c = GetParam();
    Listing listing;
    for (const std::string& name : c.removedContracts)
        listing.removed.insert(Engine::TypeRegistry::Instance().Find(name));
    listing.Install();
    Configure(c.config);
    CrossPromoService service;
    // Created before the start, since the error is logged during it.
    LogCapture logs(Severity::Error);
    Start(service);
    std::string error = c.error;
    // Replaces the three characters of {0}. Messages without the marker are compared as they
    // stand.
    if (error.find("{0}") != std::string::npos) error.replace(error.find("{0}"), 3, PlatformName());
    EXPECT_TRUE(logs.Contains(error)) << ::testing::PrintToString(logs.Texts());
    EXPECT_EQ(service.IsInitialized(), c.initialized);
    // The values 0 to 5 are the ad formats. None has an ad after either kind of start, and asking
    // must not throw even when the service failed to initialize.
    for (int unit = 0; unit < 6; ++unit) {
        EXPECT_FALSE(service.IsAdAvailable(static_cast<AdUnit>(unit)));
        EXPECT_FALSE(service.IsAdAvailable(static_cast<AdUnit>(unit), "default"));
    }
    // Drops the calls made by the start, so that what remains afterwards comes from Stop alone.
    Calls().clear();
    Stop(service);
    EXPECT_FALSE(service.IsInitialized());
    if (!c.initialized) {
        // Only a created source is stopped.
        EXPECT_TRUE(Calls().empty()) << ::testing::PrintToString(Calls());
    }
}

// The first four cases end the start and the last two only log. A known type that is not a source
// and a name that does not exist give the same message, so the log does not tell them apart.
INSTANTIATE_TEST_SUITE_P(
    , CrossPromoServiceInitialization,
    ::testing::Values(
        InitCase{"NoDocument", "", {}, "Config CrossPromoConfigNode was null. This breaks CrossPromoService initialization.",
                 false},
        InitCase{"EmptySourceName", ConfigWith(R"({"waterfallsSource": ""})"), {},
                 "Could not initialize Cross-Promotion service. The waterfall source is not set!", false},
        InitCase{"NotASource", ConfigWith(R"({"waterfallsSource": "Vantrel.CrossPromo.DefaultImpressionTarget"})"), {},
                 "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable "
                 "to IWaterfallsSource!",
                 false},
        InitCase{"UnknownSource", ConfigWith(R"({"waterfallsSource": "Vantrel.CrossPromo.NoSuchSource"})"), {},
                 "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable "
                 "to IWaterfallsSource!",
                 false},
        InitCase{"NoFilter", SourceConfig(), {"Vantrel.CrossPromo.IAdFilter"},
                 "Could not find IAdFilter type in cross promotion service.", true},
        InitCase{"NoClickTarget", SourceConfig(), {"Vantrel.CrossPromo.IClickTarget"},
                 "The platform {0} does not have a proper implementation of IClickTarget!", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CrossPromoServiceTest, WithTheTestBinarysTypesItInitializesAndPreparesEachQueueOnce) {
    // Replaces the listing installed by SetUp, so the real targets in the binary are created next
    // to the fakes. It has to happen before Start, which reads it.
    Listing{.testTypesOnly = false}.Install();
    // The queue "a" is named twice on purpose; it must be prepared once.
    Configure(SourceConfig(R"(, "additionalQueues": ["a", "a", "b"], "maximumConcurrentDownloads": 2)"));
    CrossPromoService service;
    LogCapture logs(AllSeverities());
    Start(service);
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_TRUE(logs.Contains("[CP] Initialized."));
    EXPECT_TRUE(logs.Contains("[CP] Queues preparation has been requested..."));
    EXPECT_TRUE(service.AreQueuesPrepared());
    EXPECT_EQ(service.AssetsDownloadManager().MaximumActiveDownloads(), 2);
    // The first filter listed; targets by priority.
    EXPECT_NE(dynamic_cast<FakeAdFilter*>(service.AdFilter()), nullptr);
    // The fakes, the real Android and web targets, and the ad-unit tests' store opener.
    ASSERT_EQ(service.ClickTargets().size(), 5u);
    std::vector<int> priorities;
    for (const auto& target : service.ClickTargets())
        priorities.push_back(target->Priority());
    // Equal priorities stay side by side, so the check holds whichever of the two comes first.
    EXPECT_EQ(priorities, (std::vector<int>{100, 100, 99, 99, 50}));
    ASSERT_EQ(service.ImpressionTargets().size(), 3u) << "the fakes and the default target";
    EXPECT_EQ(service.ImpressionTargets()[0]->Priority(), 10);
    EXPECT_EQ(service.ImpressionTargets()[1]->Priority(), 5);
    EXPECT_EQ(service.ImpressionTargets()[2]->Priority(), 0);
    auto* moreGames = dynamic_cast<MoreGamesController*>(service.GetAdUnitController(AdUnit::MoreGames));
    ASSERT_NE(moreGames, nullptr);
    // The more-games controller works with a single target and gets the first one, that is, one of
    // the highest priority.
    EXPECT_EQ(moreGames->ClickTarget(), service.ClickTargets()[0]);

    // The order matters: the source is initialized before it prepares anything, the configured
    // queues come ahead of the offline one, and the more-games controller is attached last. Of
    // these, only the offline queue is asked for with a cache.
    const std::vector<std::string> prepared = {"Initialize", "Prepare a", "Prepare b", "Prepare offline with cache",
                                               "Attach more games"};
    std::vector<std::string> sourceCalls;
    // The space in "Initialize " is deliberate. It drops the lines of the filter and targets, such
    // as "Initialize click 100", and keeps the source's plain "Initialize".
    for (const std::string& call : Calls())
        if (!call.starts_with("Initialize ")) sourceCalls.push_back(call);
    EXPECT_EQ(sourceCalls, prepared);

    Calls().clear();
    // The queues are already prepared, so a second request must not reach the source at all.
    service.PrepareQueues();
    EXPECT_TRUE(Calls().empty());

    // A framework started again asks for its queues again.
    Stop(service);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_FALSE(service.AreQueuesPrepared());
    EXPECT_EQ(service.ConfigNode(), nullptr);
    // The source is stopped ahead of the filter and the targets.
    EXPECT_EQ(Calls().front(), "Deinitialize source");
    EXPECT_TRUE(service.ClickTargets().empty());
    EXPECT_TRUE(service.ImpressionTargets().empty());
    Calls().clear();
    Start(service);
    sourceCalls.clear();
    for (const std::string& call : Calls())
        if (!call.starts_with("Initialize ")) sourceCalls.push_back(call);
    // The same sequence as on the first start, which holds only if stopping has also reset the
    // prepared state.
    EXPECT_EQ(sourceCalls, prepared);
    Stop(service);
}

TEST_F(CrossPromoServiceTest, WithoutQueuesOnInitTheFirstRequestPreparesThem) {
    Configure(SourceConfig(R"(, "prepareQueuesOnInit": false)"));
    CrossPromoService service;
    LogCapture logs(Severity::Info);
    Start(service);
    EXPECT_TRUE(logs.Contains("[CP] Initialized without queues."));
    // Looks for the offline queue because it is asked for whatever the configuration names, so its
    // absence shows that no preparation has run.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Prepare offline with cache"), 0);
    service.PrepareQueues();
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Prepare offline with cache"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Prepare a"), 0) << "no additional queues configured";
    Stop(service);
}

TEST_F(CrossPromoServiceTest, TheConfigurationReachesTheQueuesAndTheUnitConfigurations) {
    // The banner and the square are configured and Rewarded is left out, so both configured values
    // and defaults can be checked on one service.
    Configure(SourceConfig(R"(, "embeddedSquareConfiguration": {"defaultPlacementIdentifier": "square",
        "adsDownloadedInAdvance": 2, "behaviourOnClick": 2, "nextVideoDelay": 1.5},
        "bannerConfiguration": {"defaultPlacementIdentifier": "strip", "adsDownloadedInAdvance": 4})"));
    CrossPromoService service;
    // Before the start there is no configuration to hand out, and the answer is null instead of an
    // error.
    EXPECT_EQ(service.GetAdUnitConfiguration(AdUnit::Banner), nullptr);
    Start(service);
    const auto* square =
        dynamic_cast<const EmbeddedSquareAdUnitConfiguration*>(service.GetAdUnitConfiguration(AdUnit::EmbeddedSquare));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->defaultPlacementIdentifier, "square");
    // The number 2 in the JSON arrives as the enum value Hide.
    EXPECT_EQ(square->behaviourOnClick, EmbeddedSquareBehaviourOnClick::Hide);
    EXPECT_FLOAT_EQ(square->nextVideoDelay, 1.5f);
    // The queues read their settings through QueueServices, so this checks another path than the
    // unit configuration does.
    EXPECT_EQ(service.QueueServices()->adsDownloadedInAdvance(AdUnit::Banner), 4);
    // A format missing from the JSON still has a configuration, with placement "default" and one
    // ad downloaded in advance.
    EXPECT_EQ(service.GetAdUnitConfiguration(AdUnit::Rewarded)->defaultPlacementIdentifier, "default");
    EXPECT_EQ(service.GetAdUnitConfiguration(AdUnit::Rewarded)->adsDownloadedInAdvance, 1);
    auto* banner = dynamic_cast<AdUnitControllerBase*>(service.GetAdUnitController(AdUnit::Banner));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->DefaultPlacement(), "strip");
    EXPECT_EQ(banner->SupportedAdUnit(), AdUnit::Banner);
    EXPECT_EQ(service.GetAd(AdUnit::Banner), nullptr) << "no campaign, no ad";
    Stop(service);
}

TEST_F(CrossPromoServiceTest, CanShowAdFollowsTheFilterUnlessTheCampaignIgnoresIt) {
    Configure(SourceConfig());
    CrossPromoService service;
    AdData campaign;
    campaign.internalIdentifier = "com.maker.installed";
    FakeAdFilter::Installed() = {"com.maker.installed"};
    EXPECT_TRUE(service.CanShowAd(campaign)) << "no filter before the start";
    Start(service);
    // The same call gave true before the start. Only the filter, now in place, makes the
    // difference.
    EXPECT_FALSE(service.CanShowAd(campaign));
    EXPECT_TRUE(service.CanShowAd(AdFilterArgs("com.maker.other", "com.maker.other")));
    campaign.ignoreWhitelist = true;
    // The campaign's own flag outranks the filter: the app is still listed as installed, yet the
    // ad may be shown.
    EXPECT_TRUE(service.CanShowAd(campaign));
    // The queues' check follows the same filter. A fresh campaign is used because the one above
    // now carries the flag.
    EXPECT_FALSE(service.QueueServices()->canShowAd(AdData{.internalIdentifier = "com.maker.installed"}));
    Stop(service);
}

TEST_F(CrossPromoServiceTest, AnAdUnitOutsideTheFormatsIsAnOutOfRangeError) {
    CrossPromoService service;
    // The formats end at 5, so 6 is the first value past them; -1 below tests the other side. The
    // service is never started, so the range check cannot depend on a configuration.
    const auto unit = static_cast<AdUnit>(6);
    for (auto call : std::vector<std::function<void()>>{
             [&] { service.GetAdUnitController(unit); }, [&] { service.GetAdUnitConfiguration(unit); },
             [&] { service.IsAdAvailable(unit, "main"); }, [&] { service.GetAd(unit, "main"); },
             [&] { service.GetAdUnitController(static_cast<AdUnit>(-1)); }}) {
        // Written out instead of EXPECT_THROW because the name of the offending parameter is
        // checked too. An error of another type is not caught here and fails the test.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "adUnit");
        }
    }
    EXPECT_THROW(CrossPromoService::ConvertTypeToAdUnit(Engine::TypeOf<FakeAdFilter>()), ArgumentException);
    // The type is mapped by its registered name, which is why the test ad borrows the name of the
    // interactive-icon class.
    EXPECT_EQ(CrossPromoService::ConvertTypeToAdUnit(Engine::TypeOf<TestIconAd>()), AdUnit::InteractiveIcon);
}

TEST_F(CrossPromoServiceTest, ClicksGoToTheTargetsByPriorityUntilOneCarriesThemOut) {
    Configure(SourceConfig());
    CrossPromoService service;
    Start(service);
    auto info = std::make_shared<DisplayedAdInfo>(
        DisplayedAdInfo::FromAdData(AdData::FromWaterfallEntry(VideoEntry()), "main"));
    struct ClickCase {
        Answer store;
        Answer web;
        bool result;
        bool warned;
    };
    // In turn: the store accepts and the web target is not asked; the store declines and the web
    // target accepts; the store throws, which is logged, and the web target still accepts; the
    // store declines and the web target throws, so the click is false.
    for (const ClickCase& c : {ClickCase{Answer::Yes, Answer::Yes, true, false},
                               ClickCase{Answer::No, Answer::Yes, true, false},
                               ClickCase{Answer::Fail, Answer::Yes, true, true},
                               ClickCase{Answer::No, Answer::Fail, false, true}}) {
        FakeClickTarget::Answers() = {{100, c.store}, {99, c.web}};
        Calls().clear();
        LogCapture logs;
        auto clicked = service.ExecuteClickAsync(AdUnit::Interstitial, info);
        // The fakes never suspend, so the click has finished without any frames being played.
        ASSERT_TRUE(clicked.IsCompleted());
        EXPECT_EQ(clicked.Result(), c.result);
        // The web target is asked unless the store said yes. Declining and throwing lead to the
        // same next step and differ only in the warning.
        const std::vector<std::string> expected =
            c.store == Answer::Yes ? std::vector<std::string>{"click 100"}
                                   : std::vector<std::string>{"click 100", "click 99"};
        EXPECT_EQ(Calls(), expected);
        EXPECT_EQ(logs.Contains("[CP] Click aborted with error: target broke"), c.warned);
    }

    // A split click: each target gets the addresses as the ad's tracking object completes them.
    FakeClickTarget::Answers() = {{100, Answer::No}, {99, Answer::No}};
    // Both targets decline, so the split click runs through the whole list and each target records
    // what it was given.
    Calls().clear();
    const std::vector<std::string> endpoints = {"https://t.example/split?app={APP_ID}"};
    // The expected address comes from the ad's own tracking object, so the test does not depend on
    // how {APP_ID} is filled in, only on the service passing on the completed form.
    const std::string completed = info->TrackingEvents()->ProcessUrls(endpoints).front();
    auto split = service.ExecuteClickAsync(AdUnit::Interstitial, info, "com.maker.b", endpoints);
    ASSERT_TRUE(split.IsCompleted());
    EXPECT_FALSE(split.Result());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"click 100 com.maker.b " + completed, "click 99 com.maker.b " + completed}));
    Stop(service);
}

TEST_F(CrossPromoServiceTest, WithoutClickTargetsAClickReportsFalse) {
    // Removes the contract before the start, which leaves the service running with an empty target
    // list.
    Listing{.removed = {Engine::TypeOf<IClickTarget>()}}.Install();
    Configure(SourceConfig());
    CrossPromoService service;
    Start(service);
    // The ad information may be null here, as there is no target to receive it.
    auto clicked = service.ExecuteClickAsync(AdUnit::Banner, nullptr);
    ASSERT_TRUE(clicked.IsCompleted());
    EXPECT_FALSE(clicked.Result());
    auto* moreGames = dynamic_cast<MoreGamesController*>(service.GetAdUnitController(AdUnit::MoreGames));
    EXPECT_EQ(moreGames->ClickTarget(), nullptr);
    Stop(service);
}

// Records what the service asks of it; hands out `ads` ads.
class RecordingController final : public IAdUnitController {
public:
    bool IsAvailable() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // Hands out ads until the stock is used up, then null. With the default of zero each request
    // is recorded and gets no ad.
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
        asked.push_back("get " + placement);
        if (ads <= 0) return nullptr;
        --ads;
        return std::make_shared<TestIconAd>();
    }
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string& placement) const override {
        // Recording in a const method is what the mutable list is for. The answer is always true,
        // so a false from the service means it never asked.
        asked.push_back("available " + placement);
        return true;
    }
    void AdvanceQueue(const std::string& placement) override { asked.push_back("advance " + placement); }

    mutable std::vector<std::string> asked;
    int ads = 0;
};

TEST_F(CrossPromoServiceTest, ImpressionsAdvanceTheQueueAndStopAtTheFirstTargetThatReports) {
    Configure(SourceConfig());
    RecordingController* rewarded = nullptr;
    // Only Rewarded gets the recording controller; the factory returns null for the other formats.
    // Ownership moves to the caller, and the test keeps a plain pointer that is good only while
    // the service holds the controller.
    CrossPromoService service([&](AdUnit unit, CrossPromoService&) -> std::unique_ptr<IAdUnitController> {
        if (unit != AdUnit::Rewarded) return nullptr;
        auto controller = std::make_unique<RecordingController>();
        rewarded = controller.get();
        return controller;
    });
    Start(service);
    ASSERT_NE(rewarded, nullptr);
    // The placement "level_end" travels inside the ad information. The target's record and the
    // queue advance below must both name it.
    auto info = std::make_shared<DisplayedAdInfo>(
        DisplayedAdInfo::FromAdData(AdData::FromWaterfallEntry(VideoEntry()), "level_end"));
    struct ImpressionCase {
        Answer high;
        bool advance;
        std::vector<std::string> calls;
        bool warned;
    };
    // Yes ends the round at priority 10, and No passes it on to 5. A failure also ends it, with a
    // logged error, unlike a click, where the next target is still asked.
    for (const ImpressionCase& c :
         {ImpressionCase{Answer::Yes, true, {"impression 10 level_end"}, false},
          ImpressionCase{Answer::No, false, {"impression 10 level_end", "impression 5 level_end"}, false},
          ImpressionCase{Answer::Fail, true, {"impression 10 level_end"}, true}}) {
        // The lower target would always accept, so when its call is missing it was not asked.
        FakeImpressionTarget::Answers() = {{10, c.high}, {5, Answer::Yes}};
        Calls().clear();
        rewarded->asked.clear();
        LogCapture logs;
        service.ExecuteImpression(AdUnit::Rewarded, info, c.advance);
        EXPECT_EQ(Calls(), c.calls);
        // The queue advances exactly when the caller asks for it, even in the case where the
        // target fails.
        EXPECT_EQ(rewarded->asked, c.advance ? std::vector<std::string>{"advance level_end"} : std::vector<std::string>{});
        EXPECT_EQ(logs.Contains("[cp] Error when processing impression: target broke."), c.warned);
    }

    // A web creative's impression: a failing target is passed over.
    FakeImpressionTarget::Answers() = {{10, Answer::Fail}, {5, Answer::Yes}};
    // Here the round does go on after a failure, so both targets are asked, each with two
    // addresses and with address processing on.
    Calls().clear();
    LogCapture logs;
    service.ExecuteImpression(info, {"https://t.example/i1", "https://t.example/i2"});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"web impression 10 2 processed", "web impression 5 2 processed"}));
    // This path writes its prefix in capitals while the other impression path uses small letters,
    // so the two expected texts are not interchangeable.
    EXPECT_TRUE(logs.Contains("[CP] Error when processing impression: target broke."));
    Stop(service);
}

TEST_F(CrossPromoServiceTest, TheAdvertisingIdKeepsTheLastUsableIdentifier) {
    CrossPromoService service;
    {
        LogCapture logs(Severity::Info);
        // The service has not been started and no identifier service is registered. The request
        // still completes, with the unknown identifier.
        auto id = service.GetAdvertisingId();
        ASSERT_TRUE(id.IsCompleted());
        EXPECT_EQ(id.Result(), CrossPromoService::UnknownAdvertisingId);
        EXPECT_TRUE(logs.Contains("[CP] Advertisement service was not available."));
    }
    FakeAdvertisingIdService ids;
    CoreSeam::SetService<AdvertisingId::IAdvertisingIdService>(&ids);
    struct IdCase {
        AdvertisingId::AdvertisingIdInfo info;
        std::string expected;
    };
    const std::string good = "38400000-8cf0-11bd-b23e-10b96e40000d";
    // The order matters, because each case starts from what the previous one cached. An empty
    // identifier and one whose first flag is false leave the unknown value; the fourth case stores
    // a usable one; the fifth brings none and gets the stored one back.
    for (const IdCase& c : {IdCase{{true, "", Privacy::ConsentStatus::Granted, "limited"}, CrossPromoService::UnknownAdvertisingId},
                            IdCase{{true, "", Privacy::ConsentStatus::Granted, ""}, CrossPromoService::UnknownAdvertisingId},
                            IdCase{{false, good, Privacy::ConsentStatus::Granted, ""}, CrossPromoService::UnknownAdvertisingId},
                            IdCase{{true, good, Privacy::ConsentStatus::Granted, ""}, good},
                            IdCase{{true, "", Privacy::ConsentStatus::Denied, "denied"}, good}}) {
        ids.info = c.info;
        auto id = service.GetAdvertisingId();
        ASSERT_TRUE(id.IsCompleted());
        EXPECT_EQ(id.Result(), c.expected);
        EXPECT_EQ(service.CachedAdvertisingId(), c.expected);
    }
    ids.fail = true;
    auto failed = service.GetAdvertisingId();
    ASSERT_TRUE(failed.IsCompleted());
    // The error is passed on to the caller, while the check below shows that it does not disturb
    // the cached identifier.
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(service.CachedAdvertisingId(), good);
}

// Offline placement: the network handler's flag comes from a real refused request on loopback.
class CrossPromoServicePlacement : public CrossPromoNetworkTest {
protected:
    void SetUp() override {
        // The network fixture goes first on the way up and last on the way down, as SetOffline
        // needs its loopback routes.
        CrossPromoNetworkTest::SetUp();
        Calls().clear();
        Listing{}.Install();
        // Gives the icons a default placement different from "main" and "offline", so each of the
        // three can be told apart in the controller's record.
        Configure(SourceConfig(R"(, "interactiveIconsConfiguration": {"defaultPlacementIdentifier": "icons"})"));
    }
    void TearDown() override {
        // The override is global and would otherwise go on deciding reachability for later tests.
        Engine::Network::SetReachabilityOverride(std::nullopt);
        CrossPromoService::SetTypeListing(nullptr);
        CoreSeam::SetConfig(nullptr);
        Calls().clear();
        CrossPromoNetworkTest::TearDown();
    }
    void SetOffline(bool offline) {
        // The flag changes only through a request, so nothing is sent when it already has the
        // wanted value.
        if (NetworkHandler::Offline() == offline) return;
        // A refused connection turns the flag on and an answer of 200 turns it off again.
        Routes().Script("flag", {offline ? Step::Refuse() : Step::Answer(200)});
        NetworkHandler handler;
        auto task = handler.SendJsonPostAsync(BaseUrl(), "/script/flag", OfflinePayload{}, "[T]", true);
        ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(NetworkHandler::Offline(), offline);
    }
};

TEST_F(CrossPromoServicePlacement, BothOperationsUseTheOfflinePlacementWhenEitherSignalSaysOffline) {
    RecordingController* icons = nullptr;
    CrossPromoService service([&](AdUnit unit, CrossPromoService&) -> std::unique_ptr<IAdUnitController> {
        if (unit != AdUnit::InteractiveIcon) return nullptr;
        auto controller = std::make_unique<RecordingController>();
        icons = controller.get();
        return controller;
    });
    static_cast<ICoreService&>(service).Initialize();
    ASSERT_NE(icons, nullptr);
    struct PlacementCase {
        bool offline;
        bool reachable;
        std::string asked;
    };
    // All four combinations of the two signals. "main" is kept only when the last request
    // succeeded and the network is reachable; either signal alone switches to "offline".
    for (const PlacementCase& c : {PlacementCase{false, true, "main"}, PlacementCase{true, true, "offline"},
                                   PlacementCase{false, false, "offline"}, PlacementCase{true, false, "offline"}}) {
        SetOffline(c.offline);
        Engine::Network::SetReachabilityOverride(c.reachable ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                             : Engine::NetworkReachability::NotReachable);
        icons->asked.clear();
        EXPECT_TRUE(service.IsAdAvailable(AdUnit::InteractiveIcon, "main"));
        service.GetAd(AdUnit::InteractiveIcon, "main");
        // Availability and retrieval must name the same placement. Otherwise an ad could be
        // announced for one queue and fetched from another.
        EXPECT_EQ(icons->asked, (std::vector<std::string>{"available " + c.asked, "get " + c.asked}))
            << c.offline << c.reachable;
        // IsAppOffline follows the request flag alone. In the third case the network is
        // unreachable and the placement is "offline", yet this is still false.
        EXPECT_EQ(CrossPromoService::IsAppOffline(), c.offline);
    }
    // Back online before the remaining checks, which would otherwise see every placement replaced;
    // the flag is static and would also reach later tests.
    SetOffline(false);
    Engine::Network::SetReachabilityOverride(std::nullopt);

    icons->asked.clear();
    // An empty placement is turned down by the service itself. The controller would have said yes,
    // and its empty record shows that it was not asked.
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::InteractiveIcon, ""));
    EXPECT_FALSE(service.IsAdAvailable<TestIconAd>(""));
    EXPECT_TRUE(icons->asked.empty());
    EXPECT_TRUE(service.IsAdAvailable<TestIconAd>());
    // Without a placement argument the service uses the configured default, "icons".
    EXPECT_EQ(icons->asked, std::vector<std::string>{"available icons"});

    icons->ads = 2;
    // Three ads are asked for and two are in stock. The result keeps the requested length and ends
    // with a null, so callers must check each element.
    const auto bulk = service.GetAdsInBulk<TestIconAd>(3);
    ASSERT_EQ(bulk.size(), 3u);
    EXPECT_NE(bulk[0], nullptr);
    EXPECT_NE(bulk[1], nullptr);
    EXPECT_EQ(bulk[2], nullptr);
    static_cast<ICoreService&>(service).Deinitialize();
    // Stopping drops the configuration and with it the default placement, so both calls report
    // that there is no ad instead of failing.
    EXPECT_EQ(service.GetAd(AdUnit::InteractiveIcon), nullptr) << "no configuration, no default placement";
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::InteractiveIcon));
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
