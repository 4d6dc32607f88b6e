// The click targets against the loopback click routes: redirects stopped at the store host, chains,
// loops, statuses, refused schemes, the store hand-off on the desktop and on a device, and the order
// in which the service tries the two targets.
#include "WebViewFixtures.h"

#include "framework/crosspromo/ClickTarget.h"
#include "framework/crosspromo/android/ClickTargetAndroid.h"
#include "framework/kernel/ArgumentException.h"

#include <gtest/gtest.h>

namespace Vantrel::CrossPromo::Testing {

ENGINE_REFLECT_BASES(SilentWaterfallsSource, "Tests.CrossPromo.WebView.SilentWaterfallsSource",
                     BASES(IWaterfallsSource));
ENGINE_REFLECT_BASES(NothingInstalledFilter, "Tests.CrossPromo.WebView.NothingInstalledFilter", BASES(IAdFilter));

namespace {

using FilteredLogger::Severity;
using Vantrel::Testing::LogCapture;
using Android::AndroidStore;
using Android::ClickTargetAndroid;

// Many expectations spell this id out as a literal, such as the store links and the
// OpenAppDirectly calls, so changing it here means changing those too.
constexpr const char* Bundle = "com.maker.racer";

// Filled with designated initializers, which must name the fields in declaration order. A test
// sets only what it is about; the defaults give an app that is not installed, not yet clicked and
// sold through Google Play.
struct AdFields {
    std::vector<std::string> clicks;
    std::string storeUrl;
    std::string webUrl;
    bool installed = false;
    bool alreadyClicked = false;
    std::string vendor = AndroidStore::GooglePlayVendor;
    std::string utm = "xpromo";
};

// The address as a query value.
std::string Encoded(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ':') out += "%3A";
        else if (c == '/') out += "%2F";
        else out += c;
    }
    return out;
}

// Each call builds a new info with its own click list, so a test may change the result without
// touching another click. The bundle id is the same for every info.
std::shared_ptr<DisplayedAdInfo> MakeInfo(const AdFields& fields) {
    auto info = std::make_shared<DisplayedAdInfo>();
    info->clickTrackingUrls = std::make_shared<UrlList>(fields.clicks);
    info->storeUrl = fields.storeUrl;
    info->webUrl = fields.webUrl;
    info->isInstalled = fields.installed;
    info->alreadyClicked = fields.alreadyClicked;
    info->bundleId = Bundle;
    info->vendorBundleId = fields.vendor;
    info->utmSource = fields.utm;
    return info;
}

// Holds both targets directly, without the service, so a test sees the result of one target alone.
// GoogleTest builds a new fixture for each test, so neither target carries over from the test
// before.
class ClickTargets : public WebViewTest {
protected:
    // Suits the Android target because it reports its failures as false. The web target's task
    // faults instead, so the tests that expect an error there poll the task themselves.
    bool ClickAndroid(const AdFields& fields) { return Await(android.ExecuteClick(AdUnit::Interstitial, MakeInfo(fields))); }

    // The link the Android target builds when neither a redirect nor the campaign supplies an
    // address. An empty source drops the parameter altogether instead of leaving "utm_source="
    // without a value.
    std::string DetailsLink(const std::string& utm = "xpromo") {
        return BaseUrl() + "/store/apps/details?id=" + Bundle + (utm.empty() ? "" : "&utm_source=" + utm);
    }

    ClickTargetAndroid android;
    ClickTargetWeb web;
};

TEST_F(ClickTargets, TheirPrioritiesPutTheAndroidTargetFirst) {
    EXPECT_EQ(android.Priority(), 100);
    EXPECT_EQ(web.Priority(), 99);
    // The client must hand redirects back unfollowed: the target has to see each location itself
    // to stop at the store host before the store page is requested.
    EXPECT_FALSE(android.httpClient().followRedirects);
    EXPECT_DOUBLE_EQ(android.httpClient().timeoutSeconds, 100.0);
}

struct RedirectCase {
    const char* name;
    std::string path; // the tracking address on the loopback server
};

class AndroidRedirects : public ClickTargets, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(AndroidRedirects, OpenTheStoreLocationWithoutRequestingIt) {
    int clicks = 0;
    // Kept, so that the same handler is removed.
    const Engine::Event<std::shared_ptr<IAdInfo>>::Handler counter = [&](std::shared_ptr<IAdInfo>) { ++clicks; };
    ClickTarget::Click += counter;
    std::string path = GetParam().path;
    // The parameters are built before any fixture is set up, when the server's address is not yet
    // known, hence the placeholder. The 7 is the length of "{store}", and the base address is
    // encoded because it lands inside a query value.
    if (auto at = path.find("{store}"); at != std::string::npos) path.replace(at, 7, Encoded(BaseUrl()));
    // The campaign's own store address is set to a different host, so the test also shows that a
    // store location found by redirect takes precedence over it.
    EXPECT_TRUE(ClickAndroid({.clicks = {Url(path)}, .storeUrl = "https://elsewhere.example/app"}));
    // The event is static and the handler refers to a local counter, so it must be gone before the
    // test returns. The checks in between are EXPECTs, which do not leave the function early, so
    // this line is reached even when one fails.
    ClickTarget::Click -= counter;
    // The redirect's address is opened just as it was received: no utm_source is added, unlike in
    // the links the target builds itself.
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{Url("/store/apps/details?id=com.maker.racer")});
    EXPECT_TRUE(Hits("/store").empty()) << "the store page itself is never requested";
    EXPECT_FALSE(Hits("/click").empty());
    // The event counts clicks, not requests: the two-hop chain raises it once as well.
    EXPECT_EQ(clicks, 1);
}

// The empty first argument leaves out the instantiation prefix, and the lambda replaces the
// running index with the case name, which must therefore be unique and usable in a test name.
INSTANTIATE_TEST_SUITE_P(, AndroidRedirects,
                         ::testing::Values(RedirectCase{"Found", "/click/store?id=com.maker.racer"},
                                           RedirectCase{"TwoHops", "/click/hop?id=com.maker.racer"},
                                           RedirectCase{"MovedPermanently",
                                                        "/click/moved?location={store}%2Fstore%2Fapps%2Fdetails%3Fid"
                                                        "%3Dcom.maker.racer"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ClickTargets, WithoutARedirectTheCampaignsStoreAddressIsOpened) {
    LogCapture logs(Severity::Info | Severity::Warning);
    EXPECT_TRUE(ClickAndroid({.clicks = {Url("/click/status/200")}, .storeUrl = "https://store.example/app"}));
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://store.example/app"});
    EXPECT_TRUE(logs.Contains("[CP] Click tracking succeeded with response code OK. Url: " + Url("/click/status/200")))
        << ::testing::PrintToString(logs.Texts());
}

TEST_F(ClickTargets, WithNeitherTheDesktopOpensTheStoreDetailsPage) {
    EXPECT_TRUE(ClickAndroid({.clicks = {Url("/click/status/200")}}));
    // The last fallback: no redirect matched and the campaign has no store address, so the link is
    // built from the bundle id, the vendor and the source.
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{DetailsLink()});
    EXPECT_TRUE(JavaCalls(std::string(AndroidStore::StoreClassName)).empty());
}

TEST_F(ClickTargets, OnADeviceTheStoreAppOpensTheLink) {
    // Has to come before the click. The same ad that opens an address on the desktop now goes
    // through the Java store class, with the vendor's package as the first argument.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_TRUE(ClickAndroid({.clicks = {Url("/click/status/200")}}));
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_EQ(JavaCalls(std::string(AndroidStore::StoreClassName)),
              std::vector<std::string>{"Open(\"com.android.vending\", \"" + DetailsLink() + "\")"});
}

TEST_F(ClickTargets, AnInstalledAppIsLaunchedDirectly) {
    // Being installed outranks every address: nothing is opened, although a store link could be
    // built as in the tests above.
    EXPECT_TRUE(ClickAndroid({.clicks = {Url("/click/status/200")}, .installed = true}));
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_EQ(JavaCalls(std::string(AndroidStore::StoreClassName)),
              std::vector<std::string>{"OpenAppDirectly(\"com.maker.racer\")"});
}

TEST_F(ClickTargets, ASecondClickRequestsNoTrackingAddress) {
    EXPECT_TRUE(ClickAndroid({.clicks = {Url("/click/store?id=x")}, .alreadyClicked = true}));
    EXPECT_TRUE(Hits().empty());
    // With the tracking skipped, the redirect to id=x is never discovered, so the link falls back
    // to the one built from the ad's own bundle id.
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{DetailsLink()});
}

TEST_F(ClickTargets, EveryTrackingAddressIsRequestedAndTheFirstStoreAddressWins) {
    EXPECT_TRUE(ClickAndroid({.clicks = {Url("/click/status/404"), Url("/click/store?id=first"),
                                         Url("/click/store?id=second")}}));
    // Three addresses give three requests: the 404 does not stop the others, the third is
    // requested although the second already gave a store address, and no store redirect is
    // followed any further.
    EXPECT_EQ(Hits("/click").size(), 3u);
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{Url("/store/apps/details?id=first")});
}

struct StatusCase {
    int status;
    const char* name;
};

class TrackingStatuses : public ClickTargets, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TrackingStatuses, OtherThanRedirectsAreLoggedByNameAndEndTheChain) {
    LogCapture logs(Severity::Info | Severity::Warning);
    const std::string url = Url("/click/status/" + std::to_string(GetParam().status));
    // An empty result means that the chain ended without a store address. 303 and 307 end it too:
    // only the statuses the target treats as redirects lead on, and these two are logged as
    // failures.
    EXPECT_EQ(Await(android.HandleRedirectClickEvent(url)), "");
    const std::string expected = GetParam().status == 200
                                     ? "[CP] Click tracking succeeded with response code OK. Url: " + url
                                     : std::string("[CP] Click tracking failed with response code ") + GetParam().name +
                                           ". Url: " + url;
    EXPECT_TRUE(logs.Contains(expected)) << ::testing::PrintToString(logs.Texts());
}

INSTANTIATE_TEST_SUITE_P(, TrackingStatuses,
                         ::testing::Values(StatusCase{200, "OK"}, StatusCase{404, "NotFound"},
                                           StatusCase{303, "SeeOther"}, StatusCase{307, "TemporaryRedirect"},
                                           StatusCase{500, "InternalServerError"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct LinkCase {
    const char* name;
    std::string vendor;
    std::string utm;
    std::string expected; // "{store}" and "{amazon}" stand for the test's store addresses
};

class StoreLinks : public ClickTargets, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreLinks, FollowTheVendorsForm) {
    std::string expected = GetParam().expected;
    // Both addresses are read while the test runs, because they belong to the test's setup and not
    // to the parameter list. A case holds at most one of the placeholders, and the Samsung cases
    // hold neither.
    for (auto [key, value] : {std::pair<std::string, std::string>{"{store}", BaseUrl()},
                              {"{amazon}", AndroidStore::Addresses().amazonStoreHost}})
        if (auto at = expected.find(key); at != std::string::npos) expected.replace(at, key.size(), value);
    EXPECT_EQ(AndroidStore::GetStoreLink(Bundle, GetParam().vendor, GetParam().utm), expected);
}

INSTANTIATE_TEST_SUITE_P(
    , StoreLinks,
    ::testing::Values(
        LinkCase{"GooglePlay", "com.android.vending", "", "{store}/store/apps/details?id=com.maker.racer"},
        LinkCase{"GooglePlayWithSource", "com.android.vending", "cp",
                 "{store}/store/apps/details?id=com.maker.racer&utm_source=cp"},
        LinkCase{"Amazon", "com.amazon.venezia", "", "https://{amazon}/gp/mas/dl/android?p=com.maker.racer"},
        LinkCase{"AmazonWithSource", "com.amazon.venezia", "cp",
                 "https://{amazon}/gp/mas/dl/android?p=com.maker.racer&utm_source=cp"},
        LinkCase{"Samsung", "com.sec.android.app.samsungapps", "", "samsungapps://ProductDetail/com.maker.racer"},
        LinkCase{"SamsungWithSource", "com.sec.android.app.samsungapps", "cp",
                 "samsungapps://ProductDetail/com.maker.racer&utm_source=cp"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ClickTargets, TheDefaultStoreAddressesAreThePublicStores) {
    // A freshly constructed value is checked instead of Addresses(), whose Play address points at
    // the loopback server during the tests. The two members differ in form: the Play one includes
    // the scheme, the Amazon one is a bare host.
    const AndroidStore::StoreAddresses defaults;
    EXPECT_EQ(defaults.androidStoreUrl, "https://play.google.com");
    EXPECT_EQ(defaults.amazonStoreHost, "www.amazon.com");
}

TEST_F(ClickTargets, AnUnknownStoreFailsTheAndroidTargetAndTheServiceGoesOnToTheWebTarget) {
    try {
        AndroidStore::GetStoreLink(Bundle, "com.example.store", "");
        // Reached only when the call above does not throw; without it the test would pass in
        // silence.
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Store no supported! Vendor bundle id: com.example.store.");
    }
    CrossPromoService& promo = StartService();
    ASSERT_EQ(promo.ClickTargets().size(), 2u);
    LogCapture logs(Severity::Error);
    // No store address is given, so the Android target must build a link from the vendor, and that
    // is where it throws. The web address gives the second target something to open.
    auto info = MakeInfo({.clicks = {Url("/click/status/200")}, .webUrl = "https://maker.example/racer",
                          .vendor = "com.example.store"});
    EXPECT_TRUE(Await(promo.ExecuteClickAsync(AdUnit::Interstitial, info)));
    EXPECT_TRUE(logs.Contains("[CP] Could not execute target on Android due to exception: Store no supported! Vendor "
                              "bundle id: com.example.store."))
        << ::testing::PrintToString(logs.Texts());
    // The Android target fails only after its tracking request has gone out, and the web target
    // then starts from the beginning: one address, two targets, two requests.
    EXPECT_EQ(Hits("/click").size(), 2u) << "each target requests the chain";
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://maker.example/racer"});
}

TEST_F(ClickTargets, ARedirectLoopEndsWithAnErrorAndOpensNothing) {
    auto task = web.ExecuteClick(AdUnit::Interstitial, MakeInfo({.clicks = {Url("/click/loop/a")},
                                                                 .webUrl = "https://maker.example/racer"}));
    // The task is polled because it is expected to fault. The ASSERT keeps the checks below from
    // looking at a task that is still running.
    ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_LE(Hits("/click/loop").size(), static_cast<std::size_t>(ClickTarget::MaxRedirectRequests));
    EXPECT_EQ(Hits("/click/loop").size(), 2u) << "the chain stops when it comes back to an address";
    EXPECT_TRUE(OpenedUrls().empty());

    // The Android target meets the same error but turns it into false. It does not fall back to a
    // built store link either, since the error ends the click.
    EXPECT_FALSE(ClickAndroid({.clicks = {Url("/click/loop/a")}}));
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(ClickTargets, AChainWithoutEndGivesUpAfterTenRequests) {
    // Every hop leads to a new address, so the check for a repeated address never applies and only
    // the request limit can end the chain. The first request, n=0, counts towards that limit.
    auto task = web.ExecuteClick(AdUnit::Interstitial, MakeInfo({.clicks = {Url("/click/chain?n=0")},
                                                                 .webUrl = "https://maker.example/racer"}));
    ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Hits("/click/chain").size(), static_cast<std::size_t>(ClickTarget::MaxRedirectRequests));
    EXPECT_TRUE(OpenedUrls().empty());
}

struct LocationCase {
    const char* name;
    std::string location; // already percent-encoded for the query
};

class UnsafeLocations : public ClickTargets, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(UnsafeLocations, AreNeverOpened) {
    const std::string url = Url("/click/to?location=" + GetParam().location);
    LogCapture logs;
    EXPECT_FALSE(ClickAndroid({.clicks = {url}}));
    // The web target has a usable address of its own, yet the check below finds nothing opened: a
    // refused location ends the click instead of falling back to it.
    auto task = web.ExecuteClick(AdUnit::Interstitial, MakeInfo({.clicks = {url}, .webUrl = "https://maker.example"}));
    ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }));
    // Either outcome is accepted, a fault or a plain false, since the cases may fail at different
    // points. The fault is tested first so that Result() is not read from a faulted task.
    EXPECT_TRUE(task.IsFaulted() || !task.Result());
    EXPECT_TRUE(OpenedUrls().empty()) << ::testing::PrintToString(OpenedUrls());
    EXPECT_TRUE(JavaCalls(std::string(AndroidStore::StoreClassName)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    , UnsafeLocations,
    ::testing::Values(LocationCase{"Script", "javascript%3Aalert(1)"}, LocationCase{"File", "file%3A%2F%2F%2Fx"},
                      LocationCase{"Missing", ""}, LocationCase{"Relative", "%2Fstore%2Fapps"},
                      // On the store host's path, but of another scheme: matched, then refused.
                      LocationCase{"ScriptNamingTheStore", "javascript%3A%2F%2F127.0.0.1%2Fstore"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ClickTargets, ARefusedStoreAddressIsLoggedAndCountsAsNotCarriedOut) {
    LogCapture logs(Severity::Warning);
    // The status gives no redirect, so the campaign's address is chosen and then refused. The
    // target does not go on to the built store link.
    EXPECT_FALSE(ClickAndroid({.clicks = {Url("/click/status/200")}, .storeUrl = "intent://launch"}));
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_TRUE(logs.Contains("[CP] Refused to open intent://launch: only web and store addresses are opened."))
        << ::testing::PrintToString(logs.Texts());
}

TEST_F(ClickTargets, ASplitClickOpensTheNamedAppsStorePageWithoutTracking) {
    auto info = MakeInfo({.clicks = {Url("/click/store?id=x")}});
    // Neither the info's own click address nor the list passed here is requested. The bundle id
    // comes from the argument, while the source, xpromo, still comes from the info.
    EXPECT_TRUE(Await(android.ExecuteClick(AdUnit::Interstitial, info, "com.maker.other", {Url("/click/status/200")})));
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{BaseUrl() + "/store/apps/details?id=com.maker.other&utm_source=xpromo"});
    // The same info is used again with the flag changed. The installed flag is read from the info,
    // but the app launched is the one named in the call.
    info->isInstalled = true;
    EXPECT_TRUE(Await(android.ExecuteClick(AdUnit::Interstitial, info, "com.maker.other", {})));
    EXPECT_EQ(JavaCalls(std::string(AndroidStore::StoreClassName)),
              std::vector<std::string>{"OpenAppDirectly(\"com.maker.other\")"});
}

TEST_F(ClickTargets, TheWebTargetFollowsEveryChainToItsEndThenOpensTheWebAddress) {
    EXPECT_TRUE(Await(web.ExecuteClick(AdUnit::Banner, MakeInfo({.clicks = {Url("/click/hop?id=x")},
                                                                  .webUrl = "https://maker.example/racer"}))));
    // The opposite of the Android target, which stops before this request: here the store page is
    // just the last hop, and the address opened is the campaign's web address.
    EXPECT_EQ(Hits("/store").size(), 1u) << "with nothing matched the chain reaches the store page";
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://maker.example/racer"});
}

TEST_F(ClickTargets, AFailedSendEndsTheClickWithAnError) {
    LogCapture logs(Severity::Error);
    EXPECT_FALSE(ClickAndroid({.clicks = {"http://127.0.0.1:1/unreachable"}}));
    // An ASSERT, because the next line reads the first entry. That line compares only the
    // beginning, as the rest of the message is the text of the exception from the failed send.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_TRUE(logs.Lines()[0].text.starts_with("[CP] Could not execute target on Android due to exception: "));
    EXPECT_TRUE(OpenedUrls().empty());
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
