// The desktop web views drawn headless over the game, frames read back: the fullscreen panel covers the
// frame and its close button ends the ad, the banner is a 320 x 50 bar at the bottom, and a rewarded
// view closed after its view time rewards.
#include "WebViewFixtures.h"

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/crosspromo/BannerController.h"
#include "framework/crosspromo/Interstitial.h"
#include "framework/crosspromo/Rewarded.h"

#include <gtest/gtest.h>

namespace Vantrel::CrossPromo::Testing {
namespace {

using Engine::Color32;
using Sdk::CrossPromotion::DesktopWebViews;
using Sdk::CrossPromotion::WebViewKind;

// The surface is wider than the 320 pixel banner, leaving 40 pixels of game on either side to
// measure against.
constexpr int Width = 400;
constexpr int Height = 240;
const Color32 Panel{31, 36, 51, 255};
const Color32 CloseRed{217, 51, 51, 255};
const Color32 Black{0, 0, 0, 255};

class WebViewFrames : public WebViewTest {
protected:
    // The rendering surface is shared by the whole suite, so it is closed here once, not after
    // each test.
    static void TearDownTestSuite() {
        Engine::Testing::CloseSharedSurface();
        WebViewTest::TearDownTestSuite();
    }

    void SetUp() override {
        // A fatal failure here leaves SetUp before the base fixture has started anything.
        ASSERT_NE(Engine::Testing::SharedSurface(Width, Height), nullptr)
            << "headless rendering (EGL on Mesa) is needed for these tests";
        Engine::Screen::ResetToDefaults();
        // The screen matches the surface in size, so tap positions and pixels read back share the
        // same coordinates.
        Engine::Screen::SetSize(Width, Height);
        WebViewTest::SetUp();
        // The text starts with a comma because StartService pastes it behind an existing entry of
        // the "CrossPromo" node. The identifiers must equal the placements the tests pass to Show.
        StartService(R"(, "interstitialConfiguration": {"defaultPlacementIdentifier": "inter"},
            "rewardedConfiguration": {"defaultPlacementIdentifier": "reward"},
            "bannerConfiguration": {"defaultPlacementIdentifier": "strip"})");
        // The files go into the temporary folder that the base SetUp creates, so they can only be
        // written after it.
        hostPath = WriteFile("page/index.html");
        videoPath = WriteFile("page/clip.webm", "video");
        // The game's event system, fed by the engine's input.
        Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        // The module is given the address of a fixture member, which outlives the world that the
        // base TearDown destroys.
        events->AddComponent<Engine::StandaloneInputModule>()->SetInput(&pointer);
    }
    void TearDown() override {
        // The base goes first because it still steps frames while it winds down; the screen
        // returns to its defaults after that.
        WebViewTest::TearDown();
        Engine::Screen::ResetToDefaults();
    }

    // Hands the controller a single campaign, takes the ad for that placement and shows it, then
    // steps three frames before any pixel is read. The result is null if the controller has no ad
    // or one of another type; that failure is not fatal here, so callers assert on the pointer
    // before using it.
    template <class T> std::shared_ptr<T> Show(AdUnit unit, const std::string& placement) {
        service->GetAdUnitController(unit)->SetWaterfallsData(
            {WebCampaign("com.maker.racer", placement, hostPath, "https://cdn.example/clip.webm", videoPath)});
        auto ad = std::dynamic_pointer_cast<T>(service->GetAdUnitController(unit)->GetAdForPlacement(placement));
        EXPECT_NE(ad, nullptr);
        if (ad) ad->Show();
        PlayFrames(3);
        return ad;
    }
    // A tap (down, then up two frames later) at screen pixels from the bottom left.
    void Tap(int x, int y) {
        std::string error;
        auto recording = Engine::InputRecording::FromJson(
            R"({"frames": [{"frame": 1, "events": [{"type": "TouchDown", "pointer": 0, "x": )" + std::to_string(x) +
                R"(, "y": )" + std::to_string(y) + R"(}]}, {"frame": 3, "events": [{"type": "TouchUp", "pointer": 0, "x": )" +
                std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}]}]}",
            error);
        ASSERT_TRUE(recording) << error;
        // Six frames cover the whole recording, with the press in frame 1 and the release in frame
        // 3.
        world->Extension<Engine::InputSystem>().StartPlayback(std::move(*recording));
        PlayFrames(6);
    }
    static Color32 Pixel(int x, int y) { return Engine::Testing::ReadScreenPixel(x, y); }
    // Colours match within a tolerance of 10, not exactly.
    static bool Is(const Color32& pixel, const Color32& expected) {
        return static_cast<bool>(Engine::Testing::Near(pixel, expected, 10));
    }

    Engine::EngineInputPointerSource pointer;
    std::string hostPath;
    std::string videoPath;
};

TEST_F(WebViewFrames, TheInterstitialCoversTheFrameAndItsCloseButtonEndsTheAd) {
    auto ad = Show<Interstitial>(AdUnit::Interstitial, "inter");
    ASSERT_NE(ad, nullptr);
    int hidden = 0;
    // Subscribed before the tap, and counted rather than flagged, so a second notification would
    // fail the test as well.
    ad->Hidden() += [&] { ++hidden; };
    ASSERT_TRUE(service->IsFullscreenAdCurrentlyDisplayed());
    // Everywhere but the file name in the middle and the close button: the panel.
    for (int y = 4; y < Height; y += 24)
        for (int x = 4; x < Width; x += 24) {
            // Leaves out the rows strictly between 90 and 150, where the name is drawn; of the
            // sampled rows these are 100, 124 and 148.
            const bool label = y > Height / 2 - 30 && y < Height / 2 + 30;
            // The top right 40 by 40 pixels, since y grows upwards. Of the sampled points only x =
            // 364 and 388 at y = 220 fall inside.
            const bool close = x >= Width - 40 && y >= Height - 40;
            if (!label && !close) {
                EXPECT_TRUE(Is(Pixel(x, y), Panel)) << x << ", " << y;
            }
        }
    EXPECT_TRUE(Is(Pixel(Width - 20, Height - 20), CloseRed));
    // The panel's red is 31, so a red above 150 in the middle row can only come from the
    // lettering.
    int lit = 0;
    for (int x = 0; x < Width; ++x)
        lit += Pixel(x, Height / 2).r > 150;
    EXPECT_GT(lit, 0) << "the host file's name is drawn";

    Tap(Width - 20, Height - 20);
    PlayFrames(3);
    EXPECT_EQ(hidden, 1);
    // The test still holds its pointer, so the ad can be asked whether it was destroyed even
    // though it has left the screen.
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_FALSE(service->IsFullscreenAdCurrentlyDisplayed());
    EXPECT_TRUE(Is(Pixel(10, 10), Black)) << "the panel is gone";
}

TEST_F(WebViewFrames, TappingThePanelClicksTheAd) {
    auto ad = Show<Interstitial>(AdUnit::Interstitial, "inter");
    ASSERT_NE(ad, nullptr);
    int clicked = 0;
    ad->Clicked() += [&] { ++clicked; };
    // This point lies well away from the close button's corner, so the tap counts as a click on
    // the ad.
    Tap(30, 30);
    // Waits on wall time instead of a fixed number of frames, because the click goes through the
    // real click target and its network requests.
    ASSERT_TRUE(PlayUntil([&] { return clicked == 1; }));
    EXPECT_FALSE(OpenedUrls().empty());
}

TEST_F(WebViewFrames, TheBannerIsABarOf320By50AtTheBottom) {
    auto banner = Show<Banner>(AdUnit::Banner, "strip");
    ASSERT_NE(banner, nullptr);
    // The bounds start inverted, so the first pixel that is not black sets all four. If nothing
    // were drawn, the width would come out as -1 - 400 + 1 = -400 and the check would fail.
    int minX = Width, maxX = -1, minY = Height, maxY = -1;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!Is(Pixel(x, y), Black)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(maxX - minX + 1, 320);
    EXPECT_EQ(maxY - minY + 1, 50);
    EXPECT_EQ(minY, 0);
    // Centred: (400 - 320) / 2 = 40, so the bar spans columns 40 to 359.
    EXPECT_EQ(minX, (Width - 320) / 2);
    EXPECT_TRUE(Is(Pixel(minX + 3, 3), Panel));
}

struct RewardTimeCase {
    const char* name;
    double seconds; // how long the view is up before its close button is tapped
    bool rewarded;
};

// Takes the parameter through WithParamInterface because the base fixture is already a test class;
// TestWithParam would bring in a second one.
class RewardedFrames : public WebViewFrames, public ::testing::WithParamInterface<RewardTimeCase> {};

TEST_P(RewardedFrames, ClosingAfterTheViewTimeRewards) {
    auto ad = Show<Rewarded>(AdUnit::Rewarded, "reward");
    ASSERT_NE(ad, nullptr);
    // Starts empty so that a missing report differs from a refused reward: the early case must
    // report false, not stay silent.
    std::optional<bool> result;
    ad->HiddenWithResult() += [&](bool grant) { result = grant; };
    // Converts seconds to frames of 1/60 s, so 1.0 gives 60 frames. The frames played by Show and
    // Tap come on top, which puts the second case past the view time when the button is released.
    PlayFrames(static_cast<int>(GetParam().seconds * 60.0));
    Tap(Width - 20, Height - 20);
    PlayFrames(3);
    EXPECT_EQ(result, std::optional<bool>(GetParam().rewarded));
}

// The rewarded case uses the view's own constant, so it follows any change to the default view
// time.
INSTANTIATE_TEST_SUITE_P(, RewardedFrames,
                         ::testing::Values(RewardTimeCase{"Early", 1.0, false},
                                           RewardTimeCase{"AfterViewTime", DesktopWebViews::DefaultRewardedViewTime, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Vantrel::CrossPromo::Testing
