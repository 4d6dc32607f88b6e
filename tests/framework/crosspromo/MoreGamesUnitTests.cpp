// The more-games unit against the desktop web view, a loopback page download over HTTPS and the
// loopback click and tracking routes; and the whole path from the loopback campaign server over HTTPS.
#include "WebViewFixtures.h"

#include "../kernel/KernelNetworkPeers.h"
#include "engine/io/Directories.h"
#include "framework/crosspromo/MoreGames.h"
#include "framework/kernel/Application.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/assets/AssetsService.h"
#include "framework/kernel/config/Config.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSource.h"
#include "framework/crosspromo/waterfallsource/MoreGamesWaterfallSource.h"
#include "tools/servers/CampaignRoutes.h"
#include "tools/servers/TestCertificate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Vantrel::CrossPromo::Testing {

// Apps "a" and "c" are installed.
class SomeInstalledFilter final : public IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    // The filter has a single rule, so whether an ad may be shown and whether its app is absent
    // give the same answer.
    bool CanShowAd(const IAdFilterArgs& args) override { return IsTargetAppNotInstalled(args); }
    std::string GetIosSchema(const IAdFilterArgs&) override { return {}; }
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override {
        return args.BundleId() != "a" && args.BundleId() != "c";
    }
    void AddToFilter(const IAdFilterArgs&) override {}
};
// The tests choose service types by their reflected name, so the filter has to be registered under
// the name the type listing looks for.
ENGINE_REFLECT_BASES(SomeInstalledFilter, "Tests.CrossPromo.MoreGames.SomeInstalledFilter", BASES(IAdFilter));

namespace {

using FilteredLogger::Severity;
using Sdk::CrossPromotion::DesktopWebViews;
using Sdk::CrossPromotion::WebViewKind;
using Vantrel::Testing::LogCapture;

// Fixture with a real assets service, a loopback HTTPS server and the more-games controller. Tests
// hand the controller a page address and ad infos, wait for the download, then show the ad and
// play the page's events to it.
class MoreGamesUnitTest : public WebViewTest {
protected:
    static void SetUpTestSuite() {
        WebViewTest::SetUpTestSuite();
        // The servers are started once for the suite, since the tests can share them.
        _peers = std::make_unique<Vantrel::Testing::LocalServers>();
    }
    static void TearDownTestSuite() {
        _peers.reset();
        WebViewTest::TearDownTestSuite();
    }
    // The order matters: data root, trusted certificate and config come before the assets service,
    // and that service comes before the cross-promo service whose controller downloads through it.
    void SetUp() override {
        WebViewTest::SetUp();
        // The downloaded page lands in the test's own data root, never in the user's home.
        Engine::Directories::SetRoot(files / "data");
        // The runtime values are cached, so they have to be read again once the data root has
        // moved.
        Application::CacheRuntimeValues();
        // The loopback server's certificate comes from its own authority; without this file the
        // HTTPS download would fail verification.
        Engine::HttpClient::SetExtraCaFile(_peers->CaFile());
        _peers->Serve("more.html", "<html>more games</html>");
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"CoreAssets": {"timeout": 5000, "temporaryResourcesRetention": 7, "serverConfig": {"url": ")" +
            _peers->Tls().BaseUrl() + R"(/"}, "resources": []}})");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        assets = std::make_unique<Assets::AssetsService>();
        static_cast<ICoreService&>(*assets).Initialize();
        CoreSeam::SetService<Assets::IAssetsService>(assets.get());
        StartService();
        controller = dynamic_cast<MoreGamesController*>(service->GetAdUnitController(AdUnit::MoreGames));
        ASSERT_NE(controller, nullptr);
        // Each app gets its own click and impression address with its name in the query, so the
        // server's log tells which app a request was for.
        for (const char* app : {"a", "b", "c"}) {
            auto info = std::make_shared<DisplayedAdInfo>();
            info->promotedAppId = app;
            info->bundleId = app;
            info->vendorBundleId = Android::AndroidStore::GooglePlayVendor;
            info->storeUrl = Url(std::string("/click/status/200?store=") + app);
            info->impressionTrackingUrls =
                std::make_shared<UrlList>(UrlList{Url(std::string("/track/impression?app=") + app)});
            infos.Add(app, info);
        }
    }
    // Undoes the set-up from the end: the cross-promo service stops while the assets service still
    // exists, and only then is that one withdrawn, deinitialized and freed.
    void TearDown() override {
        PlayFrames(3);
        StopService();
        CoreSeam::SetService<Assets::IAssetsService>(nullptr);
        static_cast<ICoreService&>(*assets).Deinitialize();
        assets.reset();
        Engine::HttpClient::SetExtraCaFile("");
        // The global root is moved off this test's data folder, and the cached values are
        // refreshed after it for the same reason as in SetUp.
        Engine::Directories::SetRoot(files / "gone");
        Application::CacheRuntimeValues();
        WebViewTest::TearDown();
    }
    // The plain loopback address of the page, as the campaign server names it.
    static std::string PlainPageUrl(const std::string& query = "") {
        // Takes the server's secure address and swaps the leading scheme for the plain one. The
        // port stays that of the HTTPS server, so the download can succeed only if the controller
        // turns the scheme back.
        std::string https = _peers->Tls().BaseUrl() + "/assets/more.html" + query;
        return "http://" + https.substr(std::string("https://").size());
    }
    // A fatal assertion leaves only this helper, not the calling test, which then goes on to its
    // own checks.
    void Download(const std::string& url) {
        controller->SetMoreGamesData(url, infos);
        ASSERT_TRUE(PlayUntil([&] { return controller->IsAvailable(); }));
    }
    // Calls the static entry point that the web view's listener uses. The first argument is not
    // the uid of the ad on show, and the events reach that ad all the same.
    void Send(const std::string& eventId, const std::string& data) {
        MoreGamesController::HandleAdEvent("any", eventId, data);
    }

    std::unique_ptr<Assets::AssetsService> assets;
    // Borrowed from the service, so it has to be fetched again whenever a test builds a new
    // service.
    MoreGamesController* controller = nullptr;
    OrderedMap<std::shared_ptr<IAdInfo>> infos;
    // Static because the suite's set-up creates it before there is a fixture object.
    static inline std::unique_ptr<Vantrel::Testing::LocalServers> _peers;
};

TEST_F(MoreGamesUnitTest, OnlyTheLeadingPlainSchemeBecomesSecureAndAFailedDownloadIsLogged) {
    // Information messages are captured too, because the requested address is read from the log.
    LogCapture logs(Severity::Info | Severity::Error);
    EXPECT_FALSE(controller->IsAvailable());
    EXPECT_EQ(controller->GetAdForPlacement("any"), nullptr);
    Download(PlainPageUrl("?next=http://x"));
    const std::string expected = _peers->Tls().BaseUrl() + "/assets/more.html?next=http://x";
    EXPECT_FALSE(controller->HostHtmlLocalPath().empty());
    EXPECT_TRUE(service->IsAdAvailable(AdUnit::MoreGames, "menu"));
    bool requested = false;
    for (const std::string& text : logs.Texts())
        requested = requested || text.find(expected) != std::string::npos;
    EXPECT_TRUE(requested) << "the secure address with its query unchanged";

    // The suffix makes the name more.html-missing, which the server does not have, so this
    // download fails while the earlier page is still in place.
    controller->SetMoreGamesData(PlainPageUrl("-missing"), infos);
    ASSERT_TRUE(PlayUntil([&] {
        for (const std::string& text : logs.Texts())
            if (text.starts_with("[MoreGamesController] Could not download asset ")) return true;
        return false;
    }));
    // Still available from the earlier page.
    EXPECT_TRUE(controller->IsAvailable());
}

// Builds its own service with a filter that reports a and c as installed, then compares the exact
// call that reaches the web view.
TEST_F(MoreGamesUnitTest, AShowOpensThePageWithTheInstalledAppsAndASecondShowWaits) {
    // The service from SetUp was built with other types and another config, so it is replaced
    // rather than adjusted.
    StopService();
    {
        const std::string json = std::string(R"({"CrossPromo": {"waterfallsSource": ")") + SilentSourceName +
                                 R"(", "prepareQueuesOnInit": false}})";
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*Serialization::Json::Json::GetPropertyTreeFromJson(json)));
    }
    // Limits the service to the installed-apps filter and one click target, so no other filter can
    // have a say in the result.
    CrossPromoService::SetTypeListing([](const Engine::TypeInfo& contract) {
        std::vector<const Engine::TypeInfo*> types;
        for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(contract).ToVector())
            if (type->FullName() == "Tests.CrossPromo.MoreGames.SomeInstalledFilter" ||
                type->FullName() == "Vantrel.CrossPromo.ClickTargetWeb")
                types.push_back(type);
        return types;
    });
    service = std::make_unique<CrossPromoService>();
    static_cast<ICoreService&>(*service).Initialize();
    CoreSeam::SetService<CrossPromoService>(service.get());
    // The earlier pointer belonged to the service that was stopped above.
    controller = dynamic_cast<MoreGamesController*>(service->GetAdUnitController(AdUnit::MoreGames));
    ASSERT_NE(controller, nullptr);
    Download(PlainPageUrl());

    auto ad = std::dynamic_pointer_cast<MoreGames>(controller->GetAdForPlacement("menu"));
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->uid.size(), 36u);
    // There is one ad for the whole unit: while it is not used up, every placement asked for here
    // gets the same object.
    EXPECT_EQ(controller->GetAdForPlacement("other"), ad);
    LogCapture logs;
    ad->Show();
    const auto calls = JavaCalls(MoreGamesController::JavaClassName);
    ASSERT_EQ(calls.size(), 2u);
    // The page gets the ad's uid, the local file and a replacement for its placeholder. Of a, b
    // and c the filter lets b through, so the installed list reads "a, c".
    EXPECT_EQ(calls[0], "ShowMoreGames(\"" + ad->uid + "\", \"" + controller->HostHtmlLocalPath() +
                            R"(", "{"$whitelist_0$":"a, c"}"))");
    EXPECT_TRUE(calls[1].starts_with("SetAdEventListener("));
    ad->Show();
    // The count is still 2, so the second show stopped at the warning and never reached the
    // bridge.
    EXPECT_EQ(JavaCalls(MoreGamesController::JavaClassName).size(), 2u);
    EXPECT_TRUE(logs.Contains("[MoreGamesController] The More Games ad is already being displayed. Calling "
                              "ShowMoreGames method while it is displayed won't do anything."));
}

// A show that fails in the bridge must not leave the controller believing that a page is open, or
// each later show would be turned away.
TEST_F(MoreGamesUnitTest, AFailingBridgeCallLetsThePageBeShownAgain) {
    Download(PlainPageUrl());
    auto ad = controller->GetAdForPlacement("menu");
    // The web view's class fails the call, as a Java exception would.
    Engine::JavaBridge::Unregister(MoreGamesController::JavaClassName);
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(MoreGamesController::JavaClassName)
                                     .Static("ShowMoreGames", [](const Engine::JavaArgs&) -> Engine::JavaValue {
                                         throw Engine::JavaException("no web view");
                                     }));
    // The exception travels through Show to the caller, and the displaying state has been taken
    // back by then.
    EXPECT_THROW(ad->Show(), Engine::JavaException);
    EXPECT_FALSE(controller->IsDisplaying());
    // The working class is put back both for the second show here and for the tests that follow,
    // since the bridge is global.
    Engine::JavaBridge::Unregister(MoreGamesController::JavaClassName);
    Sdk::CrossPromotion::DesktopWebViews::Register();
    ad->Show();
    EXPECT_TRUE(controller->IsDisplaying());
}

// Walks one ad through its life as the page reports it: shown, impressions, a click, hidden, and
// then a refused attempt to use it again.
TEST_F(MoreGamesUnitTest, PageEventsBecomeAdEventsClicksAndOneImpressionPerApp) {
    Download(PlainPageUrl());
    auto ad = std::dynamic_pointer_cast<MoreGames>(controller->GetAdForPlacement("menu"));
    int shown = 0, hidden = 0, clicked = 0;
    ad->Shown() += [&] { ++shown; };
    ad->Hidden() += [&] { ++hidden; };
    ad->Clicked() += [&] { ++clicked; };
    ad->Show();
    {
        LogCapture logs;
        // A value that is neither true nor false is logged and dropped, so the shown counter stays
        // at 0.
        Send("shown", "maybe");
        EXPECT_TRUE(logs.Contains("[MoreGamesController] Shown error parsing parameter maybe."));
    }
    EXPECT_EQ(shown, 0);
    // Upper case and a trailing space are accepted, so the text is not compared literally.
    Send("shown", "TRUE ");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(service->IsFullscreenAdCurrentlyDisplayed());

    {
        LogCapture logs;
        // Four ids give two impressions: a is sent once although it is listed twice, zz has no
        // info and is only logged, and b is sent.
        Send("impression", R"({"type":"impression","platformIds":["a","a","zz","b"]})");
        EXPECT_TRUE(logs.Contains("[MoreGamesController] Could not find analytics data for zz."));
    }
    ASSERT_TRUE(PlayUntil([&] { return Hits("/track/impression").size() >= 2; }));
    // The wait above ends at two hits; the further frames would bring in a third if the repeated
    // id had been sent as well.
    PlayFrames(10);
    const auto impressions = Hits("/track/impression");
    ASSERT_EQ(impressions.size(), 2u);
    // The two are sent side by side, so they may arrive in either order.
    const auto forApp = [&](const char* app) {
        return std::count_if(impressions.begin(), impressions.end(),
                             [app](const auto& hit) { return hit.target.find(app) != std::string::npos; });
    };
    EXPECT_EQ(forApp("app=a"), 1);
    EXPECT_EQ(forApp("app=b"), 1);

    Send("click", R"({"type":"click","platformId":"b"})");
    EXPECT_EQ(clicked, 1);
    // Clicked is raised inside the event call, but the info is marked only after frames have been
    // played, so this part has to wait.
    ASSERT_TRUE(PlayUntil([&] { return (*controller->AdInfos().Find("b"))->AlreadyClicked(); }));

    Send("hidden", "");
    EXPECT_EQ(hidden, 1);
    // A hidden page ends its ad. The next request for the placement therefore gives a new object.
    EXPECT_TRUE(ad->isDestroyed);
    EXPECT_FALSE(service->IsFullscreenAdCurrentlyDisplayed());
    EXPECT_NE(controller->GetAdForPlacement("menu"), ad);
    // A destroyed ad refuses through the exceptions policy, whichever way it decides.
    std::vector<std::string> refused;
    // The addition returns the token needed to remove the handler again, which matters because it
    // refers to a local list and the event is global.
    const auto announced = Exceptions::WouldThrow += [&](const std::exception& e) { refused.push_back(e.what()); };
    const std::size_t callsBefore = JavaCalls(MoreGamesController::JavaClassName).size();
    try {
        ad->Show();
    } catch (const InvalidOperationException& e) {
        // Depending on the policy the refusal is either thrown or only announced. Both paths write
        // to the same list, so exactly one entry is expected in either case.
        refused.push_back(e.what());
    }
    Exceptions::WouldThrow -= announced;
    EXPECT_EQ(refused, std::vector<std::string>{"Ad is already destroyed, cannot reuse"});
    // The refusal comes before the bridge, so no further call was made.
    EXPECT_EQ(JavaCalls(MoreGamesController::JavaClassName).size(), callsBefore);
}

// The event entry point is static and can still be called when no controller is active; it then
// does nothing and logs nothing.
TEST_F(MoreGamesUnitTest, EventsAfterDeinitializeAreIgnoredSilently) {
    controller->Deinitialize();
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    Send("shown", "true");
    EXPECT_TRUE(logs.Texts().empty());
    // The controller is initialized again so that the service can deinitialize it in the normal
    // way during tear-down.
    controller->Initialize();
}

// The service with its own campaign source and the more-games query on, against the campaign server
// served over HTTPS: the page the server names is always fetched over HTTPS.
class MoreGamesCampaignTest : public MoreGamesUnitTest {
protected:
    // Certificate, server and routes are made once for the suite. The routes are added before the
    // server starts, so no request can meet it without them.
    static void SetUpTestSuite() {
        MoreGamesUnitTest::SetUpTestSuite();
        _certificate = std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate());
        _campaignServer = std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{.certificate = _certificate});
        _campaign = std::make_unique<Servers::CampaignRoutes>(Servers::CampaignRoutes::DefaultFolder(RACER_SOURCE_DIR));
        _campaign->AddTo(*_campaignServer);
        _campaignServer->Start();
    }
    static void TearDownTestSuite() {
        // The server goes first because it refers to the routes; they must outlive the last
        // request it handles.
        _campaignServer.reset();
        _campaign.reset();
        _certificate.reset();
        MoreGamesUnitTest::TearDownTestSuite();
    }
    void SetUp() override {
        MoreGamesUnitTest::SetUp();
        // The base fixture started a service on another source. It is stopped here, and the test
        // starts one on the campaign source when it is ready.
        StopService();
        _campaign->Reset();
        // Replies are cached outside the service object, so one left from an earlier test could
        // answer in place of the server and spoil the count of queries.
        WaterfallSource::CrossPromoWaterfallSource::ForgetCachedResponses();
        WaterfallSource::MoreGamesWaterfallSource::ForgetCachedResponse();
        // The persistent path is global, so the old value is kept and put back in TearDown.
        savedPersistent = Vantrel::Application::PersistentDataPath();
        Vantrel::Application::SetPersistentDataPath((files / "persistent").string());
        Engine::Application::SetIdentifier("com.vantrel.racer");
        const std::filesystem::path caFile = files / "campaign-ca.pem";
        _certificate->WriteCertificate(caFile);
        // Replaces the authority file set by the base fixture, as this server has a certificate of
        // its own.
        Engine::HttpClient::SetExtraCaFile(caFile.string());
    }
    void TearDown() override {
        // Requests still under way would finish after the service and its paths are gone, so they
        // are played out before anything is taken down.
        PlayUntil([] { return NetworkHandler::ExchangesInFlight() == 0; });
        MoreGamesUnitTest::TearDown();
        WaterfallSource::CrossPromoWaterfallSource::ForgetCachedResponses();
        WaterfallSource::MoreGamesWaterfallSource::ForgetCachedResponse();
        Engine::Application::ResetIdentity();
        Vantrel::Application::SetPersistentDataPath(savedPersistent);
    }
    // The service on the real campaign source, asking the campaign server for the more-games page only.
    void StartCampaignService() {
        // The port is known only once the server runs, so the address is put into the config at
        // this point. All queries except the one for more games are switched off.
        const std::string base = _campaignServer->BaseUrl();
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"CrossPromo": {"prepareQueuesOnInit": true},)"
            R"( "CrossPromoWaterfallSourceConfigNode": {"useProductionServer": false, "customServerUrl": ")" + base +
            R"(", "bannerHtmlContainer": ")" + base +
            R"(/templates/banner-container.html", "queryForBanners": false, "queryForEmbeddedSquare": false,)"
            R"( "queryForInterstitials": false, "queryForRewarded": false, "queryForInteractiveIcons": false,)"
            R"( "queryForMoreGames": true}})");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        CrossPromoService::SetTypeListing([](const Engine::TypeInfo& contract) {
            // Keeps only the named click targets, impression target and filter. The set is static,
            // so it is built on the first call and reused for each contract.
            static const std::set<std::string> kept = {
                "Vantrel.CrossPromo.Android.ClickTargetAndroid", "Vantrel.CrossPromo.ClickTargetWeb",
                "Vantrel.CrossPromo.DefaultImpressionTarget", "Tests.CrossPromo.WebView.NothingInstalledFilter"};
            std::vector<const Engine::TypeInfo*> types;
            for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(contract).ToVector())
                if (kept.contains(type->FullName())) types.push_back(type);
            return types;
        });
        service = std::make_unique<CrossPromoService>();
        static_cast<ICoreService&>(*service).Initialize();
        CoreSeam::SetService<CrossPromoService>(service.get());
        controller = dynamic_cast<MoreGamesController*>(service->GetAdUnitController(AdUnit::MoreGames));
    }

    static inline std::shared_ptr<const Servers::TestCertificate> _certificate;
    static inline std::unique_ptr<Servers::HttpServer> _campaignServer;
    static inline std::unique_ptr<Servers::CampaignRoutes> _campaign;
    std::string savedPersistent;
};

// Runs the whole chain with nothing injected by hand: the query to the server, its reply, the page
// download and the moment the unit reports itself available.
TEST_F(MoreGamesCampaignTest, TheMoreGamesUnitBecomesAvailableOnceTheCampaignServersPageHasDownloaded) {
    StartCampaignService();
    ASSERT_NE(controller, nullptr);
    // Initialization alone is not enough: until the page is on the device there is nothing to
    // show.
    EXPECT_FALSE(service->IsAdAvailable(AdUnit::MoreGames));
    ASSERT_TRUE(PlayUntil([&] { return service->IsAdAvailable(AdUnit::MoreGames); }));

    // A single query went to the more-games route and none to the queue route, which confirms that
    // the switched-off units stayed quiet.
    EXPECT_EQ(_campaign->Queries(Servers::CampaignRoutes::MoreGamesRoute).size(), 1u);
    EXPECT_TRUE(_campaign->Queries(Servers::CampaignRoutes::QueueRoute).empty());
    const std::vector<std::string> downloads = _campaign->Downloads();
    EXPECT_NE(std::find(downloads.begin(), downloads.end(), "/campaign/more-games.html"), downloads.end());
    // The page on the device is the one the server sent, its addresses pointing back at the server.
    std::ifstream page(controller->HostHtmlLocalPath(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
    // The page names its links with the server's own address, and that includes a port chosen at
    // run time, so a match shows that the text came from this server.
    EXPECT_NE(text.find(_campaignServer->BaseUrl() + "/campaign/com.loopback.first.html"), std::string::npos);
    // The reply's two promoted apps are the page's.
    EXPECT_EQ(controller->AdInfos().Count(), 2u);
    EXPECT_TRUE(controller->AdInfos().Find("com.loopback.first"));
    EXPECT_NE(std::dynamic_pointer_cast<MoreGames>(controller->GetAdForPlacement("menu")), nullptr);
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
