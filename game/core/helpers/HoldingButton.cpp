/*
 * Runs the button's calls again and again while the left button holds it, through one named timer.
 * Press starts that timer, and release, disabling or a failed check in Repeat cancels it, so the
 * timer itself is the only record of a hold.
 */
#include "game/core/helpers/HoldingButton.h"

#include "engine/core/Reflect.h"
#include "engine/ui/PointerEventData.h"

namespace Game {

namespace {
constexpr const char* kRepeat = "Repeat";
}

ENGINE_REFLECT_BASES(HoldingButton, "Game.HoldingButton", BASES(AnimatedEffectButton));

void HoldingButton::OnPointerDown(Engine::PointerEventData& eventData) {
    AnimatedEffectButton::OnPointerDown(eventData);
    if (eventData.button() != Engine::PointerEventData::InputButton::Left || !interactable()) return;
    // A second press without a release restarts the delay.
    CancelInvoke(kRepeat);
    InvokeRepeating(kRepeat, [this] { Repeat(); }, FirstRepeatSeconds, RepeatSeconds);
}

void HoldingButton::OnPointerUp(Engine::PointerEventData& eventData) {
    AnimatedEffectButton::OnPointerUp(eventData);
    if (eventData.button() != Engine::PointerEventData::InputButton::Left) return;
    CancelInvoke(kRepeat);
}

void HoldingButton::OnDisable() {
    CancelInvoke(kRepeat);
    AnimatedEffectButton::OnDisable();
}

// True from the press on, before the first repeat fires.
bool HoldingButton::Holding() const {
    return IsInvoking(kRepeat);
}

void HoldingButton::Repeat() {
    if (IsDestroyed() || !IsActive() || !IsInteractable()) {
        CancelInvoke(kRepeat);
        return;
    }
    events.Execute();
}

} // namespace Game
