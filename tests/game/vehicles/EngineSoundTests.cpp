// The engine sound's loops: how they are made for the sound device and blended by engine speed.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/EngineSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>

namespace {

using Game::EngineSound;

TEST(EngineSoundLoops, WithoutASoundDeviceALoopHasItsLengthButNoSamples) {
    // The expectations below hold only while no device is open, so a frequency other than 0 stops
    // the test here.
    ASSERT_EQ(Engine::AudioClip::DeviceFrequency(), 0);
    const auto clip = EngineSound::Synthesise(EngineSound::Loop{}, 0.5f, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(clip->deviceSamples().empty());
    // A request for 1e9 seconds comes back as a 4 second loop.
    EXPECT_FLOAT_EQ(EngineSound::Synthesise(EngineSound::Loop{}, 1e9f, 0)->length(), 4.0f) << "kept short";
}

TEST(EngineSoundLoops, ForAnOpenDeviceALoopIsStereoAtItsRateAndRepeatsWithoutAJump) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = Engine::SdlAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    EngineSound::Loop loop;
    // The peak and seam checks below therefore cover only a loop without roughness.
    loop.roughness = 0.0f;
    const auto clip = EngineSound::Synthesise(loop, 0.5f, 1);
    // The backend is closed before the clip is read, so the clip has to keep its rate and samples
    // without it.
    backend.reset();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->deviceFrequency(), Engine::SdlAudioBackend::kFrequency);
    const auto samples = clip->deviceSamples();
    // Samples are interleaved, two entries for each frame of the clip.
    ASSERT_EQ(samples.size(), static_cast<size_t>(clip->samples()) * 2);
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 20000) << "loud enough";
    EXPECT_LT(peak, 32767) << "never clipped";
    // A whole number of cycles: the step over the seam is no larger than the steps inside the loop.
    int largestStep = 0;
    // Stepping by 2 compares neighbouring frames of the same channel. Starting at 2 keeps i - 2
    // inside the samples.
    for (size_t i = 2; i < samples.size(); i += 2)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 2]));
    EXPECT_LE(std::abs(samples[0] - samples[samples.size() - 2]), largestStep);
    EXPECT_EQ(samples[0], samples[1]) << "both channels alike";
}

TEST(EngineSoundBlend, EachLoopIsHeardNearItsSpeedAndTheOuterLoopsBeyondTheirs) {
    Engine::Testing::TestWorld world;
    auto* sound = Engine::GameObject::Create("Engine")->AddComponent<EngineSound>();
    EngineSound::Loop low;
    low.rpm = 2000.0f;
    low.width = 2000.0f;
    EngineSound::Loop high;
    high.rpm = 6000.0f;
    high.width = 4000.0f;
    high.offGasVolume = 0.5f;
    sound->loops = {low, high};
    // Between the loops the expected weights fit 1 - distance / width: 3000 is 1000 from the low
    // loop, giving 1 - 1000 / 2000 = 0.5, and 4000 is 2000 from the high one, giving 1 - 2000 /
    // 4000 = 0.5. Below the lowest loop and above the highest the weight stays 1; the same formula
    // would give 0.25 at both 500 and 9000.
    EXPECT_EQ(sound->LoopWeight(0, 500.0f), 1.0f);
    EXPECT_EQ(sound->LoopWeight(0, 3000.0f), 0.5f);
    EXPECT_EQ(sound->LoopWeight(0, 5000.0f), 0.0f);
    EXPECT_EQ(sound->LoopWeight(1, 4000.0f), 0.5f);
    EXPECT_EQ(sound->LoopWeight(1, 9000.0f), 1.0f);
    // There are only two loops, so index 2 is past the end and has to weigh nothing.
    EXPECT_EQ(sound->LoopWeight(2, 4000.0f), 0.0f);

    int created = 0;
    Engine::Delegate<void(Engine::AudioSource*)> count([&](Engine::AudioSource*) { ++created; });
    // The listener has to be added before the step, since the sources are created during it, one
    // for each loop set above.
    sound->OnAudioSourceCreated.Add(count);
    world.Step();
    sound->OnAudioSourceCreated.Remove(count);
    ASSERT_EQ(created, 2);
    ASSERT_EQ(sound->Sources().size(), 2u);
    sound->SetMasterVolume(0.8f);
    sound->SetEngineSpeed(4000.0f);
    sound->SetGasPressed(false);
    const Engine::AudioSource* first = sound->Sources()[0].get();
    const Engine::AudioSource* second = sound->Sources()[1].get();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop());
    // Pitch is engine speed over the loop's own rpm, here 4000 / 2000.
    EXPECT_FLOAT_EQ(first->pitch(), 2.0f);
    EXPECT_FLOAT_EQ(second->pitch(), 4000.0f / 6000.0f);
    EXPECT_FLOAT_EQ(first->volume(), 0.8f * 0.0f);
    // Master volume, loop weight and off-gas volume multiply to 0.2. The low loop is silent
    // because 4000 lies a full width from its 2000.
    EXPECT_FLOAT_EQ(second->volume(), 0.8f * 0.5f * 0.5f);
    // Unlimited, the low loop's pitch would be 30000 / 2000 = 15.
    sound->SetEngineSpeed(30000.0f);
    EXPECT_FLOAT_EQ(first->pitch(), sound->maxPitch) << "kept within what a source can play";
}

} // namespace
