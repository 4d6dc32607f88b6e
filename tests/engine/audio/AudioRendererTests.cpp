/*
 * Feeds hand-made voices to the renderer and compares the 16-bit stereo frames it produces. Submit
 * hands over the current set of voices, and each Render call mixes them and moves their positions
 * on. Clips and renderer both run at 100 Hz, so at pitch 1 one output frame is one clip frame.
 * With the ramp clip a sample's value tells which frame was read.
 */
#include "engine/audio/AudioRenderer.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

// A clip whose left channel counts up by 100 a frame and whose right channel counts down.
std::shared_ptr<AudioClip> Ramp(int frames) {
    // At 100 Hz frame i lies at i / 100 s and holds i * 100 on the left, so time 0.05 reads 500.
    // Samples are interleaved, left before right.
    auto clip = std::make_shared<AudioClip>("ramp", frames, 2, 100);
    std::vector<std::int16_t> pcm;
    for (int i = 0; i < frames; ++i) {
        pcm.push_back(static_cast<std::int16_t>(i * 100));
        pcm.push_back(static_cast<std::int16_t>(-i * 100));
    }
    clip->SetDeviceSamples(std::move(pcm), 100);
    return clip;
}

AudioVoice Voice(std::uint64_t id, std::shared_ptr<AudioClip> clip, double time = 0.0) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.time = time;
    return v;
}

// Rendering moves the voices on by the given number of frames, so a second call continues where
// the first ended. The left channel is every other entry, starting with the first.
std::vector<int> Left(AudioRenderer& renderer, int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
    renderer.Render(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(out[static_cast<size_t>(i) * 2]);
    return left;
}

struct RateCase {
    float pitch;
    double time;
    std::vector<int> left;
};

class RendererRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(RendererRates, PitchIsTheStepThroughTheSamples) {
    const RateCase c = GetParam();
    AudioRenderer renderer(100);
    AudioVoice v = Voice(1, Ramp(10), c.time);
    v.pitch = c.pitch;
    renderer.Submit({&v, 1});
    EXPECT_EQ(Left(renderer, static_cast<int>(c.left.size())), c.left);
}

// Pitch 0.5 falls between frames and must blend them, hence 50 and 150. Pitch -1 from 0.09 s
// starts at frame 9 and walks back. From 0.08 s only frames 8 and 9 are left, and the rest is
// filled with zeros.
INSTANTIATE_TEST_SUITE_P(
    , RendererRates,
    ::testing::Values(RateCase{1.0f, 0.0, {0, 100, 200, 300}}, RateCase{2.0f, 0.0, {0, 200, 400, 600}},
                      RateCase{0.5f, 0.0, {0, 50, 100, 150}},
                      RateCase{1.0f, 0.05, {500, 600, 700}}, // starts at the mixer's time
                      RateCase{-1.0f, 0.09, {900, 800, 700}},
                      RateCase{1.0f, 0.08, {800, 900, 0, 0}})); // then ends: silence

TEST(AudioRenderer, GainAndPanShapeTheChannels) {
    AudioRenderer renderer(100);
    // Frame 5 holds 500 and -500. Half gain makes the right -250, and the full pan takes the left
    // to 0.
    AudioVoice v = Voice(1, Ramp(10), 0.05);
    v.gain = 0.5f;
    v.pan = 1.0f;
    renderer.Submit({&v, 1});
    std::vector<std::int16_t> out(2);
    renderer.Render(out.data(), 1);
    EXPECT_EQ(out[0], 0) << "fully right: nothing on the left";
    EXPECT_EQ(out[1], -250);
}

TEST(AudioRenderer, LoopingVoicesWrapAndVoicesAddUp) {
    AudioRenderer renderer(100);
    std::vector<AudioVoice> voices{Voice(1, Ramp(3)), Voice(2, Ramp(10), 0.05)};
    voices[0].loop = true;
    renderer.Submit(voices);
    // The looping three-frame voice gives 0, 100, 200, 0, 100 and the other 500 to 900. Added
    // frame by frame they make these sums.
    EXPECT_EQ(Left(renderer, 5), (std::vector<int>{500, 700, 900, 800, 1000}));
}

TEST(AudioRenderer, AVoiceKeepsItsOwnPositionUntilItsIdChanges) {
    AudioRenderer renderer(100);
    AudioVoice v = Voice(1, Ramp(10));
    renderer.Submit({&v, 1});
    // The result is dropped: the call is there to move the voice on to frame 3, which holds 300.
    Left(renderer, 3);
    v.time = 0.0; // the mixer's position lags; the renderer keeps its own
    renderer.Submit({&v, 1});
    EXPECT_EQ(Left(renderer, 1), (std::vector<int>{300}));
    // A new id counts as a new voice, so this time the submitted position is used and frame 7 is
    // read.
    v.id = 2;
    v.time = 0.07;
    renderer.Submit({&v, 1});
    EXPECT_EQ(Left(renderer, 1), (std::vector<int>{700}));
    renderer.Submit({});
    EXPECT_EQ(renderer.activeVoices(), 0);
    EXPECT_EQ(Left(renderer, 1), (std::vector<int>{0})) << "voices left out of a submission stop";
}

TEST(AudioRenderer, ClipsWithoutDeviceSamplesAreSilent) {
    AudioRenderer renderer(100);
    // The clip claims 100 frames but was given no samples, so its length must not be trusted when
    // reading.
    AudioVoice v = Voice(1, std::make_shared<AudioClip>("header only", 100, 1, 100));
    renderer.Submit({&v, 1});
    EXPECT_EQ(Left(renderer, 2), (std::vector<int>{0, 0}));
}

TEST(AudioRenderer, LoudMixesClipInsteadOfWrappingAround) {
    AudioRenderer renderer(100);
    auto clip = std::make_shared<AudioClip>("loud", 1, 2, 100);
    // Two such voices add up to 60000, which is held at 32767. Cut to 16 bits it would wrap to
    // -5536 and be heard as a loud crack.
    clip->SetDeviceSamples({30000, -30000}, 100);
    std::vector<AudioVoice> voices{Voice(1, clip), Voice(2, clip)};
    renderer.Submit(voices);
    std::vector<std::int16_t> out(2);
    renderer.Render(out.data(), 1);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

} // namespace
