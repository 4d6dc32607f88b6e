#include "game/core/helpers/AnimatedEffectButton.h"

#include "engine/core/Reflect.h"
#include "framework/effects/Effect.h"

namespace Game {

void AnimatedEffectButton::OnPointerClick(Engine::PointerEventData& eventData) {
    if (interactable() && effect) effect->Play();
    Engine::Button::OnPointerClick(eventData);
}

ENGINE_REFLECT_BASES(AnimatedEffectButton, "Game.AnimatedEffectButton", BASES(Engine::Button), FIELD(effect));

} // namespace Game
