/*
 * Runs the ads service against a fake engine host and checks its start, its choice of selectors,
 * its event raising, its stop on quit and its restart. The fixture installs host and service in
 * CoreSeam but leaves the service stopped, so a test calls Configure first and then Initialize.
 * Results are read from the controller list, from log captures and from the journals the test
 * controllers write. Those journals are shared by all test controllers, so SetUp empties them and
 * tests clear them again before the step they want to measure.
 */
#include "../kernel/FakeEngineHost.h"
#include "../kernel/LogCapture.h"
#include "AdsTestSupport.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/selectors/CrossPromoLastSelector.h"
#include "framework/ads/selectors/FirstReadySelector.h"
#include "framework/ads/selectors/PlexoSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {

// A registered one-parameter class that is no selector.
template <class T> class NotASelector {
public:
    virtual ~NotASelector() = default;
};
using BannerNotASelector = NotASelector<IBannerAdResult>;
// Registered for the banner kind, so finding the class by name succeeds and the failure comes one
// step later, when its instance is needed as a selector.
ENGINE_REFLECT(BannerNotASelector, "Tests.Ads.NotASelector`1", GENERIC_ARGS(IBannerAdResult));

namespace {

using Vantrel::Testing::FakeEngineHost;
using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

constexpr const char* FirstReady = "Vantrel.Advertisements.Selectors.FirstReadySelector`1";

class AdvertisementsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ControllerJournal().clear();
        ReceivedEvents().clear();
        // The host starts before any test starts the service, because the service can subscribe to
        // the quit event only on a running host.
        static_cast<ICoreServiceBase&>(host).Initialize();
        CoreSeam::SetEngineHost(&host);
        CoreSeam::SetService<AdvertisementsService>(&service);
    }
    // Takes things down in reverse: the service stops while the host still runs and the
    // configuration is still installed. Tests that have already stopped the service are fine,
    // since a second Deinitialize does nothing.
    void TearDown() override {
        service.Deinitialize();
        CoreSeam::SetService<AdvertisementsService>(nullptr);
        CoreSeam::SetEngineHost(nullptr);
        static_cast<ICoreServiceBase&>(host).Deinitialize();
        config.reset();
    }

    // Call this once per test, before the service starts. The new AdsConfig is built before the
    // old one is destroyed, and the old one's destructor resets the configuration, so a second
    // call would end without the new section.
    void Configure(const std::string& section = "{}") { config = std::make_unique<AdsConfig>(section); }

    // Goes through GetController, which starts a service that is not running yet. Null means that
    // the kind has no controller, since the cast of a null pointer is null again.
    template <class T> AdUnitControllerBase<T>* Controller() {
        return dynamic_cast<AdUnitControllerBase<T>*>(service.GetController<T>());
    }
    // Lists controllers in the service's own order as class name plus kind, for example
    // "TestController`1 IBannerAdResult". typeid on the dereferenced pointer gives the dynamic
    // class, which must be registered because the result of Get is used at once.
    std::vector<std::string> ControllerKinds() {
        std::vector<std::string> kinds;
        for (IAdUnitControllerBase* controller : service.Controllers()) {
            // The cross-promotion module's more-games controller is a plain class of its kind.
            const auto arguments = Engine::TypeRegistry::Instance().Get(typeid(*controller))->GenericArguments();
            kinds.push_back(ClassNameOf(*controller) + (arguments.empty() ? "" : " " + SimpleName(arguments[0])));
        }
        return kinds;
    }

    // Members are destroyed in reverse order, so the service goes first and the host outlives it.
    FakeEngineHost host;
    std::unique_ptr<AdsConfig> config;
    AdvertisementsService service;
};

TEST_F(AdvertisementsServiceTest, InitializeCreatesOneControllerPerKindInRegistryOrder) {
    Configure();
    LogCapture log(Severity::Info);
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(ControllerKinds(), (std::vector<std::string>{"TestController`1 IBannerAdResult",
                                                           "TestController`1 IInterstitialAdResult",
                                                           "TestController`1 IRewardedAdResult",
                                                           "MoreGamesController"}));
    // Four controllers but three entries: MoreGamesController is not a TestController and writes
    // no journal. The same holds for the counts of 3 in the other tests.
    ASSERT_EQ(ControllerJournal().size(), 3u);
    // Only the prefix is compared, because the number after "#" comes from a static counter per
    // kind that keeps growing from test to test.
    EXPECT_TRUE(ControllerJournal()[0].starts_with("Initialize IBannerAdResult#"));
    EXPECT_TRUE(ControllerJournal()[1].starts_with("Initialize IInterstitialAdResult#"));
    EXPECT_TRUE(ControllerJournal()[2].starts_with("Initialize IRewardedAdResult#"));
    // Every unit got the PLEXO selector of its default entry.
    EXPECT_NE(dynamic_cast<Selectors::PlexoSelector<IBannerAdResult>*>(
                  Controller<IBannerAdResult>()->CurrentSelector().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Selectors::PlexoSelector<IRewardedAdResult>*>(
                  Controller<IRewardedAdResult>()->CurrentSelector().get()),
              nullptr);
    EXPECT_FALSE(log.Contains("[AdvertisementsService] No suitable providers found"));
    // The label drops the "`1" of the registered name and puts the type argument in angle
    // brackets.
    EXPECT_EQ(AdvertisementsService::GetTypeLabel(
                  FindClosedType("Vantrel.Advertisements.AdUnitController`1", *Engine::TypeOf<IBannerAdResult>())),
              "AdUnitController<IBannerAdResult>");
    // A second start does nothing.
    service.Initialize();
    EXPECT_EQ(ControllerJournal().size(), 3u);
}

TEST_F(AdvertisementsServiceTest, AskingForAControllerBeforeTheStartInitializesTheService) {
    Configure();
    ASSERT_FALSE(service.IsInitialized());
    IAdUnitController<IBannerAdResult>* banner = service.GetController<IBannerAdResult>();
    EXPECT_TRUE(service.IsInitialized());
    ASSERT_NE(banner, nullptr);
    // Both getters return the same object, and the journal count below shows that asking again
    // built nothing more.
    EXPECT_EQ(banner, service.GetAdUnitController<IBannerAdResult>());
    EXPECT_EQ(ControllerJournal().size(), 3u);
    // The test controllers do not implement the typed contracts.
    EXPECT_EQ(AdvertisementsServiceExtensions::GetBannerController(service), nullptr);
    EXPECT_EQ(AdvertisementsServiceExtensions::GetInterstitialController(service), nullptr);
}

struct SelectorCase {
    // Used as the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* bannerSelector;
    bool bannerHasController;
    const char* selectorClass; // the banner's selector class; empty: no controller
    // Used as the capture's filter: a line logged at another severity is not seen by the row.
    Severity severity;
    const char* line; // empty: none at that severity
};

class ConfiguredSelector : public AdvertisementsServiceTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(ConfiguredSelector, GivesTheBannerItsSelectorOrAFirstReadyFallback) {
    const SelectorCase& c = GetParam();
    // The other three kinds get a valid selector, so a missing controller or a captured line can
    // only come from the banner's entry.
    Configure(UnitList({UnitEntry("IInterstitialAdResult", FirstReady), UnitEntry("IRewardedAdResult", FirstReady),
                        UnitEntry("IBannerAdResult", c.bannerSelector), UnitEntry("IMoreGamesAdResult", FirstReady)}));
    LogCapture log(c.severity);
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    auto* banner = Controller<IBannerAdResult>();
    ASSERT_EQ(banner != nullptr, c.bannerHasController);
    // A banner that fails must not keep the other kinds from getting their controllers.
    EXPECT_NE(Controller<IInterstitialAdResult>(), nullptr);
    EXPECT_NE(Controller<IRewardedAdResult>(), nullptr);
    if (banner) {
        ASSERT_NE(banner->CurrentSelector(), nullptr);
        EXPECT_EQ(ClassNameOf(*banner->CurrentSelector()), c.selectorClass);
    }
    // Tests the first character, so an empty literal means "expect silence". The pointer itself
    // must not be null.
    if (*c.line)
        EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Texts());
    else
        EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
}

// An unknown name, or a registered class that is no selector, still gives a controller with the
// first-ready selector; a class that is not generic, or an empty name, gives none. The two
// fallbacks arise in different places: the configuration lookup logs an Error, the service's
// GetSelector an Info. The empty first argument leaves the suite's name without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , ConfiguredSelector,
    ::testing::Values(
        SelectorCase{"Named", "Vantrel.Advertisements.Selectors.CrossPromoLastSelector`1", true, "CrossPromoLastSelector`1",
                     Severity::Warning | Severity::Error, ""},
        SelectorCase{"NotRegistered", "Vantrel.Advertisements.Selectors.Nowhere`1", true, "FirstReadySelector`1",
                     Severity::Error,
                     "[Advertisements:GetSelectorTypeForAdUnit] Could not find selector type "
                     "Vantrel.Advertisements.Selectors.Nowhere`1, returning default "
                     "Vantrel.Advertisements.Selectors.FirstReadySelector`1"},
        SelectorCase{"RegisteredButNoSelector", "Tests.Ads.NotASelector`1", true, "FirstReadySelector`1", Severity::Info,
                     "[AdvertisementsService:GetSelector] Failed creating selector instance of 'Tests.Ads.NotASelector`1', "
                     "using 'FirstReadySelector`1' as fallback."},
        SelectorCase{"NoGenericClass", "Vantrel.Advertisements.AdvertisementsService", false, "", Severity::Error,
                     "The selector class Vantrel.Advertisements.AdvertisementsService is not a generic class with one "
                     "type parameter."},
        SelectorCase{"NoSelectorName", "", false, "", Severity::Error,
                     "No selector type set for type Vantrel.Advertisements.IBannerAdResult in AdvertisementsConfigNode"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdvertisementsServiceTest, ADocumentListWithoutAKindStillBuildsTheOtherControllers) {
    // Neither the banner nor the more-games kind is listed. A list given by the document is not
    // completed with defaults, so both end without a controller.
    Configure(UnitList({UnitEntry("IInterstitialAdResult", FirstReady), UnitEntry("IRewardedAdResult", FirstReady)}));
    LogCapture log(Severity::Info | Severity::Error);
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(ControllerKinds(),
              (std::vector<std::string>{"TestController`1 IInterstitialAdResult", "TestController`1 IRewardedAdResult"}));
    EXPECT_TRUE(log.Contains("No config found for type Vantrel.Advertisements.IBannerAdResult in AdvertisementsConfigNode"));
    EXPECT_TRUE(log.Contains("[AdvertisementsService] Controller not created for Vantrel.Advertisements.IBannerAdResult"));
    // The banner failed first, so nothing had been built yet after it.
    EXPECT_TRUE(log.Contains("[AdvertisementsService] No suitable providers found"));
    // A missing controller is answered with null and a log line rather than an exception, so
    // callers have to check the result.
    EXPECT_EQ(service.GetController<IBannerAdResult>(), nullptr);
    EXPECT_TRUE(log.Contains("[AdvertisementsService:GetAdUnitController] could not find an instance of controller for "
                             "result type IBannerAdResult"));
}

TEST_F(AdvertisementsServiceTest, TwoRaisesBuildTheListenersOnceAndPassOneEventObject) {
    Configure();
    service.Initialize();
    std::vector<bool> fullscreen;
    service.SetFullscreenAdShown(service.FullscreenAdShown() + [&](bool shown) { fullscreen.push_back(shown); });
    // Removes the three Initialize entries, so that journal positions match the order of the
    // raises. ReceivedEvents is still empty, as starting delivers no event.
    ControllerJournal().clear();
    service.RaiseEvent<Events::FullscreenAdShownEvent>();
    service.RaiseEvent<Events::FullscreenAdShownEvent>();
    service.RaiseEvent<Events::FullscreenAdHiddenEvent>();
    // Three raises reach three test controllers each: positions 0 to 5 belong to the two Shown
    // raises and 6 to 8 to the Hidden one.
    ASSERT_EQ(ReceivedEvents().size(), 9u);
    // Equal addresses across both raises show that one event object is kept and reused, not made
    // anew for each raise.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ReceivedEvents()[static_cast<std::size_t>(i)], ReceivedEvents()[0]);
    EXPECT_NE(ReceivedEvents()[6], ReceivedEvents()[0]);
    EXPECT_NE(dynamic_cast<const Events::FullscreenAdHiddenEvent*>(ReceivedEvents()[6]), nullptr);
    ASSERT_EQ(ControllerJournal().size(), 9u);
    EXPECT_TRUE(ControllerJournal()[0].starts_with("Shown IBannerAdResult#"));
    // Within a raise the controllers are served in creation order: position 2 is the third
    // controller of the first raise, position 8 the third of the last.
    EXPECT_TRUE(ControllerJournal()[2].starts_with("Shown IRewardedAdResult#"));
    EXPECT_TRUE(ControllerJournal()[8].starts_with("Hidden IRewardedAdResult#"));
    // The listener runs once per raise, with true for Shown and false for Hidden.
    EXPECT_EQ(fullscreen, (std::vector<bool>{true, true, false}));
}

TEST_F(AdvertisementsServiceTest, AThrowingFullscreenListenerIsLoggedAndTheRaiseEndsNormally) {
    Configure();
    service.Initialize();
    service.SetFullscreenAdShown([](bool) { throw std::runtime_error("listener broke"); });
    LogCapture log(Severity::Error);
    EXPECT_NO_THROW(service.RaiseEvent<Events::FullscreenAdShownEvent>());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[AdvertisementsService:FullscreenAdShown] Exception while invoking event listener broke."}));
    // The three test controllers got the event although the listener threw.
    EXPECT_EQ(ReceivedEvents().size(), 3u);
}

TEST_F(AdvertisementsServiceTest, TheQuitDeinitializesEachControllerOnceInCreationOrder) {
    Configure();
    service.Initialize();
    ControllerJournal().clear();
    // Stands for the application's quit. The service subscribed to it during Initialize, so no
    // direct Deinitialize call is needed.
    host.quit.Invoke();
    EXPECT_FALSE(service.IsInitialized());
    ASSERT_EQ(ControllerJournal().size(), 3u);
    EXPECT_TRUE(ControllerJournal()[0].starts_with("Deinitialize IBannerAdResult#"));
    EXPECT_TRUE(ControllerJournal()[1].starts_with("Deinitialize IInterstitialAdResult#"));
    EXPECT_TRUE(ControllerJournal()[2].starts_with("Deinitialize IRewardedAdResult#"));
    // The kernel's own stop after the quit, and a second quit, do nothing.
    service.Deinitialize();
    host.quit.Invoke();
    EXPECT_EQ(ControllerJournal().size(), 3u);
    EXPECT_TRUE(service.Controllers().empty());
}

// The host's events exist only while it runs: a stopped host is not listened to.
TEST_F(AdvertisementsServiceTest, WithAStoppedEngineHostTheServiceStartsWithoutListeningToTheQuit) {
    Configure();
    static_cast<ICoreServiceBase&>(host).Deinitialize();
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(host.quit.Count(), 0u);
    // The host runs again before the service stops, so TearDown finds it in its usual state.
    static_cast<ICoreServiceBase&>(host).Initialize();
    service.Deinitialize();
    // Three Initialize and three Deinitialize entries: the controllers are stopped normally even
    // though the service never subscribed to the quit.
    EXPECT_EQ(ControllerJournal().size(), 6u);
}

TEST_F(AdvertisementsServiceTest, ARestartBuildsNewControllersThatReceiveEachLaterEventOnce) {
    Configure();
    service.Initialize();
    service.RaiseEvent<Events::FullscreenAdShownEvent>();
    // A copy, not a reference, because the journal is cleared below. It holds the first
    // controllers' three Initialize and three Shown entries.
    const std::vector<std::string> first = ControllerJournal();
    service.Deinitialize();
    service.Initialize();
    ControllerJournal().clear();
    ReceivedEvents().clear();
    service.RaiseEvent<Events::FullscreenAdShownEvent>();
    // If the first controllers were still listening, there would be six entries here.
    ASSERT_EQ(ControllerJournal().size(), 3u) << ::testing::PrintToString(ControllerJournal());
    for (const std::string& entry : ControllerJournal()) {
        EXPECT_TRUE(entry.starts_with("Shown ")) << entry;
        // The counter gives each new controller its own number: if the first banner was #7, its
        // successor writes "Shown IBannerAdResult#8". An entry also found in the copy would
        // therefore come from an old controller.
        EXPECT_EQ(std::find(first.begin(), first.end(), entry), first.end()) << entry << " was an earlier controller";
    }
    // The restarted service listens to the quit again, once.
    ControllerJournal().clear();
    host.quit.Invoke();
    EXPECT_EQ(ControllerJournal().size(), 3u);
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
