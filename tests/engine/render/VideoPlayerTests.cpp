/*
 * Plays a one-second clip of ten plain colours into a small render texture and reads its centre
 * pixel to tell which clip frame is showing. Real time and game time are kept apart: waiting in
 * real time lets the decoder work, while only world steps with a length above zero move the clip.
 * Tests that need a picture set the URL, wait for the first frame at game time zero, then step
 * 0.025 s at a time, so after n steps the clip is at frame n / 4, rounded down. A counter on the
 * loop-point event shows how often the end was reached.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Engine::Testing {
namespace {

// The clip made by tools/fixtures/make-video-fixture.sh: ten frames of 0.1 s, one colour each.
const Color32 ClipColours[10] = {{255, 0, 0, 255},   {0, 255, 0, 255},     {0, 0, 255, 255},
                                 {255, 255, 0, 255}, {255, 0, 255, 255},   {0, 255, 255, 255},
                                 {255, 255, 255, 255}, {0, 0, 0, 255},     {128, 128, 128, 255},
                                 {255, 128, 0, 255}};

std::string ClipPath() { return std::string(RACER_SOURCE_DIR) + "/tests/engine/render/video/ten-colours.mp4"; }

class VideoPlayback : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        target = std::make_shared<RenderTexture>(64, 64, 0);
        player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->SetRenderMode(VideoRenderMode::RenderTexture);
        player->SetTargetTexture(target);
        player->SetAudioOutputMode(VideoAudioOutputMode::None);
        player->loopPointReached += [this](VideoPlayer*) { ++loopPoints; };
    }
    void TearDown() override {
        // The time scale is static, so a test that left it at 0 would freeze the clips of those
        // after it.
        Time::SetTimeScale(1.0f);
        RenderTest::TearDown();
    }

    // Frames without game time until the clip's first frame is on the target, then a moment for the
    // decoder to get ahead.
    void WaitForFirstFrame() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Preparation takes real time, so it is polled, for ten seconds at most. Steps of 0.0 s
        // let the player take in decoded frames without moving the clip.
        while (!player->isPrepared() && std::chrono::steady_clock::now() < deadline) {
            world->Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(player->isPrepared());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Color32 Centre() { return TexturePixel(*target, 32, 32); }

    std::shared_ptr<RenderTexture> target;
    VideoPlayer* player = nullptr;
    int loopPoints = 0;
};

TEST_F(VideoPlayback, TheClipPlaysByItselfAndItsColoursFollowGameTime) {
    player->SetUrl(ClipPath());
    // Playing from the moment the URL is set, without a call to Play and before anything is
    // decoded.
    EXPECT_TRUE(player->isPlaying());
    WaitForFirstFrame();
    EXPECT_EQ(player->width(), 64);
    EXPECT_EQ(player->height(), 64);
    EXPECT_TRUE(Near(Centre(), ClipColours[0], 12));
    // Frames of 0.025 s: the middle of frame k is reached after 4k + 2 of them.
    int stepped = 0;
    for (int k = 1; k < 10; ++k) {
        // The step count carries over between frames: 6 steps reach 0.15 s, the middle of frame 1,
        // and each later frame takes 4 more. Sampling mid-frame leaves 0.05 s to either side.
        for (; stepped < 4 * k + 2; ++stepped) world->Step(1, 0.025);
        EXPECT_EQ(player->frame(), k);
        EXPECT_TRUE(Near(Centre(), ClipColours[k], 12)) << "frame " << k;
    }
    EXPECT_EQ(loopPoints, 0);
    // 38 steps have reached 0.95 s; these 4 lead to 1.05 s, just past the end.
    world->Step(4, 0.025);
    EXPECT_EQ(loopPoints, 1);
    EXPECT_FALSE(player->isPlaying());
    world->Step(20, 0.025);
    EXPECT_EQ(loopPoints, 1);
    // The target keeps the last picture; no sound was made.
    EXPECT_TRUE(Near(Centre(), ClipColours[9], 12));
    EXPECT_EQ(player->gameObject()->GetComponent<AudioSource>(), nullptr);
}

TEST_F(VideoPlayback, ALoopingClipStartsOverAtItsEnd) {
    player->SetIsLooping(true);
    player->SetUrl("file://" + ClipPath());
    WaitForFirstFrame();
    // 41 steps are 1.025 s, past the end by a single step, so the end is reported once.
    world->Step(41, 0.025);
    EXPECT_EQ(loopPoints, 1);
    EXPECT_TRUE(player->isPlaying());
    WaitForFirstFrame();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(Near(Centre(), ClipColours[0], 12));
    world->Step(6, 0.025);
    EXPECT_TRUE(Near(Centre(), ClipColours[1], 12));
}

TEST_F(VideoPlayback, ANewUrlWhilePlayingStartsTheNewClip) {
    player->SetUrl(ClipPath());
    WaitForFirstFrame();
    // 22 steps are 0.55 s, the middle of frame 5.
    world->Step(22, 0.025);
    EXPECT_EQ(player->frame(), 5);
    player->SetUrl("file://" + ClipPath());
    // The old clip's prepared state is dropped at once, before any step; otherwise the wait below
    // would return without the new clip's first frame.
    EXPECT_FALSE(player->isPrepared());
    WaitForFirstFrame();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(Near(Centre(), ClipColours[0], 12));
    EXPECT_EQ(loopPoints, 0);
}

TEST_F(VideoPlayback, TimeScaleZeroHoldsThePicture) {
    player->SetUrl(ClipPath());
    WaitForFirstFrame();
    world->Step(6, 0.025);
    ASSERT_EQ(player->frame(), 1);
    Time::SetTimeScale(0.0f);
    // 2.5 s of steps, more than twice the clip's length, yet it stays at 0.15 s.
    world->Step(100, 0.025);
    EXPECT_EQ(player->frame(), 1);
    EXPECT_TRUE(Near(Centre(), ClipColours[1], 12));
    Time::SetTimeScale(1.0f);
    // Four steps go from 0.15 s to 0.25 s, frame 2, so no time piled up during the hold.
    world->Step(4, 0.025);
    EXPECT_EQ(player->frame(), 2);
}

TEST_F(VideoPlayback, StopAndDestroyEndPlayback) {
    player->SetUrl(ClipPath());
    WaitForFirstFrame();
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // 1.5 s would run past the end if the clip were still playing.
    world->Step(60, 0.025);
    EXPECT_EQ(loopPoints, 0);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    // Destroyed while playing; the pointer to the player is not used after this.
    Object::Destroy(player->gameObject());
    world->Step(2, 0.025);
    EXPECT_EQ(loopPoints, 0);
}

TEST_F(VideoPlayback, AMissingFileStopsWithAnError) {
    player->SetUrl(ClipPath() + ".missing");
    // The failure need not show at once, so it is polled for up to 200 steps, leaving as soon as
    // playback stops.
    for (int i = 0; i < 200 && player->isPlaying(); ++i) {
        world->Step(1, 0.025);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(loopPoints, 0);
}

} // namespace
} // namespace Engine::Testing
