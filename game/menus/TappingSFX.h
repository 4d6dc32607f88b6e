#pragma once
// Plays the tap sound (or the back sound) and a haptic when its object is clicked or submitted.
#include "engine/core/Component.h"
#include "engine/ui/EventSystemHandlers.h"
#include "game/race/sound/SoundManager.h"

#include <array>

namespace Game {

class TappingSFX final : public Engine::Component, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
public:
    enum class Sound { Normal = 0, Back = 1 };
    static constexpr std::array<SoundManager::Sound, 2> Sounds{SoundManager::Sound::Tap, SoundManager::Sound::Back};

    Sound sound = Sound::Normal;

    // The sound and the haptic: a rigid impact for Normal, a light one for Back.
    void Tap();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;
};

} // namespace Game
