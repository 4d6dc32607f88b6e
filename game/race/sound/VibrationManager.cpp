/*
 * Gates the phone's haptics on a saved player setting: playing and updating read the switch at
 * each call, so a change takes effect from the next call on, while stopping goes through
 * regardless.
 */
#include "game/race/sound/VibrationManager.h"

#include "engine/device/Haptics.h"
#include "game/core/storage/Storage.h"

namespace Game {

namespace {
auto SwitchProperty() {
    return Tamsol::Storage::Storage::GetProperty<bool>("VibrationOn", true, "Settings");
}
} // namespace

bool VibrationManager::VibrationOn() {
    return SwitchProperty()->Value();
}

void VibrationManager::SetVibrationOn(bool on) {
    if (!on) StopContinuousHaptic();
    auto property = SwitchProperty();
    property->SetValue(on);
    property->Save();
    // Raised after the value is set and saved, so a listener that calls VibrationOn() sees the new
    // state.
    OnVibrationChange.Invoke(on);
}

void VibrationManager::Haptic(HapticTypes type) {
    if (VibrationOn()) Engine::Haptics::Play(type);
}

void VibrationManager::ContinuousHaptic(float intensity, float sharpness, float duration) {
    if (VibrationOn()) Engine::Haptics::PlayContinuous(intensity, sharpness, duration);
}

void VibrationManager::UpdateContinuousHaptic(float intensity, float sharpness) {
    if (VibrationOn()) Engine::Haptics::UpdateContinuous(intensity, sharpness);
}

void VibrationManager::StopContinuousHaptic() {
    Engine::Haptics::StopContinuous();
}

} // namespace Game
