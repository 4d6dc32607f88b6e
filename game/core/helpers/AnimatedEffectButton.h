#pragma once
// A push button that plays an effect when pressed.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Vantrel::Effects {
class Effect;
}

namespace Game {

class AnimatedEffectButton final : public Engine::Button {
public:
    Engine::Ref<Vantrel::Effects::Effect> effect;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

} // namespace Game
