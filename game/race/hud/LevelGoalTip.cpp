/*
 * Picks one of two backgrounds, then hands the goal message to the AlphaTip base for display.
 * Awake subscribes to the countdown event and OnDestroy unsubscribes, with a flag that keeps the
 * two paired.
 */
#include "game/race/hud/LevelGoalTip.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/core/RaceFlow.h"

namespace Game {

ENGINE_REFLECT_BASES(LevelGoalTip, "Game.LevelGoalTip", BASES(Game::AlphaTip), FIELD(positiveBg), FIELD(negativeBg));

void LevelGoalTip::Awake() {
    AlphaTip::Awake();
    if (!_subscribed) {
        RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &LevelGoalTip::OnCountdownStart));
        _subscribed = true;
    }
}

void LevelGoalTip::OnDestroy() {
    // The delegate is built anew from the same object and method as in Awake, which is how the
    // event finds the entry to remove.
    if (_subscribed) RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &LevelGoalTip::OnCountdownStart));
    _subscribed = false;
    AlphaTip::OnDestroy();
}

void LevelGoalTip::OnCountdownStart() {
    Hide(true);
}

void LevelGoalTip::SetBackground(bool positive) {
    if (positiveBg) positiveBg->SetEnabled(positive);
    if (negativeBg) negativeBg->SetEnabled(!positive);
}

void LevelGoalTip::Show(const std::string& text, bool positive, float duration) {
    SetBackground(positive);
    ShowText(text, duration);
}

void LevelGoalTip::ShowContinuous(const std::string& text, bool positive, float duration) {
    // Checked before the background is touched, so that a refused message does not recolour a tip
    // still on screen.
    if (!AllowContinuous()) return;
    SetBackground(positive);
    ShowContinuousText(text, duration);
}

} // namespace Game
