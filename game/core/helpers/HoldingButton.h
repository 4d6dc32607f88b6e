#pragma once
// An effect button that repeats its calls while it is held: first 0.3 s after the press, then every
// 0.1 s of game time, until the release; the click of the release runs them once more. The repeat
// also stops when the button stops being interactable or active (disabled, hidden or destroyed), so a
// button that leaves the screen under the finger never keeps running.
#include "game/core/helpers/AnimatedEffectButton.h"

namespace Game {

class HoldingButton final : public AnimatedEffectButton {
public:
    static constexpr float FirstRepeatSeconds = 0.3f;
    static constexpr float RepeatSeconds = 0.1f;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    bool Holding() const;

protected:
    void OnDisable() override;

private:
    void Repeat();
};

} // namespace Game
