/*
 * Synthesises one looping clip per entry of `loops` and mixes them by engine speed. Start creates
 * a child object with an audio source for each loop, and from then on the setters store their
 * value and call Apply, which works out pitch and volume for all sources again. `_sources` and
 * `loops` share their indices, so the list of loops must keep its order once the sources exist.
 */
#include "game/vehicles/EngineSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace Game {

ENGINE_REFLECT(EngineSound::Loop, "Game.EngineSound+Loop", FIELD(rpm), FIELD(width), FIELD(firings), FIELD(harmonics),
               FIELD(roughness), FIELD(gasVolume), FIELD(offGasVolume));
ENGINE_REFLECT_BASES(EngineSound, "Game.EngineSound", BASES(Engine::Component), FIELD(loops), FIELD(duration),
                     FIELD(maxPitch), FIELD(minPitch));

namespace {
constexpr int kHeaderFrequency = 44100; // the length a clip reports when no device is open
}

std::shared_ptr<Engine::AudioClip> EngineSound::Synthesise(const Loop& loop, float duration, int seed) {
    const int device = Engine::AudioClip::DeviceFrequency();
    const int frequency = device > 0 ? device : kHeaderFrequency;
    // A loop is a short repeat: between 10 ms and 4 s, whatever the content asks for.
    const float seconds = std::isfinite(duration) ? std::clamp(duration, 0.01f, 4.0f) : 0.5f;
    // At 44100 Hz, 0.5 s gives 22050 frames.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * frequency)));
    auto clip = std::make_shared<Engine::AudioClip>("EngineLoop" + std::to_string(seed), frames, 2, frequency);
    // Without a device the clip has its length but no samples, so the synthesis is skipped.
    if (device <= 0) return clip;

    const double length = static_cast<double>(frames) / frequency;
    // The default loop, 3000 rpm with 2 firings, gives 50 × 2 = 100 Hz. The lower limits keep the
    // frequency above zero.
    const double fundamental = std::max(loop.rpm, 1.0f) / 60.0 * std::max(loop.firings, 0.1f);
    // At 101 Hz, 0.5 s would hold 50.5 cycles; it is rounded to 51, which shifts the tone to 102
    // Hz but lets the end meet the start.
    const double cycles = std::max(1.0, std::round(fundamental * length));
    const double step = 2.0 * std::numbers::pi * cycles / frames; // radians of the fundamental per frame
    std::vector<float> mono(static_cast<size_t>(frames));
    // The same seed repeats the same noise, and each loop index gives another one.
    std::uint32_t random = 0x9E3779B9u ^ static_cast<std::uint32_t>(seed * 7919 + 1);
    float noise = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const double phase = step * i;
        double value = 0.0;
        // Harmonic h runs at h + 1 times the fundamental; the shift of 0.7 radians per harmonic
        // keeps them from all starting at zero together.
        for (size_t h = 0; h < loop.harmonics.size(); ++h)
            value += loop.harmonics[h] * std::sin(phase * static_cast<double>(h + 1) + 0.7 * static_cast<double>(h));
        random = random * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are mapped to -1 up to just below 1.
        const float white = static_cast<float>(random >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // Each frame moves a fifth of the way to the new random value, which dulls the hiss.
        noise += (white - noise) * 0.2f;
        // Swells the noise between 0 and 1 once per cycle of the fundamental, so it beats with the
        // firing.
        const double pulse = 0.5 + 0.5 * std::sin(phase);
        value += loop.roughness * noise * pulse * 2.0;
        mono[static_cast<size_t>(i)] = static_cast<float>(value);
        peak = std::max(peak, std::fabs(static_cast<float>(value)));
    }
    // Brings the loudest sample to 80 % of the 16-bit range, about 26214, whatever the harmonics
    // add up to. A silent loop gets 0 instead of a division by zero.
    const float scale = peak > 0.0f ? 0.8f * 32767.0f / peak : 0.0f;
    std::vector<std::int16_t> stereo(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        const auto sample = static_cast<std::int16_t>(std::lrint(mono[i] * scale));
        stereo[i * 2] = sample;
        stereo[i * 2 + 1] = sample;
    }
    clip->SetDeviceSamples(std::move(stereo), device);
    return clip;
}

float EngineSound::LoopWeight(size_t index, float rpm) const {
    if (index >= loops.size()) return 0.0f;
    const Loop& loop = loops[index];
    if (index == 0 && rpm <= loop.rpm) return 1.0f;
    if (index + 1 == loops.size() && rpm >= loop.rpm) return 1.0f;
    // Keeps the division valid for a width of 0. With loops at 1000 and 4000 rpm, both 3000 wide,
    // 2500 rpm gives each a weight of 0.5.
    const float width = std::max(loop.width, 1.0f);
    return Engine::Mathf::Clamp01(1.0f - std::fabs(rpm - loop.rpm) / width);
}

void EngineSound::SetEngineSpeed(float rpm) {
    // Before Start there are no sources, so the value is only stored; CreateSources applies it.
    _rpm = rpm;
    Apply();
}

void EngineSound::SetGasPressed(bool pressed) {
    _gas = pressed;
    Apply();
}

void EngineSound::SetMasterVolume(float volume) {
    _masterVolume = volume;
    Apply();
}

void EngineSound::Start() {
    CreateSources();
}

void EngineSound::CreateSources() {
    if (_created) return;
    _created = true;
    for (size_t i = 0; i < loops.size(); ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("EngineLoop" + std::to_string(i));
        go->transform()->SetParent(transform(), false);
        auto* source = go->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetSpatialBlend(0.0f);
        source->SetClip(Synthesise(loops[i], duration, static_cast<int>(i)));
        _sources.emplace_back(source);
        OnAudioSourceCreated.Invoke(source);
    }
    // Comes before Play, so that the loops start at the right pitch and volume.
    Apply();
    for (const auto& source : _sources)
        if (source) source->Play();
}

void EngineSound::Apply() {
    for (size_t i = 0; i < _sources.size() && i < loops.size(); ++i) {
        Engine::AudioSource* source = _sources[i].get();
        if (!source) continue;
        const Loop& loop = loops[i];
        // For a loop made at 3000 rpm, 6000 rpm plays at pitch 2, while 12000 rpm would be 4 and
        // is held at the default limit of 3.
        const float pitch = std::clamp(_rpm / std::max(loop.rpm, 1.0f), minPitch, maxPitch);
        source->SetPitch(pitch);
        source->SetVolume(Engine::Mathf::Clamp01(_masterVolume * LoopWeight(i, _rpm) *
                                                 (_gas ? loop.gasVolume : loop.offGasVolume)));
    }
}

void EngineSound::OnDestroy() {
    for (const auto& source : _sources)
        if (source) OnAudioSourceDestroyed.Invoke(source.get());
    _sources.clear();
}

} // namespace Game
