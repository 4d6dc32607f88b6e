// Interactive icons: handing out, pictures (still and animated), impressions, clicks and unloading.
#include "UnitTestService.h"

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "framework/crosspromo/interactiveicons/IconDisplay.h"
#include "framework/crosspromo/interactiveicons/InteractiveIcon.h"
#include "framework/crosspromo/interactiveicons/InteractiveIconsController.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Vantrel::CrossPromo::InteractiveIcons::Testing {
namespace {

using CrossPromo::Testing::UnitServiceTest;

std::string GifIcon() { return std::string(RACER_SOURCE_DIR) + "/tests/framework/crosspromo/codecs/gif/two-frames.gif"; }
std::string PngIcon() { return std::string(RACER_SOURCE_DIR) + "/tools/servers/campaign/campaign/icon.png"; }

// Fixture for icons used without any display. The tests take icons from the service themselves and
// drive show, click and destroy by hand.
class InteractiveIconsTest : public UnitServiceTest {
protected:
    // The time scale is global, and the animation test sets it to 0. Restoring it here works even
    // when an assertion ends that test halfway.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        UnitServiceTest::TearDown();
    }
    // The cast is to a reference, so a controller of another type throws std::bad_cast instead of
    // giving a null pointer.
    InteractiveIconsController& Controller() {
        return dynamic_cast<InteractiveIconsController&>(*service->GetAdUnitController(AdUnit::InteractiveIcon));
    }
    std::shared_ptr<InteractiveIcon> Next() { return service->GetAd<InteractiveIcon>(); }
    // Frames of `delta` game seconds.
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i)
            world->StepFrame(delta);
    }
    // Starts the service, delivers one campaign, takes its icon and shows it, then waits for
    // either outcome. Null means nothing was handed out. The service is started on each call, so a
    // test that calls twice has to stop it in between.
    std::shared_ptr<InteractiveIcon> ShownIcon(const std::string& app, const std::string& path) {
        StartService();
        Deliver(AdUnit::InteractiveIcon, {Campaign(app, path)});
        auto icon = Next();
        if (!icon) return nullptr;
        // Taken after the hand-out and before the show, so a later comparison tells whether
        // showing or an impression moved the queue.
        indexAfterHandOut = Controller().GetQueue("default")->CurrentAdIndex();
        icon->Shown() += [this] { ++shown; };
        icon->ShowFailed() += [this] { ++failed; };
        icon->Show();
        // Zero-length frames keep game time at rest while the picture loads, so an animation has
        // not advanced when the test takes over.
        PlayUntil([&] { return shown + failed > 0; }, 0.0);
        return icon;
    }

    int shown = 0, failed = 0;
    int indexAfterHandOut = -1;
};

// One app may have only one live icon at a time, whatever the number of its creatives in the
// queue.
TEST_F(InteractiveIconsTest, AnAppWithALiveIconIsPassedOverUntilItsIconIsDestroyed) {
    StartService();
    // Two creatives of one app: the walk comes back to it.
    Deliver(AdUnit::InteractiveIcon, {Campaign("com.loopback.a", PngIcon()), Campaign("com.loopback.a", PngIcon())});
    const std::shared_ptr<AdQueue> queue = Controller().GetQueue("default");
    ASSERT_TRUE(queue);
    auto first = Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->PromotedAppId(), "com.loopback.a");
    EXPECT_EQ(first->Id().size(), 36u);
    EXPECT_EQ(first->Asset(), PngIcon());
    EXPECT_EQ(queue->CurrentAdIndex(), 1);
    EXPECT_EQ(Next(), nullptr);
    // The refused request moved the index as well, from 1 back round to 0, although it handed out
    // nothing.
    EXPECT_EQ(queue->CurrentAdIndex(), 0);
    // The test still holds the pointer, so it is the call to Destroy that frees the app and not
    // the end of the last reference.
    first->Destroy();
    EXPECT_TRUE(first->IsUnloaded());
    auto again = Next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PromotedAppId(), "com.loopback.a");
    EXPECT_NE(again->Id(), first->Id());
}

TEST_F(InteractiveIconsTest, TwoAppsGiveTwoIconsThenNone) {
    StartService();
    Deliver(AdUnit::InteractiveIcon, {Campaign("com.loopback.a", PngIcon()), Campaign("com.loopback.b", GifIcon())});
    auto a = Next(), b = Next();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->PromotedAppId(), b->PromotedAppId());
    EXPECT_EQ(Next(), nullptr);
    // Both icons are still held by the test, so both count as live when the third request comes
    // back empty.
    EXPECT_EQ(Controller().LiveIconCount(), 2u);
}

// Follows the frame clock with steps of 0.03 s against delays of 100 ms and 500 ms, then checks
// that the impression is counted once and that destroying frees the textures.
TEST_F(InteractiveIconsTest, ATwoFrameGifStartsStillThenCyclesByGameTime) {
    const int texturesBefore = Engine::Texture::liveCount();
    auto icon = ShownIcon("com.loopback.a", GifIcon());
    ASSERT_TRUE(icon);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(icon->IsVisible());
    InteractiveIconsUI::IconDisplay* display = icon->Display();
    // The icon is shown with its still picture before the animation frames are necessarily there,
    // so they are awaited separately.
    ASSERT_TRUE(PlayUntil([&] { return display->Frames().size() == 2; }, 0.0));
    auto still = icon->Tex();
    ASSERT_TRUE(still);
    auto frame1 = display->Frames()[0].texture, frame2 = display->Frames()[1].texture;
    EXPECT_EQ(display->Frames()[0].delayInMilliseconds, 100);
    EXPECT_EQ(display->Frames()[1].delayInMilliseconds, 500);
    // The still picture is the first frame.
    EXPECT_EQ(still->GetPixels32()[0].r, frame1->GetPixels32()[0].r);
    EXPECT_EQ(still->GetPixels32()[7].g, frame1->GetPixels32()[7].g);

    // Three steps make 0.09 s, just short of the first delay of 0.1 s. The next three reach 0.18
    // s, and the change falls at 0.12 s.
    Frames(3, 0.03);
    EXPECT_EQ(icon->Tex(), still);
    Frames(3, 0.03);
    EXPECT_EQ(icon->Tex(), frame2);
    Engine::Time::SetTimeScale(0.0f);
    // These steps would add up to 1.8 s, more than three times the second delay, but at a time
    // scale of 0 they count for nothing.
    Frames(60, 0.03);
    EXPECT_EQ(icon->Tex(), frame2);
    Engine::Time::SetTimeScale(1.0f);
    // The second frame had been on for 0.06 s; twelve steps bring it to 0.42 s, still under 0.5 s.
    // The four steps after that bring it to 0.54 s.
    Frames(12, 0.03);
    EXPECT_EQ(icon->Tex(), frame2);
    // A little over 0.5 s after the change back comes the first frame.
    Frames(4, 0.03);
    EXPECT_EQ(icon->Tex(), frame1);

    ASSERT_TRUE(PlayUntil([&] { return Impressions("com.loopback.a") == 1; }));
    // The extra frames give a second impression the chance to appear before the count is read
    // again.
    PlayFrames(3);
    EXPECT_EQ(Impressions("com.loopback.a"), 1u);
    // Impressions do not move the queue: only handing out does.
    EXPECT_EQ(Controller().GetQueue("default")->CurrentAdIndex(), indexAfterHandOut);

    // These local pointers also keep textures alive, so they are released first; otherwise the
    // live count could not return to its starting value.
    still.reset();
    frame1.reset();
    frame2.reset();
    icon->Destroy();
    EXPECT_EQ(icon->Tex(), nullptr);
    EXPECT_EQ(Engine::Texture::liveCount(), texturesBefore);
}

// A still picture shows without ever getting animation frames, while a missing file raises
// ShowFailed and leaves the icon neither ready nor visible, with no impression sent.
TEST_F(InteractiveIconsTest, AStillPictureHasNoFramesAndAMissingOneFails) {
    auto png = ShownIcon("com.loopback.a", PngIcon());
    ASSERT_TRUE(png);
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(png->IsReady());
    EXPECT_EQ(png->Tex()->width(), 8);
    PlayFrames(5, 0.0);
    EXPECT_TRUE(png->Display()->Frames().empty());
    // ShownIcon starts the service again for the second half. Only the shown counter needs a
    // reset, because nothing has failed so far.
    StopService();

    shown = 0;
    auto missing = ShownIcon("com.loopback.b", PngIcon() + ".missing.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(missing->IsVisible());
    EXPECT_FALSE(missing->IsReady());
    PlayFrames(5);
    EXPECT_EQ(Impressions("com.loopback.b"), 0u);
}

// The extension is compared with its case, so the same two-frame file under the name .GIF is shown
// but not animated.
TEST_F(InteractiveIconsTest, AnUpperCaseGifExtensionIsAStillPicture) {
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / "racer-icon-test.GIF";
    std::filesystem::copy_file(GifIcon(), copy, std::filesystem::copy_options::overwrite_existing);
    auto icon = ShownIcon("com.loopback.a", copy.string());
    ASSERT_TRUE(icon);
    EXPECT_EQ(shown, 1);
    PlayFrames(10, 0.0);
    EXPECT_TRUE(icon->Display()->Frames().empty());
    icon->Destroy();
    std::filesystem::remove(copy);
}

TEST_F(InteractiveIconsTest, AClickOpensTheStoreAndRaisesClicked) {
    auto icon = ShownIcon("com.loopback.a", PngIcon());
    ASSERT_TRUE(icon);
    int clicked = 0;
    icon->Clicked() += [&] { ++clicked; };
    icon->Click();
    // The click event arrives after some frames rather than inside Click, so the store address is
    // checked only once it has been raised.
    ASSERT_TRUE(PlayUntil([&] { return clicked == 1; }));
    EXPECT_TRUE(icon->AlreadyClicked());
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"market://details?id=com.loopback.a"}));
    icon->Hide();
    EXPECT_FALSE(icon->IsVisible());
}

} // namespace
} // namespace Vantrel::CrossPromo::InteractiveIcons::Testing
