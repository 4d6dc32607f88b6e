#pragma once
// The phone's haptics in their desktop form: one-shot haptics of a kind, and a continuous haptic with
// an intensity and a sharpness that can be changed while it runs. Nothing vibrates; each request is
// logged and recorded in Device::history(), and the continuous haptic's state can be read.
#include <string_view>

namespace Engine {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

std::string_view HapticKindName(HapticKind kind);

class Haptics {
public:
    // A one-shot haptic; None plays nothing.
    static void Play(HapticKind kind);
    // Starts a continuous haptic (intensity and sharpness 0..1) for `duration` seconds of real time,
    // replacing one that runs.
    static void PlayContinuous(float intensity, float sharpness, float duration);
    // Changes the running continuous haptic; nothing when none runs.
    static void UpdateContinuous(float intensity, float sharpness);
    static void StopContinuous();

    static bool isContinuousPlaying();
    static float continuousIntensity();
    static float continuousSharpness();
};

} // namespace Engine
