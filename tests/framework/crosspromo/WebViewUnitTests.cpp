// The interstitial, rewarded and banner units with their controllers, against the desktop web views
// and the loopback click and tracking routes.
#include "WebViewFixtures.h"

#include "framework/crosspromo/BannerController.h"
#include "framework/crosspromo/Interstitial.h"
#include "framework/crosspromo/Rewarded.h"
#include "framework/crosspromo/WebEventData.h"
#include "framework/crosspromo/android/AndroidCallbackHandler.h"
#include "framework/kernel/Exceptions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>


namespace Vantrel::CrossPromo::Testing {
namespace {

using FilteredLogger::Severity;
using Sdk::CrossPromotion::DesktopWebViews;
using Sdk::CrossPromotion::WebViewKind;
using Vantrel::Testing::LogCapture;

// The text begins with a comma and has no outer braces, so it is valid JSON only when spliced in
// after another member of an object. The three names are the defaults the tests below rely on:
// "inter", "reward" and "strip".
constexpr const char* Placements = R"(, "interstitialConfiguration": {"defaultPlacementIdentifier": "inter"},
    "rewardedConfiguration": {"defaultPlacementIdentifier": "reward"},
    "bannerConfiguration": {"defaultPlacementIdentifier": "strip"})";

// 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
bool IsGuid(const std::string& text) {
    // 32 digits and 4 dashes make 36 characters. Any other length is refused before a position is
    // looked at.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each group moves the next dash on by its length and one: 8, then 8 + 1 + 4 = 13, then 18
        // and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // A dash position takes nothing but a dash, and the other positions take only digits and a
        // to f, so upper-case hexadecimal fails.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Starts the service with one default placement per format and writes a page and a video to disk.
// The tests feed campaigns that point at these files, take an ad from the controller, show it and
// then check Java calls, events and server hits.
class WebViewUnits : public WebViewTest {
protected:
    // The base set-up has to run before the service is started and the files are written. The
    // folder name holds a space and the video name an accented letter, so the file addresses built
    // from them need escaping.
    void SetUp() override {
        WebViewTest::SetUp();
        StartService(Placements);
        hostPath = WriteFile("creative one/index.html");
        videoPath = WriteFile("creative one/clip é.mp4", "video");
    }

    // Feeds one campaign to the format's controller.
    void Feed(AdUnit unit, const std::string& placement, bool withVideo = true, const std::string& app = "com.maker.racer") {
        // The campaign carries both the remote address and the local path of its video. Without a
        // video both are empty strings.
        service->GetAdUnitController(unit)->SetWaterfallsData(
            // Banners play no MP4: their campaigns bring another kind of video.
            {WebCampaign(app, placement, hostPath,
                         withVideo ? (unit == AdUnit::Banner ? "https://cdn.example/clip.webm" : "https://cdn.example/clip.mp4") : "",
                         withVideo ? videoPath : "")});
    }
    // Null comes back both when the controller has no ad for the placement and when the ad is of
    // another class, so the tests check the pointer before they rely on it.
    template <class T> std::shared_ptr<T> Take(AdUnit unit, const std::string& placement) {
        return std::dynamic_pointer_cast<T>(service->GetAdUnitController(unit)->GetAdForPlacement(placement));
    }
    // The events of one ad, in order.
    struct Counts {
        int shown = 0, hidden = 0, failed = 0, clicked = 0;
    };
    // The handlers hold a reference to the caller's Counts, which must therefore live for as long
    // as the ad can still raise events.
    static void Count(IAd& ad, Counts& counts) {
        ad.Shown() += [&counts] { ++counts.shown; };
        ad.Hidden() += [&counts] { ++counts.hidden; };
        ad.ShowFailed() += [&counts] { ++counts.failed; };
        ad.Clicked() += [&counts] { ++counts.clicked; };
    }
    // One frame is played after the event because its handling may wait for the next frame.
    // Effects that take longer, such as Clicked or a tracking hit, still need PlayUntil or more
    // frames.
    void Send(WebViewKind kind, const std::string& adId, const std::string& eventId, const std::string& data) {
        DesktopWebViews::SendEvent(kind, adId, eventId, data);
        PlayFrames(1);
    }
    bool Fullscreen() const { return service->IsFullscreenAdCurrentlyDisplayed(); }

    // Some tests delete this page after feeding the campaign, which makes the show fail while the
    // ad is still on offer.
    std::string hostPath;
    std::string videoPath;
};

// Show makes two Java calls in a fixed order, the show itself and then the listener. For banners
// the listener comes before the show, as the banner test further down expects.
TEST_F(WebViewUnits, AnInterstitialShowsInItsViewAndRegistersAListenerAfterwards) {
    Feed(AdUnit::Interstitial, "inter");
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(IsGuid(ad->Identifier())) << ad->Identifier();
    ad->Show();
    const auto calls = JavaCalls(Interstitial::JavaClassName);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].starts_with("ShowInterstitial(\"" + ad->Identifier() + "\", \"" + hostPath + "\""));
    // The prefix "SetAdEventListener(" is 19 characters long. Only the prefix is compared, as the
    // listener argument is not a fixed text.
    EXPECT_EQ(calls[1].substr(0, 19), "SetAdEventListener(");
    const auto view = DesktopWebViews::Current(WebViewKind::Interstitial);
    ASSERT_TRUE(view);
    // The ordered variant keeps the members in the order of the text. The plain json type would
    // sort them and put "$platform_name$" ahead of "document...", which would hide a change of
    // order.
    const nlohmann::ordered_json contents = nlohmann::ordered_json::parse(view->contents);
    std::vector<std::string> keys;
    for (const auto& [key, value] : contents.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"$asset_path_0$", "document.getElementById('main_video').pause();",
                                              "$platform_name$"}));
    EXPECT_EQ(contents["$asset_path_0$"], WebViewAd::FileUri(videoPath));
    // Slashes stay as they are, the space becomes %20, and the two UTF-8 bytes of the accented
    // letter are escaped one by one as %C3%A9.
    EXPECT_EQ(WebViewAd::FileUri("/data/creative one/clip \xC3\xA9.mp4"),
              "file:///data/creative%20one/clip%20%C3%A9.mp4");
    EXPECT_EQ(contents["document.getElementById('main_video').pause();"], "\n");
    EXPECT_EQ(contents["$platform_name$"], "googlePlay");
}

// Without a video the asset path key is missing altogether instead of being present with an empty
// value.
TEST_F(WebViewUnits, WithoutAVideoTheContentsLeaveTheAssetPathOut) {
    Feed(AdUnit::Interstitial, "inter", false);
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->LocalContentAssetUrl());
    // In this raw string \n is a backslash and a letter, the JSON escape of a line break, so the
    // whole serialized text is compared, including its lack of spaces.
    EXPECT_EQ(ad->DisplayContents(),
              R"({"document.getElementById('main_video').pause();":"\n","$platform_name$":"googlePlay"})");
}

// One shown event raises Shown, sets the fullscreen flag, marks the impression, moves the queue on
// and sends one tracking request. The test then makes sure that a repeated Impress adds nothing.
TEST_F(WebViewUnits, AShownInterstitialReportsOneImpressionAndKeepsBannersOff) {
    Feed(AdUnit::Interstitial, "inter");
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    Counts counts;
    Count(*ad, counts);
    ad->Show();
    DesktopWebViews::Reset(); // the test answers for the view
    Sdk::CrossPromotion::DesktopWebViews::Register();
    // The cast reaches GetQueue, which the test needs in order to compare the rotation index
    // before and after the event.
    const std::shared_ptr<AdQueue> queue =
        static_cast<FullscreenWebViewController*>(service->GetAdUnitController(AdUnit::Interstitial))->GetQueue("inter");
    const int indexBefore = queue->CurrentAdIndex();
    auto listener = std::make_shared<Android::AndroidCallbackHandler>(&InterstitialController::HandleAdEvent);
    // The arguments are the ad id, the event id and the data. "TRUE " has capitals and a trailing
    // space and still counts as true. The call comes from the main thread, so Shown is counted
    // before another frame is played.
    listener->Invoke("OnAdEventReceived", Engine::JavaArgsOf(ad->Identifier(), std::string("shown"), std::string("TRUE ")));
    EXPECT_EQ(counts.shown, 1);
    EXPECT_TRUE(Fullscreen());
    EXPECT_TRUE(ad->ImpressionTracked());
    EXPECT_NE(queue->CurrentAdIndex(), indexBefore) << "the impression moved the rotation on";
    // The hit arrives only after a round trip to the loopback server, so frames are played until
    // it is there instead of a fixed number.
    ASSERT_TRUE(PlayUntil([] { return Hits("/track").size() == 1; }));
    ad->Impress();
    // The extra frames give a wrongly sent second request time to arrive before the hits are
    // counted.
    PlayFrames(20);
    EXPECT_EQ(Hits("/track").size(), 1u) << "a second impression sends nothing";
}

// The page is deleted after the campaign was fed, so the queue still hands out the ad and the
// failure comes to light only when the view tries to load it.
TEST_F(WebViewUnits, AFailedShowRaisesShowFailedAndLeavesTheFlagClear) {
    Feed(AdUnit::Interstitial, "inter");
    std::filesystem::remove(hostPath); // the view cannot read the page
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    Counts counts;
    Count(*ad, counts);
    ad->Show();
    EXPECT_EQ(counts.failed, 0) << "the answer comes at the next frame";
    PlayFrames(2);
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(counts.shown, 0);
    EXPECT_FALSE(Fullscreen());
}

// A click without data goes to the campaign's own app, while one with JSON data goes to the app
// named there. Both raise Clicked, so the count reaches 2.
TEST_F(WebViewUnits, ClicksGoThroughTheServiceAndSplitClicksNameTheirApp) {
    Feed(AdUnit::Interstitial, "inter");
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    Counts counts;
    Count(*ad, counts);
    ad->Show();
    PlayFrames(2);
    Send(WebViewKind::Interstitial, ad->Identifier(), "click", "");
    ASSERT_TRUE(PlayUntil([&] { return counts.clicked == 1; }));
    // The store address begins with BaseUrl(), so the loopback server plays the store. The id in
    // it is the campaign's app.
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{BaseUrl() + "/store/apps/details?id=com.maker.racer&utm_source=xpromo"});

    // The platformId "p" takes the place of the campaign's app in the opened address and is noted
    // in AlreadyClickedSplit. The link is the tracking address for this app alone.
    Send(WebViewKind::Interstitial, ad->Identifier(), "click",
         R"({"platformId":"p","links":[")" + Url("/click/status/200") + R"("]})");
    ASSERT_TRUE(PlayUntil([&] { return counts.clicked == 2; }));
    EXPECT_EQ(ad->DisplayedAdInfo()->AlreadyClickedSplit()->count("p"), 1u);
    EXPECT_EQ(OpenedUrls().back(), BaseUrl() + "/store/apps/details?id=p&utm_source=xpromo");
}

// Clicked tells that the user clicked, not that the click was delivered. With a target that does
// not answer, the event still comes, but AlreadyClicked stays false and no store page opens.
TEST_F(WebViewUnits, ClickedIsRaisedAlsoWhenNoTargetCarriesTheClickOut) {
    WaterfallEntry entry = WebCampaign("com.maker.racer", "inter", hostPath);
    entry.clickUrls = std::vector<std::string>{"http://127.0.0.1:1/unreachable"};
    service->GetAdUnitController(AdUnit::Interstitial)->SetWaterfallsData({entry});
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    Counts counts;
    Count(*ad, counts);
    ad->Show();
    PlayFrames(2);
    // The data "click" is accepted as a plain click, just like the empty text in the test before,
    // whereas "not json" in the next test is logged as bad data.
    Send(WebViewKind::Interstitial, ad->Identifier(), "click", "click");
    ASSERT_TRUE(PlayUntil([&] { return counts.clicked == 1; }));
    EXPECT_FALSE(ad->DisplayedAdInfo()->AlreadyClicked());
    EXPECT_TRUE(OpenedUrls().empty());
}

// A split impression sends one request for each app in its list. Data that cannot be parsed leaves
// one log line per event and sends nothing.
TEST_F(WebViewUnits, ImpressionEventsReportEachAppAndBadDataIsOnlyLogged) {
    Feed(AdUnit::Interstitial, "inter");
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    ad->Show();
    PlayFrames(2);
    // The impression of the show itself goes to /track. Waiting for it first keeps it from mixing
    // with the split impressions.
    ASSERT_TRUE(PlayUntil([] { return Hits("/track").size() == 1; }));
    const std::string link = Url("/track/split");
    // All three apps use the same link, so three hits show that equal addresses are not merged
    // into one request.
    Send(WebViewKind::Interstitial, ad->Identifier(), "impression",
         R"({"data":[{"platformId":"a","links":[")" + link + R"("]},{"platformId":"b","links":[")" + link +
             R"("]},{"platformId":"c","links":[")" + link + R"("]}]})");
    ASSERT_TRUE(PlayUntil([] { return Hits("/track/split").size() == 3; }));
    // Capture begins only after the valid events, so the two lines counted below belong to the two
    // broken ones.
    LogCapture logs;
    Send(WebViewKind::Interstitial, ad->Identifier(), "click", "not json");
    Send(WebViewKind::Interstitial, ad->Identifier(), "impression", "{broken");
    PlayFrames(10);
    EXPECT_EQ(logs.Lines().size(), 2u) << ::testing::PrintToString(logs.Texts());
    EXPECT_EQ(Hits("/track/split").size(), 3u);
}

// Hiding takes two frames. In the first the flag is cleared and the queues start fetching, and in
// the second Hidden is raised and the ad is destroyed.
TEST_F(WebViewUnits, HiddenEndsTheAdAFrameLaterAndEveryQueueFetchesAhead) {
    Feed(AdUnit::Interstitial, "inter");
    auto* controller = service->GetAdUnitController(AdUnit::Interstitial);
    // This campaign sits in another placement and its page has no local copy, so there is
    // something left to download that does not belong to the shown ad.
    WaterfallEntry waiting = WebCampaign("com.maker.next", "other", "");
    waiting.contents[0].HtmlAsset()->LocalUri.clear();
    controller->SetWaterfallsData({waiting});
    // Feeding the campaign may already have queued its page. Emptying the downloads first means
    // that the entry found later was put there by the hidden event.
    service->AssetsDownloadManager().StopAllDownloads();
    ASSERT_FALSE(service->AssetsDownloadManager().IsQueued("https://cdn.example/com.maker.next/index.html"));
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    Counts counts;
    Count(*ad, counts);
    ad->Show();
    PlayFrames(2);
    ASSERT_TRUE(Fullscreen());
    DesktopWebViews::SendEvent(WebViewKind::Interstitial, ad->Identifier(), "hidden", "");
    PlayFrames(1);
    EXPECT_EQ(counts.hidden, 0) << "Hidden comes one frame after the event";
    EXPECT_FALSE(Fullscreen());
    EXPECT_TRUE(service->AssetsDownloadManager().IsQueued("https://cdn.example/com.maker.next/index.html"));
    PlayFrames(1);
    EXPECT_EQ(counts.hidden, 1);
    EXPECT_TRUE(ad->IsDestroyed());
    // A refusal may arrive through the WouldThrow event or as a thrown exception, so both routes
    // write to this list. Exactly one message is expected, and a refusal reported twice would fail
    // the comparison.
    std::vector<std::string> refused;
    // Kept, so that the same handler is removed.
    const Engine::Event<const std::exception&>::Handler record = [&](const std::exception& error) {
        refused.push_back(error.what());
    };
    Exceptions::WouldThrow += record;
    try {
        ad->Show();
    } catch (const std::exception& error) {
        refused.push_back(error.what());
    }
    // The handler refers to the local list, so it has to be removed before the test returns.
    // Otherwise a later error would write to a list that no longer exists.
    Exceptions::WouldThrow -= record;
    EXPECT_EQ(refused, std::vector<std::string>{WebViewAd::DisposedMessage});
    // The two calls are the ShowInterstitial and SetAdEventListener of the first show.
    EXPECT_EQ(JavaCalls(Interstitial::JavaClassName).size(), 2u) << "a destroyed ad is not shown again";
}

// Taking an ad does not register it with the controller, so callers may take and drop as many as
// they like without the list of active ads growing.
TEST_F(WebViewUnits, AdsTakenWithoutShowingLeaveNoEntry) {
    Feed(AdUnit::Interstitial, "inter");
    auto* controller = static_cast<FullscreenWebViewController*>(service->GetAdUnitController(AdUnit::Interstitial));
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(controller->GetAdForPlacement("inter"), nullptr);
    EXPECT_TRUE(controller->ActiveAds().empty());
    LogCapture logs;
    auto unshown = Take<Interstitial>(AdUnit::Interstitial, "inter");
    // The listener is set by the first Show, so these two events have nowhere to go and leave no
    // log line.
    Send(WebViewKind::Interstitial, unshown->Identifier(), "shown", "true");
    Send(WebViewKind::Interstitial, unshown->Identifier(), "click", "");
    EXPECT_EQ(logs.Texts(), (std::vector<std::string>{}))
        << "the stand-in has no listener yet: nothing reaches the controller";
    // Calling the static handler directly skips the listener and reaches the controller's lookup,
    // which does not know the unshown ad.
    InterstitialController::HandleAdEvent(unshown->Identifier(), "shown", "true");
    InterstitialController::HandleAdEvent(unshown->Identifier(), "click", "");
    InterstitialController::HandleAdEvent(unshown->Identifier(), "bogus", "x");
    // The log uses other words than the event ids: "shown" is reported as 'executed' and "click"
    // as 'clicked'. An unknown event id has its own message with the id and the data.
    EXPECT_EQ(logs.Texts(),
              (std::vector<std::string>{
                  "Received an 'executed' event for interstitial which is no longer available.",
                  "Received a 'clicked' event for interstitial which is no longer available.",
                  "[CP] Unrecognized ad event bogus for interstitial with id " + unshown->Identifier() + " and data: x."}));
    // A "shown" for an ad the controller does not know must not set the flag, as no hidden event
    // would follow to clear it and banners would stay blocked.
    EXPECT_FALSE(Fullscreen());
}

// The handlers are static and can still be called once the service has stopped. Each of the three
// then logs an error and drops the event.
TEST_F(WebViewUnits, EventsAfterDeinitializeAreDropped) {
    StopService();
    LogCapture logs(Severity::Error);
    InterstitialController::HandleAdEvent("x", "shown", "true");
    RewardedController::HandleAdEvent("x", "shown", "true");
    BannerController::HandleAdEvent("x", "shown", "true");
    EXPECT_EQ(logs.Texts(), (std::vector<std::string>{"[CP] Interstitial event received, but the controller is not set!",
                                                      "[CP] Rewarded event received, but the controller is not set!",
                                                      "[CP] Banner event received, but the controller is not set!"}));
}

// One way for the view to end a rewarded ad, and whether it earns the reward.
struct RewardCase {
    const char* name;
    const char* eventId;
    std::optional<std::string> data; // none: no data argument at all
    bool rewarded;
};

class RewardDecisions : public WebViewUnits, public ::testing::WithParamInterface<RewardCase> {};

// HiddenWithResult comes before Hidden, both one frame after the event. GrantReward already holds
// the result while the first handler runs, which the word " set" in the recorded text proves.
TEST_P(RewardDecisions, OnlyATrueHiddenGrantsTheReward) {
    Feed(AdUnit::Rewarded, "reward");
    auto ad = Take<Rewarded>(AdUnit::Rewarded, "reward");
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> order;
    ad->HiddenWithResult() += [&](bool grant) {
        order.push_back(std::string("result ") + (grant ? "true" : "false") + (ad->GrantReward() == grant ? " set" : ""));
    };
    ad->Hidden() += [&] { order.push_back("hidden"); };
    ad->Show();
    PlayFrames(2);
    // The test calls a handler of its own instead of the web view, because only so can it leave
    // the data argument out altogether.
    auto listener = std::make_shared<Android::AndroidCallbackHandler>(&RewardedController::HandleAdEvent);
    Engine::JavaArgs args = Engine::JavaArgsOf(ad->Identifier(), std::string(GetParam().eventId));
    // With no data the call carries two arguments instead of three, and the missing one has to
    // count as false.
    if (GetParam().data) args.emplace_back(*GetParam().data);
    listener->Invoke("OnAdEventReceived", args);
    EXPECT_TRUE(order.empty());
    PlayFrames(1);
    const std::string result = GetParam().rewarded ? "result true set" : "result false set";
    EXPECT_EQ(order, (std::vector<std::string>{result, "hidden"}));
    EXPECT_EQ(ad->GrantReward(), GetParam().rewarded);
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_FALSE(Fullscreen());
}

// The same seven data texts run under both event ids, "hidden" and "OnAdHidden", as the two must
// act alike. The first field becomes the test's name, so it has to be unique and free of spaces
// and dashes.
INSTANTIATE_TEST_SUITE_P(
    , RewardDecisions,
    ::testing::Values(RewardCase{"True", "hidden", "true", true}, RewardCase{"Upper", "hidden", "TRUE", true},
                      RewardCase{"Spaced", "hidden", " true ", true}, RewardCase{"False", "hidden", "false", false},
                      RewardCase{"One", "hidden", "1", false}, RewardCase{"Empty", "hidden", "", false},
                      RewardCase{"None", "hidden", std::nullopt, false},
                      RewardCase{"OnAdHiddenTrue", "OnAdHidden", "true", true},
                      RewardCase{"OnAdHiddenUpper", "OnAdHidden", "TRUE", true},
                      RewardCase{"OnAdHiddenSpaced", "OnAdHidden", " true ", true},
                      RewardCase{"OnAdHiddenFalse", "OnAdHidden", "false", false},
                      RewardCase{"OnAdHiddenOne", "OnAdHidden", "1", false},
                      RewardCase{"OnAdHiddenEmpty", "OnAdHidden", "", false},
                      RewardCase{"OnAdHiddenNone", "OnAdHidden", std::nullopt, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Hiding from the program's side never earns the reward. It still raises HiddenWithResult a frame
// later, but with false.
TEST_F(WebViewUnits, AProgramHideEndsTheRewardedAdUnrewardedWithoutAJavaCall) {
    Feed(AdUnit::Rewarded, "reward");
    auto ad = Take<Rewarded>(AdUnit::Rewarded, "reward");
    std::optional<bool> result;
    ad->HiddenWithResult() += [&](bool grant) { result = grant; };
    ad->Show();
    PlayFrames(2);
    // Clearing the history drops the calls made by Show, so the empty list at the end speaks for
    // Hide alone.
    Engine::JavaBridge::ClearHistory();
    ad->Hide();
    // This checks that the optional is still empty, not that the result is false. The comparison
    // after the frame tells the two apart.
    EXPECT_FALSE(result);
    PlayFrames(1);
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(JavaCalls(Rewarded::JavaClassName).empty());
}

// The lookup is tried with no queues, with a queue for an unrelated placement, and with one for
// the default placement "reward". Only the last gives an ad for "nowhere", through the fallback to
// the default.
TEST_F(WebViewUnits, TheRewardedControllerLogsItsLookup) {
    LogCapture logs(Severity::Info);
    EXPECT_EQ(Take<Rewarded>(AdUnit::Rewarded, "nowhere"), nullptr);
    Feed(AdUnit::Rewarded, "elsewhere");
    EXPECT_EQ(Take<Rewarded>(AdUnit::Rewarded, "nowhere"), nullptr);
    EXPECT_TRUE(logs.Contains("[CP] No waterfall queue for nowhere.")) << ::testing::PrintToString(logs.Texts());
    Feed(AdUnit::Rewarded, "reward");
    EXPECT_NE(Take<Rewarded>(AdUnit::Rewarded, "nowhere"), nullptr);
    // The message names the placement that was asked for, although the size is that of the default
    // queue. The index in the next message counts from 1.
    EXPECT_TRUE(logs.Contains("[CP] Queue size for nowhere is 1."));
    EXPECT_TRUE(logs.Contains("[CP] Created rewarded ad with content at index 1 out of 1."));
}

// A banner refused because of a fullscreen ad fails at once, without waiting for a frame, and the
// same object can be shown again after the fullscreen ad has closed.
TEST_F(WebViewUnits, ABannerIsNotShownOverAFullscreenAdAndShowsOnceItIsGone) {
    Feed(AdUnit::Interstitial, "inter");
    Feed(AdUnit::Banner, "strip");
    auto interstitial = Take<Interstitial>(AdUnit::Interstitial, "inter");
    interstitial->Show();
    PlayFrames(2);
    ASSERT_TRUE(Fullscreen());
    auto banner = Take<Banner>(AdUnit::Banner, "strip");
    ASSERT_NE(banner, nullptr);
    Counts counts;
    Count(*banner, counts);
    LogCapture logs;
    banner->Show();
    EXPECT_EQ(counts.failed, 1);
    EXPECT_TRUE(logs.Contains("[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over "
                              "the fullscreen ad."));
    // The refusal comes before the listener is set and before ShowBanner, so Java has seen nothing
    // but the initialization.
    EXPECT_EQ(JavaCalls(Banner::JavaClassName), std::vector<std::string>{"Initialize()"});
    DesktopWebViews::TapClose(WebViewKind::Interstitial);
    PlayFrames(2);
    ASSERT_FALSE(Fullscreen());
    banner->Show();
    PlayFrames(2);
    EXPECT_EQ(counts.shown, 1);
    const auto calls = JavaCalls(Banner::JavaClassName);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].substr(0, 19), "SetAdEventListener(");
    EXPECT_TRUE(calls[2].starts_with("ShowBanner(\"" + banner->Identifier() + "\", \"" + hostPath + "\", "));
    // One hit belongs to the interstitial and one to the banner. The refused show added none.
    ASSERT_TRUE(PlayUntil([] { return Hits("/track").size() == 2; }));
}

// Java shows one banner at a time, so a second show replaces the first. The first is destroyed
// without a Java call, and the listener is set just once for both.
TEST_F(WebViewUnits, TwoBannersShareOneListenerAndTheSecondOverridesTheFirst) {
    service->GetAdUnitController(AdUnit::Banner)->SetWaterfallsData(
        {WebCampaign("com.maker.a", "strip", hostPath, "https://cdn.example/a.webm", videoPath),
         WebCampaign("com.maker.b", "strip", hostPath, "https://cdn.example/b.webm", videoPath)});
    auto first = Take<Banner>(AdUnit::Banner, "strip");
    first->Show();
    PlayFrames(2);
    first->Impress(); // moves the rotation on, as the shown event did
    auto second = Take<Banner>(AdUnit::Banner, "strip");
    ASSERT_NE(second, nullptr);
    second->Show();
    // The count is taken after the second Show, so it leaves out that show's own calls and
    // measures only what handling the override adds.
    const std::size_t callsBeforeOverride = JavaCalls(Banner::JavaClassName).size();
    PlayFrames(3);
    EXPECT_EQ(JavaCalls(Banner::JavaClassName).size(), callsBeforeOverride) << "the override makes no Java call";
    int listeners = 0;
    for (const std::string& call : JavaCalls(Banner::JavaClassName))
        listeners += call.starts_with("SetAdEventListener(");
    EXPECT_EQ(listeners, 1);
    EXPECT_TRUE(first->IsDestroyed()) << "overridden";
    auto* controller = static_cast<BannerController*>(service->GetAdUnitController(AdUnit::Banner));
    // Being destroyed and being listed are separate states. An overridden banner is destroyed
    // already but stays in the controller's list until the view reports it unloaded.
    EXPECT_TRUE(controller->Banners().contains(first->Identifier())) << "until its unloaded";
    second->Destroy();
    PlayFrames(2);
    EXPECT_FALSE(controller->Banners().contains(second->Identifier()));
}

// ShowFailed has to reach the program before the banner is unloaded, and the entry leaves the
// controller only when the unloading is reported back.
TEST_F(WebViewUnits, AFailedBannerShowRaisesShowFailedThenUnloads) {
    Feed(AdUnit::Banner, "strip");
    std::filesystem::remove(hostPath);
    auto banner = Take<Banner>(AdUnit::Banner, "strip");
    std::vector<std::string> order;
    // The handler notes how many Java calls had been made when it ran. With four calls in all,
    // UnloadBanner being the last, it must have noted 3.
    banner->ShowFailed() += [&] { order.push_back("failed " + std::to_string(JavaCalls(Banner::JavaClassName).size())); };
    banner->Show();
    PlayFrames(3);
    const auto calls = JavaCalls(Banner::JavaClassName);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "UnloadBanner()");
    EXPECT_EQ(order, std::vector<std::string>{"failed " + std::to_string(calls.size() - 1)});
    EXPECT_TRUE(banner->IsDestroyed());
    auto* controller = static_cast<BannerController*>(service->GetAdUnitController(AdUnit::Banner));
    EXPECT_TRUE(controller->Banners().empty()) << "its unloaded came back";
}

// Hide keeps a banner alive, unlike the fullscreen formats, where hiding ends the ad. Hidden is
// raised within the call, and the next Show uses the same identifier.
TEST_F(WebViewUnits, AHiddenBannerShowsAgainWithTheSameId) {
    Feed(AdUnit::Banner, "strip");
    auto banner = Take<Banner>(AdUnit::Banner, "strip");
    int hidden = 0;
    banner->Hidden() += [&] { ++hidden; };
    banner->Show();
    PlayFrames(2);
    banner->Hide();
    EXPECT_EQ(hidden, 1);
    banner->Show();
    const auto calls = JavaCalls(Banner::JavaClassName);
    // Two calls are needed before the index calls.size() - 2 is used, as it would wrap around on a
    // shorter list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "HideBanner()");
    EXPECT_TRUE(calls.back().starts_with("ShowBanner(\"" + banner->Identifier() + "\", ")) << calls.back();
}

// Java may call the listener from any thread. Invoke only hands the event over there, and the
// controller's state changes on the main thread when a frame is played.
TEST_F(WebViewUnits, EventsFromAnotherThreadAreHandledOnTheMainThreadAtTheNextFrame) {
    Feed(AdUnit::Interstitial, "inter");
    auto ad = Take<Interstitial>(AdUnit::Interstitial, "inter");
    Counts counts;
    Count(*ad, counts);
    ad->Show();
    auto listener = std::make_shared<Android::AndroidCallbackHandler>(&InterstitialController::HandleAdEvent);
    std::thread javaThread([&] {
        listener->Invoke("OnAdEventReceived", Engine::JavaArgsOf(ad->Identifier(), std::string("hidden"), std::string()));
    });
    // Joining first makes sure that Invoke has returned, so the checks below see all that it did
    // on its own thread.
    javaThread.join();
    EXPECT_EQ(counts.hidden, 0);
    // A zero count alone would prove little, as Hidden is a frame late anyway. The ad still being
    // listed as active shows that the event has not been handled.
    EXPECT_EQ(static_cast<FullscreenWebViewController*>(service->GetAdUnitController(AdUnit::Interstitial))
                  ->ActiveAds()
                  .size(),
              1u)
        << "nothing ran on the calling thread";
    PlayFrames(3);
    EXPECT_EQ(counts.hidden, 1);
}

// The size comes from a static method and needs no banner to be fed, taken or shown first.
TEST_F(WebViewUnits, TheBannerSizeIsKnownBeforeInitialize) {
    EXPECT_FLOAT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);
    EXPECT_FLOAT_EQ(BannerController::GetSupportedBannerSize().y, 50.0f);
}

struct Mp4Case {
    const char* name;
    std::vector<std::string> videos; // the contents' remote videos; "" for a content without one
    std::vector<std::string> kept;
};

class BannerVideos : public WebViewUnits, public ::testing::WithParamInterface<Mp4Case> {};

// Contents with an MP4 video are taken out of the campaign before it is queued. The others stay in
// their order, and a campaign left with none gives no ad.
TEST_P(BannerVideos, Mp4ContentNeverReachesTheQueues) {
    WaterfallEntry entry = WebCampaign("com.maker.racer", "strip", hostPath);
    // The contents made by WebCampaign are replaced with one per listed address, all sharing the
    // same page, so that the video alone decides what is kept.
    entry.contents.clear();
    for (const std::string& video : GetParam().videos) {
        auto host = MakeAsset("https://cdn.example/index.html");
        host->LocalUri = hostPath;
        std::shared_ptr<Asset> asset;
        if (!video.empty()) {
            asset = MakeAsset(video);
            asset->LocalUri = videoPath;
        }
        entry.contents.emplace_back(host, asset);
    }
    service->GetAdUnitController(AdUnit::Banner)->SetWaterfallsData({entry});
    auto* controller = static_cast<BannerController*>(service->GetAdUnitController(AdUnit::Banner));
    const std::shared_ptr<AdQueue> queue = controller->GetQueue("strip");
    // Both a missing queue and an empty one are accepted here, since either way no banner can be
    // taken.
    if (GetParam().kept.empty()) {
        EXPECT_TRUE(!queue || queue->Size() == 0);
        return;
    }
    ASSERT_NE(queue, nullptr);
    auto banner = Take<Banner>(AdUnit::Banner, "strip");
    ASSERT_NE(banner, nullptr);
    const auto adData = std::static_pointer_cast<DisplayedAdInfo>(banner->DisplayedAdInfo())->adData;
    std::vector<std::string> kept;
    for (const Content& content : adData->contents)
        kept.push_back(content.VideoAsset() ? content.VideoAsset()->RemoteUri : "");
    EXPECT_EQ(kept, GetParam().kept);
}

// Only a lower-case .mp4 at the end of the path counts. A query after it is ignored, so
// clip.mp4?v=2 is dropped, while CLIP.MP4 and v.mp4/clip stay.
INSTANTIATE_TEST_SUITE_P(
    , BannerVideos,
    ::testing::Values(
        Mp4Case{"OnlyMp4", {"https://cdn.example/clip.mp4"}, {}},
        Mp4Case{"Mp4WithQuery", {"https://cdn.example/clip.mp4?v=2"}, {}},
        Mp4Case{"Mp4AndPicture", {"https://cdn.example/clip.mp4", "https://cdn.example/still.png"},
                {"https://cdn.example/still.png"}},
        Mp4Case{"UpperCaseStays", {"https://cdn.example/CLIP.MP4"}, {"https://cdn.example/CLIP.MP4"}},
        Mp4Case{"DotInFolderOnly", {"https://cdn.example/v.mp4/clip"}, {"https://cdn.example/v.mp4/clip"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An entry may name its video only in the address map and have no contents yet. The two entries
// differ in placement and video type, so each queue shows what became of its own entry.
TEST_F(WebViewUnits, AnEntryWithoutContentsButAnMp4VideoAddressIsDropped) {
    WaterfallEntry entry = WebCampaign("com.maker.racer", "strip", hostPath);
    entry.contents.clear();
    entry.contentAssetsUrl = std::map<std::string, std::string>{{"video", "https://cdn.example/clip.mp4"}};
    WaterfallEntry kept = entry;
    kept.targetPlacement = "other";
    kept.contentAssetsUrl = std::map<std::string, std::string>{{"video", "https://cdn.example/clip.webm"}};
    service->GetAdUnitController(AdUnit::Banner)->SetWaterfallsData({entry, kept});
    auto* controller = static_cast<BannerController*>(service->GetAdUnitController(AdUnit::Banner));
    EXPECT_EQ(controller->GetQueue("strip"), nullptr);
    EXPECT_NE(controller->GetQueue("other"), nullptr);
}

// Case and surrounding white space are ignored, but the rest must be the whole word: "truee" and
// "t rue" are false, and so is "1".
TEST_F(WebViewUnits, BooleanTextIsTrueOnlyForTheWordTrue) {
    for (const char* yes : {"true", "TRUE", " True\t", "\ntrue "})
        EXPECT_TRUE(WebViewAd::ReadBoolean(yes)) << yes;
    for (const char* no : {"false", "1", "yes", "", "truee", "t rue"})
        EXPECT_FALSE(WebViewAd::ReadBoolean(no)) << no;
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
