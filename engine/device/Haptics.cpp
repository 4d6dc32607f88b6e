/*
 * Turns haptic requests into device records, with a log line for one-shot haptics and continuous
 * starts, and keeps the state of a single continuous haptic. No timer ends that haptic: updates
 * and reads compare the clock with its end time and clear the flag then. One mutex guards the
 * state and is released before recording, because Device raises an event on the calling thread and
 * a listener may ask for the haptic's state.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>

namespace Engine {

namespace {

// The order must follow the values of HapticKind, which index this array. "None" stays last
// because it is also the answer for values out of range.
constexpr std::array<std::string_view, 10> kNames{"Selection",   "Success",      "Warning",     "Failure",
                                                  "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                                                  "SoftImpact",  "None"};

// Gives the shortest text that reads back as the same float, whatever the locale: 0.5 becomes
// "0.5". to_chars writes no terminator, so the end comes from result.ptr.
std::string Number(float value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

float Unit(float value) {
    // NaN and both infinities become 0, so positive infinity does not clamp to 1, while 1.7 does.
    return std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
}

// Real time: the world's clock when there is one, so stepped tests see the haptic end.
double Now() {
    if (World::HasCurrent()) return World::Current().time().realtimeSinceStartup;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Continuous {
    std::mutex mutex;
    bool playing = false;
    double endsAt = 0.0;
    float intensity = 0.0f;
    float sharpness = 0.0f;

    // The caller must hold the mutex, as this may clear the flag. A haptic started at 10.0 for 0.5
    // seconds plays until the clock reaches 10.5 and not at 10.5 itself.
    bool PlayingLocked() {
        if (playing && Now() >= endsAt) playing = false;
        return playing;
    }
};

Continuous& Shared() {
    static Continuous continuous;
    return continuous;
}

} // namespace

std::string_view HapticKindName(HapticKind kind) {
    // A negative value turns into a very large index, so the one upper bound check covers it too.
    const auto index = static_cast<size_t>(kind);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

void Haptics::Play(HapticKind kind) {
    // Pulses come often in a race (every landing and crash): their log lines are made once.
    static const std::array<std::string, kNames.size()> lines = [] {
        std::array<std::string, kNames.size()> made;
        for (size_t i = 0; i < kNames.size(); ++i)
            made[i] = "Device: haptic " + std::string(kNames[i]);
        return made;
    }();
    const std::string_view name = HapticKindName(kind);
    const auto index = static_cast<size_t>(kind);
    Debug::Log(index < lines.size() ? lines[index] : lines.back());
    Device::Record("Haptic", {name});
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
    intensity = Unit(intensity);
    sharpness = Unit(sharpness);
    // A duration that is negative, NaN or infinite counts as 0.
    const float seconds = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    {
        Continuous& c = Shared();
        std::lock_guard lock(c.mutex);
        // A request of zero length therefore ends a haptic that was running.
        c.playing = seconds > 0.0f;
        c.endsAt = Now() + seconds;
        c.intensity = intensity;
        c.sharpness = sharpness;
    }
    Debug::Log("Device: continuous haptic " + Number(intensity) + " / " + Number(sharpness) + " for " +
               Number(seconds) + " s");
    Device::Record({"ContinuousHaptic", {Number(intensity), Number(sharpness), Number(seconds)}});
}

void Haptics::UpdateContinuous(float intensity, float sharpness) {
    intensity = Unit(intensity);
    sharpness = Unit(sharpness);
    {
        Continuous& c = Shared();
        std::lock_guard lock(c.mutex);
        // Test and change share one lock, so an ended haptic keeps its old values. The request is
        // recorded either way.
        if (c.PlayingLocked()) {
            c.intensity = intensity;
            c.sharpness = sharpness;
        }
    }
    Device::Record({"UpdateContinuousHaptic", {Number(intensity), Number(sharpness)}});
}

void Haptics::StopContinuous() {
    {
        Continuous& c = Shared();
        std::lock_guard lock(c.mutex);
        // The intensity and sharpness stay stored; their getters answer 0 while nothing plays.
        c.playing = false;
    }
    Device::Record({"StopContinuousHaptic", {}});
}

bool Haptics::isContinuousPlaying() {
    Continuous& c = Shared();
    std::lock_guard lock(c.mutex);
    return c.PlayingLocked();
}

float Haptics::continuousIntensity() {
    Continuous& c = Shared();
    std::lock_guard lock(c.mutex);
    return c.PlayingLocked() ? c.intensity : 0.0f;
}

float Haptics::continuousSharpness() {
    Continuous& c = Shared();
    std::lock_guard lock(c.mutex);
    return c.PlayingLocked() ? c.sharpness : 0.0f;
}

} // namespace Engine
