/*
 * Turns a left click or a submit into one tap, for which the sound field picks both an entry of
 * the Sounds table and the kind of haptic.
 */
#include "game/menus/TappingSFX.h"

#include "engine/core/Reflect.h"
#include "engine/ui/PointerEventData.h"
#include "game/race/sound/VibrationManager.h"

namespace Game {

ENGINE_REFLECT_ENUM(TappingSFX::Sound, "Game.TappingSFX+Sound", VALUE(Normal), VALUE(Back));
ENGINE_REFLECT_BASES(TappingSFX, "Game.TappingSFX", BASES(Engine::Component), FIELD(sound));

void TappingSFX::Tap() {
    const auto index = static_cast<std::size_t>(sound);
    // A value past the two entries, such as 2, ends the tap with neither sound nor haptic.
    if (index >= Sounds.size()) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(Sounds[index], 1.0f, 1.0f, 0.0f);
    VibrationManager::Haptic(sound == Sound::Normal ? VibrationManager::HapticTypes::RigidImpact
                                                    : VibrationManager::HapticTypes::LightImpact);
}

void TappingSFX::OnPointerClick(Engine::PointerEventData& eventData) {
    if (eventData.button() == Engine::PointerEventData::InputButton::Left) Tap();
}

void TappingSFX::OnSubmit(Engine::BaseEventData&) {
    Tap();
}

} // namespace Game
