// The embedded square, its controller and the sample player, on the ten-colour clip.
#include "UnitTestService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "framework/crosspromo/EmbeddedSquare.h"
#include "framework/crosspromo/EmbeddedSquareController.h"
#include "framework/crosspromo/samples/NativeAdVideoPlayer.h"
#include "framework/kernel/Exceptions.h"

#include <gtest/gtest.h>

#include <thread>

namespace Vantrel::CrossPromo::Testing {

ENGINE_REFLECT_BASES(StoreOpenerClickTarget, "UnitTests.CrossPromo.StoreOpenerClickTarget", BASES(IClickTarget));

namespace {

using FilteredLogger::Severity;
using Vantrel::Testing::LogCapture;

std::string ClipPath() { return std::string(RACER_SOURCE_DIR) + "/tests/engine/render/video/ten-colours.mp4"; }

// ReadPixels takes its pixels from the active render texture, so the texture is made active for
// the read and the previous one is put back afterwards. Only a single pixel is copied, into a 1 by
// 1 texture.
Engine::Color32 PixelOf(Engine::RenderTexture& texture, int x, int y) {
    Engine::Texture2D readBack(1, 1, Engine::TextureFormat::RGBA32, false);
    Engine::RenderTexture* previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(&texture);
    readBack.ReadPixels(Engine::Rect{static_cast<float>(x), static_cast<float>(y), 1, 1}, 0, 0);
    Engine::RenderTexture::SetActive(previous);
    return Engine::Color32::FromColor(readBack.GetPixel(0, 0));
}

// Counts what a square raises.
struct SquareEvents {
    // The handlers capture this, so the counters must stay at one address for as long as the
    // square can raise events. Watch doesn't touch hideHandler; the callback given to Show in
    // ShowSquare counts that one.
    int shown = 0, hidden = 0, failed = 0, clicked = 0, hideHandler = 0;
    void Watch(EmbeddedSquare& square) {
        square.Shown() += [this] { ++shown; };
        square.Hidden() += [this] { ++hidden; };
        square.ShowFailed() += [this] { ++failed; };
        square.Clicked() += [this] { ++clicked; };
    }
};

// Exceptions handed to the policy (which only announces them in tests).
struct Reported {
    std::vector<std::string> messages;
    // Kept as a member so that the destructor removes the same delegate the constructor added. It
    // writes to messages through this, so it must not stay subscribed once the object is gone.
    Engine::Delegate<void(const std::exception&)> handler{[this](const std::exception& e) { messages.push_back(e.what()); }};
    Reported() { Exceptions::WouldThrow += handler; }
    ~Reported() { Exceptions::WouldThrow -= handler; }
};

class EmbeddedSquareTest : public UnitServiceTest {
protected:
    // The surface is shared by the whole suite, so it is closed once here and not after each test.
    static void TearDownTestSuite() {
        Engine::Testing::CloseSharedSurface();
        UnitServiceTest::TearDownTestSuite();
    }
    void SetUp() override {
        UnitServiceTest::SetUp();
        // Can be null where no headless surface is available. Tests that read pixels check it
        // first, and the others run without it.
        surface = Engine::Testing::SharedSurface(64, 48);
        target = std::make_shared<Engine::RenderTexture>(64, 64, 0);
        host = Engine::GameObject::Create("Square host");
    }
    void TearDown() override {
        // The square is let go before its target texture and before the base fixture takes down
        // the service.
        square.reset();
        target.reset();
        UnitServiceTest::TearDown();
    }

    // Two campaigns, A and B, each playing the clip.
    void StartWithTwoCampaigns(const std::string& crossPromo = "") {
        StartService(crossPromo);
        // Both campaigns play the same clip, so tests tell them apart by the promoted app id and
        // not by the picture. A is delivered first and is the one shown first.
        Deliver(AdUnit::EmbeddedSquare, {Campaign("com.loopback.a", ClipPath()), Campaign("com.loopback.b", ClipPath())});
    }
    void ShowSquare() {
        square = service->GetAd<EmbeddedSquare>("default");
        ASSERT_TRUE(square);
        // Subscribed before Show, because Shown is raised during that call and would otherwise be
        // missed.
        events.Watch(*square);
        square->Show(target, host, [this](EmbeddedSquare&) { ++events.hideHandler; });
    }

    Engine::HeadlessSurface* surface = nullptr;
    std::shared_ptr<Engine::RenderTexture> target;
    Engine::GameObject* host = nullptr;
    std::shared_ptr<EmbeddedSquare> square;
    SquareEvents events;
};

TEST_F(EmbeddedSquareTest, ShowPlaysTheCreationAndReportsOneImpressionThatAdvancesTheQueue) {
    StartWithTwoCampaigns();
    // The cast also checks that the service made the specialised controller for this unit.
    auto* controller = dynamic_cast<EmbeddedSquareController*>(service->GetAdUnitController(AdUnit::EmbeddedSquare));
    ASSERT_NE(controller, nullptr);
    ShowSquare();
    EXPECT_EQ(events.shown, 1);
    ASSERT_NE(square->VideoPlayer(), nullptr);
    EXPECT_EQ(square->VideoPlayer()->url(), ClipPath());
    EXPECT_EQ(square->VideoPlayer()->audioOutputMode(), Engine::VideoAudioOutputMode::None);
    EXPECT_FALSE(square->VideoPlayer()->isLooping());
    EXPECT_EQ(square->DisplayedAdInfo()->PromotedAppId(), "com.loopback.a");
    if (surface) {
        // The clip's first colour, before any game time passes.
        ASSERT_TRUE(PlayUntil([&] { return square->VideoPlayer()->isPrepared(); }, 0.0));
        // Each channel may differ by up to 12, since video decoding doesn't return exact colours.
        EXPECT_TRUE(Engine::Testing::Near(PixelOf(*target, 32, 32), {255, 0, 0, 255}, 12));
    }
    ASSERT_TRUE(PlayUntil([&] { return Impressions("com.loopback.a") == 1; }));
    // The wait ends at the first impression, so these frames give a second one the chance to show
    // up before the exact count.
    PlayFrames(3);
    EXPECT_EQ(Impressions("com.loopback.a"), 1u);
    EXPECT_EQ(Impressions("com.loopback.b"), 0u);
    // The queue moved on: the next square is B's.
    auto next = service->GetAd<EmbeddedSquare>("default");
    ASSERT_TRUE(next);
    // Nothing was hidden or clicked; the impression alone moved the queue from A to B.
    EXPECT_EQ(next->DisplayedAdInfo()->PromotedAppId(), "com.loopback.b");
}

TEST_F(EmbeddedSquareTest, AtTheLoopPointTheNextCreationPlaysWithItsOwnImpression) {
    StartWithTwoCampaigns();
    ShowSquare();
    // The same square object raises Shown a second time, so a caller keeps its reference across
    // creations.
    ASSERT_TRUE(PlayUntil([&] { return events.shown == 2; }));
    EXPECT_EQ(square->DisplayedAdInfo()->PromotedAppId(), "com.loopback.b");
    ASSERT_TRUE(PlayUntil([&] { return Impressions("com.loopback.b") == 1; }));
    EXPECT_EQ(Impressions("com.loopback.a"), 1u);
    // Moving to the next creation isn't a hide, so neither the event nor the host's handler should
    // fire.
    EXPECT_EQ(events.hidden, 0);
}

TEST_F(EmbeddedSquareTest, ManualModeWithoutLoopingHidesAfterTheFirstPlay) {
    StartWithTwoCampaigns();
    LogCapture logs(Severity::Info);
    ShowSquare();
    // Set after Show but before the clip ends, which is early enough because the choice between
    // next creation and hiding is made at the end of the play.
    square->AutoDisplayNextCreation = false;
    square->LoopCreationInManualMode = false;
    ASSERT_TRUE(PlayUntil([&] { return events.hidden == 1; }));
    // B was delivered too, yet manual mode doesn't fetch it: the square ends as if no ad were
    // left.
    EXPECT_TRUE(logs.Contains("[CP] No ad is available for embedded square."));
    EXPECT_EQ(events.shown, 1);
    EXPECT_EQ(events.hideHandler, 1);
    EXPECT_TRUE(square->IsDestroyed());
    // A hidden square gives up its player, so callers must expect null from VideoPlayer() after
    // the end.
    EXPECT_EQ(square->VideoPlayer(), nullptr);
}

TEST_F(EmbeddedSquareTest, ManualModeWithLoopingKeepsTheCreationAndCountsNoFurtherImpression) {
    StartWithTwoCampaigns();
    ShowSquare();
    square->AutoDisplayNextCreation = false;
    square->LoopCreationInManualMode = true;
    // Looping is read when the creation starts.
    square->VideoPlayer()->SetIsLooping(true);
    // The time played has to outlast the clip, or the loop point would never be reached and the
    // counts would prove nothing.
    PlaySeconds(2.5);
    EXPECT_EQ(events.shown, 1);
    EXPECT_EQ(events.hidden, 0);
    EXPECT_EQ(Impressions("com.loopback.a"), 1u);
    EXPECT_EQ(Impressions("com.loopback.b"), 0u);
}

TEST_F(EmbeddedSquareTest, TheFirstClickOpensTheStoreAndTheSecondShowsTheNextCreationOnce) {
    StartWithTwoCampaigns(R"("embeddedSquareConfiguration": {"behaviourOnClick": 1, "nextVideoDelay": 0})");
    LogCapture logs(Severity::Info);
    ShowSquare();
    square->Click();
    EXPECT_EQ(events.clicked, 1);
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"market://details?id=com.loopback.a"}));
    EXPECT_EQ(events.shown, 1);
    // The store hand-off must finish before the next click, as a click during a pending hand-off
    // is ignored.
    PlayFrames(2);
    EXPECT_TRUE(square->DisplayedAdInfo()->AlreadyClicked());
    square->Click();
    EXPECT_EQ(events.clicked, 2);
    // With nextVideoDelay at 0 the next creation is shown inside Click itself, so no frames are
    // played before this check.
    EXPECT_EQ(events.shown, 2);
    EXPECT_EQ(square->DisplayedAdInfo()->PromotedAppId(), "com.loopback.b");
    const auto texts = logs.Texts();
    // Shown twice and one attempt logged: the first click must not have tried to create the next
    // ad.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "[CP] Attempt to create the next ad in Embedded square."), 1);
}

TEST_F(EmbeddedSquareTest, WithoutTheConfigurationAClickLogsAnErrorAndShowsTheNextVideoAtOnce) {
    StartWithTwoCampaigns(R"("embeddedSquareConfiguration": {"behaviourOnClick": 0})");
    ShowSquare();
    // Replaced only after ShowSquare, so the square starts with a configuration and the click then
    // finds none.
    CoreSeam::SetConfigSource([] { return std::shared_ptr<Config::Config>(); });
    LogCapture logs(Severity::Error);
    square->Click();
    // The error is logged once, and the store still opens: a missing configuration must not cost
    // the click.
    EXPECT_EQ(logs.Texts().size(), 1u);
    EXPECT_EQ(OpenedUrls().size(), 1u);
    PlayFrames(2);
    square->Click();
    EXPECT_EQ(events.shown, 2);
    EXPECT_EQ(square->DisplayedAdInfo()->PromotedAppId(), "com.loopback.b");
}

TEST_F(EmbeddedSquareTest, AClickWhileTheHandOffIsPendingIsIgnored) {
    StartWithTwoCampaigns(R"("embeddedSquareConfiguration": {"behaviourOnClick": 0})");
    ShowSquare();
    // Holds the click target's result open, so the hand-off stays pending until TrySetResult
    // below.
    StoreOpenerClickTarget::held.emplace();
    square->Click();
    square->Click();
    EXPECT_EQ(events.clicked, 1);
    // The URL is opened although the result is still held, which shows that the second click was
    // dropped and not queued.
    EXPECT_EQ(OpenedUrls().size(), 1u);
    StoreOpenerClickTarget::held->TrySetResult(true);
    // Completion needs frames to reach the square; after that clicks count again, taking the total
    // from 1 to 2.
    PlayFrames(2);
    square->Click();
    EXPECT_EQ(events.clicked, 2);
}

TEST_F(EmbeddedSquareTest, HideTwiceRaisesHiddenOnceAndReportsTheDisposedAd) {
    StartWithTwoCampaigns();
    ShowSquare();
    Reported reported;
    square->Hide();
    // The second call meets a disposed ad: it raises no event and calls no handler, but hands an
    // exception to the policy.
    square->Hide();
    EXPECT_EQ(events.hidden, 1);
    EXPECT_EQ(events.hideHandler, 1);
    ASSERT_EQ(reported.messages.size(), 1u);
    EXPECT_EQ(reported.messages[0],
              "This ad is disposed and should no longer be used. Request new ad through the service.");
    // Show on a disposed square reports through ShowFailed. The message count was checked earlier,
    // so a report from this call doesn't affect it.
    square->Show(target, host, [](EmbeddedSquare&) {});
    EXPECT_EQ(events.failed, 1);
}

TEST_F(EmbeddedSquareTest, ShowChecksItsArgumentsAndTheInterfaceFormIsNotSupported) {
    StartWithTwoCampaigns();
    square = service->GetAd<EmbeddedSquare>("default");
    ASSERT_TRUE(square);
    events.Watch(*square);
    Reported reported;
    // Each call fills in one more argument, so the messages reveal the order of the checks:
    // handler first, then host, then target texture.
    square->Show(nullptr, nullptr, nullptr);
    square->Show(nullptr, nullptr, [](EmbeddedSquare&) {});
    square->Show(nullptr, host, [](EmbeddedSquare&) {});
    // Going through IAd reaches the Show without arguments, which can't work here because a square
    // needs a texture and a host.
    static_cast<IAd&>(*square).Show();
    ASSERT_EQ(reported.messages.size(), 4u);
    EXPECT_NE(reported.messages[0].find("hideElementDisplayingAdHandler"), std::string::npos);
    EXPECT_NE(reported.messages[1].find("host"), std::string::npos);
    EXPECT_NE(reported.messages[2].find("targetTexture"), std::string::npos);
    EXPECT_NE(reported.messages[3].find("cast the ad to EmbeddedSquare"), std::string::npos);
    // A rejected Show must leave no trace: no event and no player.
    EXPECT_EQ(events.shown, 0);
    EXPECT_EQ(square->VideoPlayer(), nullptr);
}

TEST_F(EmbeddedSquareTest, ShowFromAWorkerThreadStartsOnTheMainThread) {
    StartWithTwoCampaigns();
    square = service->GetAd<EmbeddedSquare>("default");
    ASSERT_TRUE(square);
    events.Watch(*square);
    std::thread worker([&] { square->Show(target, host, [](EmbeddedSquare&) {}); });
    // Joining first means that Show has returned on the worker, so a count of 0 shows it deferred
    // the start, and the counters aren't read while another thread runs.
    worker.join();
    EXPECT_EQ(events.shown, 0);
    // A single frame on the main thread is enough to run the deferred start.
    PlayFrames(1);
    EXPECT_EQ(events.shown, 1);
    EXPECT_NE(square->VideoPlayer(), nullptr);
}

TEST_F(EmbeddedSquareTest, WithoutAutomaticImpressionsEachImpressCountsOne) {
    StartWithTwoCampaigns();
    square = service->GetAd<EmbeddedSquare>("default");
    ASSERT_TRUE(square);
    // Must be set before Show, or the automatic impression could already be under way.
    square->AutoExecuteImpression = false;
    square->Show(target, host, [](EmbeddedSquare&) {});
    // Gives an unwanted automatic impression time to arrive before the zero is checked.
    PlayFrames(10);
    EXPECT_EQ(Impressions("com.loopback.a"), 0u);
    square->Impress();
    ASSERT_TRUE(PlayUntil([&] { return Impressions("com.loopback.a") == 1; }));
}

TEST_F(EmbeddedSquareTest, TheSamplePlayerShowsASquareFromTheQueueOnItsRawImage) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    // The loopback campaign folder's embedded video, as its download would have left it.
    StartService();
    Deliver(AdUnit::EmbeddedSquare,
            {Campaign("com.loopback.a", std::string(RACER_SOURCE_DIR) + "/tools/servers/campaign/campaign/embedded.mp4")});
    Engine::GameObject* object = Engine::GameObject::Create("Sample");
    auto* raw = object->AddComponent<Engine::RawImage>();
    // Starts disabled so that the later check proves the sample itself switched the image on.
    raw->SetEnabled(false);
    // The sample is added while the object is inactive, so rawImage can be assigned before
    // SetActive(true) brings the component to life.
    object->SetActive(false);
    auto* sample = object->AddComponent<Samples::NativeAdVideoPlayer>();
    sample->rawImage = Engine::Ref<Engine::RawImage>(raw);
    object->SetActive(true);
    ASSERT_TRUE(sample->RenderTarget());
    EXPECT_EQ(sample->RenderTarget()->width(), 512);
    // The image must display the very texture the sample renders into, not a copy.
    EXPECT_EQ(raw->texture(), sample->RenderTarget());
    ASSERT_TRUE(PlayUntil([&] { return sample->IsShowingAd(); }));
    EXPECT_TRUE(raw->enabled());
    ASSERT_TRUE(sample->CurrentAd());
    EXPECT_EQ(sample->CurrentAd()->DisplayedAdInfo()->PromotedAppId(), "com.loopback.a");
    ASSERT_TRUE(PlayUntil([&] { return sample->CurrentAd()->VideoPlayer()->isPrepared(); }, 0.0));
    // Column 256 is the middle of the 512 pixel wide target, away from any edge.
    EXPECT_TRUE(Engine::Testing::Near(PixelOf(*sample->RenderTarget(), 256, 256), {255, 0, 0, 255}, 12));
    // Its hide handler frees it for the next square.
    sample->CurrentAd()->Hide();
    // Hiding the ad runs the handler the sample passed to Show, which clears its showing state and
    // switches the image off again, without a frame in between.
    EXPECT_FALSE(sample->IsShowingAd());
    EXPECT_FALSE(raw->enabled());
    // The sample is destroyed and a frame played while the test's service is still up, before
    // TearDown starts.
    Engine::Object::Destroy(object);
    PlayFrames(1);
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
