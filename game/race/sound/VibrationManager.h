#pragma once
// Phone haptics behind the player's vibration switch ("Settings" / "VibrationOn", on by default).
#include "engine/core/Event.h"
#include "engine/device/Haptics.h"

namespace Game {

class VibrationManager {
public:
    // The haptics library's kinds.
    using HapticTypes = Engine::HapticKind;

    static bool VibrationOn();
    // Switching off first stops a continuous haptic; the value is saved and the event raised.
    static void SetVibrationOn(bool on);
    static inline Engine::Event<bool> OnVibrationChange;

    // While vibration is on: a one-shot haptic of that kind.
    static void Haptic(HapticTypes type);
    // While vibration is on: a continuous haptic for `duration` seconds, and a change of it.
    static void ContinuousHaptic(float intensity, float sharpness, float duration);
    static void UpdateContinuousHaptic(float intensity, float sharpness);
    // Stops the continuous haptic whatever the switch.
    static void StopContinuousHaptic();
};

} // namespace Game
