// The desktop web views and store opener: what a show answers, the banner's override and unload, the
// rewarded view's time, and the calls the store records.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaProxy.h"
#include "sdk/common/CallLog.h"
#include "sdk/crosspromo/DesktopStore.h"
#include "sdk/crosspromo/DesktopWebViews.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Sdk::CrossPromotion::DesktopStore;
using Sdk::CrossPromotion::DesktopWebViews;
using Sdk::CrossPromotion::WebViewKind;

// A listener that writes down each event as "adId eventId data".
std::shared_ptr<Engine::JavaProxy> Listener(std::vector<std::string>& events) {
    auto proxy = std::make_shared<Engine::JavaProxy>(std::string(DesktopWebViews::ListenerInterface));
    // The handler keeps a reference to the vector, so the vector must outlive the proxy; the
    // fixture's member does. An event with empty data ends in a space, as in "ad click ".
    proxy->On("OnAdEventReceived", [&events](const Engine::JavaArgs& args) -> Engine::JavaValue {
        events.push_back(args.at(0).As<std::string>() + " " + args.at(1).As<std::string>() + " " +
                         args.at(2).As<std::string>());
        return {};
    });
    return proxy;
}

// Gives each test a readable page, freshly registered views and store, and a world. Events wait
// until the world steps a frame, so a test calls Frame before it looks at what the listener got.
class DesktopWebViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, which needs a writable string; afterwards the
        // pattern holds the name of the new folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-views-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        page = (folder / "page.html").string();
        std::ofstream(page) << "<html></html>";
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        DesktopWebViews::Register();
        DesktopStore::Register();
        world = std::make_unique<Engine::World>();
    }
    void TearDown() override {
        // Resetting the views drops events still under way, so this comes before the world whose
        // frames would deliver them is destroyed.
        DesktopWebViews::Reset();
        world.reset();
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        std::filesystem::remove_all(folder);
    }
    // A frame is 1/60 s of world time, so 30 frames are half a second however fast the test runs.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->StepFrame(1.0 / 60.0);
    }
    // Calls by class and method name over the bridge, so a misspelt name shows up only when the
    // test runs.
    static void Call(std::string_view className, std::string_view method, const Engine::JavaArgs& args = {}) {
        Engine::JavaClass(std::string(className)).CallStatic(method, args);
    }

    std::filesystem::path folder;
    std::string page;
    std::unique_ptr<Engine::World> world;
    // Grows through the whole test and is not cleared between shows; tests compare either the full
    // sequence or the last entry.
    std::vector<std::string> events;
};

// One kind of full-screen view with the class and the show method that open it. The name becomes
// the end of the test's name.
struct ShowCase {
    const char* name;
    WebViewKind kind;
    std::string_view className;
    const char* method;
};

class FullscreenShows : public DesktopWebViewsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FullscreenShows, AnswerShownAtTheNextFrameByWhetherThePageCanBeRead) {
    const ShowCase& c = GetParam();
    Call(c.className, c.method, Engine::JavaArgsOf(std::string("ad-1"), page, std::string("{}")));
    // The listener is set after the show and still gets its answer, because the answer waits for
    // the next frame. The check that nothing has arrived yet relies on the same delay.
    Call(c.className, "SetAdEventListener", Engine::JavaArgsOf(Listener(events)));
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(DesktopWebViews::Current(c.kind));
    EXPECT_EQ(DesktopWebViews::Current(c.kind)->hostPath, page);
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"ad-1 shown true"});

    // The first view was never closed. A show that fails leaves nothing up, so afterwards there is
    // no current view and no close button to tap.
    Call(c.className, c.method, Engine::JavaArgsOf(std::string("ad-2"), (folder / "missing.html").string(), std::string("{}")));
    Frame();
    EXPECT_EQ(events.back(), "ad-2 shown false");
    EXPECT_FALSE(DesktopWebViews::Current(c.kind));
    EXPECT_FALSE(DesktopWebViews::TapClose(c.kind)) << "nothing is up";

    // A folder exists on disk, so a check for existence alone would wrongly answer true here.
    Call(c.className, c.method, Engine::JavaArgsOf(std::string("ad-3"), folder.string(), std::string("{}")));
    Frame();
    EXPECT_EQ(events.back(), "ad-3 shown false") << "a folder is no page";
}

// The prefix is left empty, and the last argument names each case after its view, such as
// "Interstitial", in place of an index.
INSTANTIATE_TEST_SUITE_P(
    , FullscreenShows,
    ::testing::Values(ShowCase{"Interstitial", WebViewKind::Interstitial, DesktopWebViews::InterstitialClass, "ShowInterstitial"},
                      ShowCase{"Rewarded", WebViewKind::Rewarded, DesktopWebViews::RewardedClass, "ShowRewarded"},
                      ShowCase{"MoreGames", WebViewKind::MoreGames, DesktopWebViews::MoreGamesClass, "ShowMoreGames"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DesktopWebViewsTest, TapsSendClickAndTheCloseButtonHidden) {
    Call(DesktopWebViews::InterstitialClass, "ShowInterstitial", Engine::JavaArgsOf(std::string("ad"), page, std::string()));
    Call(DesktopWebViews::InterstitialClass, "SetAdEventListener", Engine::JavaArgsOf(Listener(events)));
    Frame();
    // A tap on the ad leaves the view open, which is why the close button can still be tapped in
    // the same frame. Both events then arrive in the order of the taps.
    EXPECT_TRUE(DesktopWebViews::TapAd(WebViewKind::Interstitial));
    EXPECT_TRUE(DesktopWebViews::TapClose(WebViewKind::Interstitial));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"ad shown true", "ad click ", "ad hidden "}));
    EXPECT_FALSE(DesktopWebViews::Current(WebViewKind::Interstitial));
}

TEST_F(DesktopWebViewsTest, TheRewardedCloseSaysWhetherTheViewTimeWasReached) {
    DesktopWebViews::SetRewardedViewTime(0.5);
    // The view time of 0.5 s is 30 frames. Closing after 10 frames (about 0.17 s) is too early and
    // gives "false"; 40 frames (about 0.67 s) are enough and give "true".
    for (const auto& [frames, expected] : {std::pair{10, "false"}, std::pair{40, "true"}}) {
        Call(DesktopWebViews::RewardedClass, "ShowRewarded", Engine::JavaArgsOf(std::string("r"), page, std::string()));
        Call(DesktopWebViews::RewardedClass, "SetAdEventListener", Engine::JavaArgsOf(Listener(events)));
        Frame(frames);
        ASSERT_TRUE(DesktopWebViews::TapClose(WebViewKind::Rewarded));
        // The close is reported at the frame after the tap.
        Frame();
        EXPECT_EQ(events.back(), std::string("r hidden ") + expected) << frames;
    }
}

TEST_F(DesktopWebViewsTest, TheBannerIsOverriddenHiddenAndUnloaded) {
    Call(DesktopWebViews::BannerClass, "Initialize");
    Call(DesktopWebViews::BannerClass, "SetAdEventListener", Engine::JavaArgsOf(Listener(events)));
    Call(DesktopWebViews::BannerClass, "ShowBanner", Engine::JavaArgsOf(std::string("b1"), page, std::string()));
    Frame();
    // Hiding keeps the banner loaded and sends no event, so the expected list below has no entry
    // for it.
    Call(DesktopWebViews::BannerClass, "HideBanner");
    EXPECT_TRUE(DesktopWebViews::Current(WebViewKind::Banner)->hidden);
    // Showing the same ad again answers "shown" a second time, without an override.
    Call(DesktopWebViews::BannerClass, "ShowBanner", Engine::JavaArgsOf(std::string("b1"), page, std::string()));
    Frame();
    // A different ad replaces the loaded one: first "b1" is told that it was overridden, then "b2"
    // that it is shown.
    Call(DesktopWebViews::BannerClass, "ShowBanner", Engine::JavaArgsOf(std::string("b2"), page, std::string()));
    Frame();
    Call(DesktopWebViews::BannerClass, "UnloadBanner");
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"b1 shown true", "b1 shown true", "b1 override ", "b2 shown true",
                                                "b2 unloaded "}));
    EXPECT_FALSE(DesktopWebViews::Current(WebViewKind::Banner));
}

TEST_F(DesktopWebViewsTest, AFailedBannerStaysLoadedUntilUnloaded) {
    Call(DesktopWebViews::BannerClass, "SetAdEventListener", Engine::JavaArgsOf(Listener(events)));
    // An empty path cannot be read, so the show fails, yet the banner counts as loaded and the
    // unload is answered too. No frame runs between the two calls, so both events arrive in one
    // frame, in call order.
    Call(DesktopWebViews::BannerClass, "ShowBanner", Engine::JavaArgsOf(std::string("b"), std::string(), std::string()));
    Call(DesktopWebViews::BannerClass, "UnloadBanner");
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"b shown false", "b unloaded "}));
}

TEST_F(DesktopWebViewsTest, ATestCanSendAnyEventAndResetDropsThoseUnderWay) {
    Call(DesktopWebViews::RewardedClass, "SetAdEventListener", Engine::JavaArgsOf(Listener(events)));
    // No rewarded view was shown: the event goes to the listener of that kind just as it is given,
    // with any id, name and data.
    DesktopWebViews::SendEvent(WebViewKind::Rewarded, "x", "OnAdHidden", "TRUE");
    Frame();
    DesktopWebViews::SendEvent(WebViewKind::Rewarded, "x", "impression", "{}");
    // The reset comes before the frame that would have delivered "impression", so only the first
    // event is seen.
    DesktopWebViews::Reset();
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"x OnAdHidden TRUE"});
}

TEST_F(DesktopWebViewsTest, TheStoreOpensNothingAndRecordsEachCall) {
    Call(DesktopStore::ClassName, "Open", Engine::JavaArgsOf(std::string("com.android.vending"), std::string("link")));
    Call(DesktopStore::ClassName, "OpenDeeplinkWithIntent",
         Engine::JavaArgsOf(std::string("v"), std::string("deep"), true, std::string("com.racer.game")));
    Call(DesktopStore::ClassName, "OpenAppDirectly", Engine::JavaArgsOf(std::string("com.maker.racer")));
    // Store calls are logged at once, so no frame is needed before reading them.
    const auto entries = Sdk::CallLog::Entries(DesktopStore::CallLogName);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].call, "Store.Open");
    EXPECT_EQ(entries[0].args, nlohmann::json::array({"com.android.vending", "link"}));
    // Arguments keep their type: the flag is logged as a JSON true and not as text.
    EXPECT_EQ(entries[1].args, nlohmann::json::array({"v", "deep", true, "com.racer.game"}));
    EXPECT_EQ(entries[2].call, "Store.OpenAppDirectly");
}

} // namespace
