/*
 * Runs one show or hide transition at a time over a cached list of effects. StartTransition
 * settles the earlier request, stores the direction and callbacks and starts TransitionRoutine on
 * the root component; each step feeds one shared progress value to the effects that take part.
 * FinalizeEffect ends a run and reports success, while FailPending reports failure.
 * currentTransitionMode decides both which effects take part and which way progress is applied, so
 * it must be set before effects are moved and cleared only afterwards.
 */
#include "framework/effects/EffectGroup.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/effects/Effect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/IUIElement.h"

#include <algorithm>

namespace Vantrel::Effects {

namespace {
constexpr const char* kRootGone =
    "The effect group's target component has been destroyed outside of the normal effect lifetime.";
// Caps what one frame may add: in a 0.5 s transition a 2 s stall advances progress by 0.1 / 0.5 =
// 0.2 instead of jumping to the end.
constexpr float kLongestFrame = 0.1f;
} // namespace

EffectGroup::EffectGroup(Engine::Component* root) : rootBehaviour(root) {}

EffectGroup::~EffectGroup() {
    // The routine works on this group's members, so it must not step again once the group is gone.
    if (routine.IsRunning() && rootBehaviour) rootBehaviour->StopRoutine(routine);
}

bool EffectGroup::ShouldApplyEffect(const Effect& effect) const {
    switch (currentTransitionMode) {
    case EffectState::Forward:
        return effect.controlMode == ControlMode::Transition ||
               effect.controlMode == ControlMode::TransitionShow;
    case EffectState::Reverse:
        return effect.controlMode == ControlMode::Transition ||
               effect.controlMode == ControlMode::TransitionHide;
    default:
        return false;
    }
}

void EffectGroup::RecacheEffects() {
    for (Effect* effect : GetComponentsNotObscuredBy<Effect, UI::IUIElement>(rootBehaviour.get())) {
        if (!effect || effect->IsDestroyed() || effect->controlMode == ControlMode::Independent) continue;
        const bool held = std::any_of(effects.begin(), effects.end(),
                                      [effect](const Engine::Ref<Effect>& e) { return e.get() == effect; });
        if (held) continue;
        // Entries are added but not removed here, which is why the loops over effects test each
        // reference before use.
        effects.emplace_back(effect);
        effect->Initialize();
    }
}

void EffectGroup::FailPending() {
    // Both members are emptied before the call, so a callback that starts a new transition doesn't
    // have its own callbacks wiped afterwards.
    Callback fail = std::move(failCallback);
    successCallback = nullptr;
    failCallback = nullptr;
    if (fail) fail();
}

void EffectGroup::StopRoutine() {
    if (!routine) return;
    if (rootBehaviour)
        rootBehaviour->StopRoutine(routine);
    else
        Log::Warning(kRootGone);
    routine = {};
}

void EffectGroup::PlayShowTransition(Callback success, Callback fail) {
    StartTransition(EffectState::Forward, std::move(success), std::move(fail));
}

void EffectGroup::PlayHideTransition(Callback success, Callback fail) {
    StartTransition(EffectState::Reverse, std::move(success), std::move(fail));
}

void EffectGroup::StartTransition(EffectState target, Callback success, Callback fail) {
    // A show at 0.3 that turns into a hide continues at 0.7, applied as 1 - 0.7 = 0.3. A repeat in
    // the same direction keeps progress and only replaces the callbacks.
    if (currentTransitionMode == EffectState::Idle) {
        progress = 0.0f;
    } else {
        // Turned around, the new transition continues from the mirrored point so nothing jumps; in
        // either case the earlier request is over without reaching its end.
        if (target != currentTransitionMode) progress = 1.0f - progress;
        FailPending();
    }
    currentTransitionMode = target;
    RecacheEffects();
    successCallback = std::move(success);
    failCallback = std::move(fail);

    // The running routine reads the mode on each step, so it follows the new direction without a
    // restart.
    if (routine.IsRunning()) return;
    if (!rootBehaviour) {
        Callback failed = std::move(failCallback);
        successCallback = nullptr;
        failCallback = nullptr;
        currentTransitionMode = EffectState::Idle;
        routine = {};
        Log::Warning(kRootGone);
        if (failed) failed();
        return;
    }
    // A routine stopped with its object continues where it stood.
    if (!routine) routine = TransitionRoutine();
    rootBehaviour->StartRoutine(routine);
}

Engine::Routine EffectGroup::TransitionRoutine() {
    // Effects that sit out this direction are put at their end state, for example a TransitionHide
    // effect during a show.
    for (const Engine::Ref<Effect>& effect : effects)
        if (effect && !ShouldApplyEffect(*effect)) effect->SetProgress(1.0f);
    while (progress < 1.0f) {
        const float duration =
            currentTransitionMode == EffectState::Reverse ? _hideTransitionTime : _showTransitionTime;
        // Unscaled time keeps the transition moving while the game's time scale is 0. With a
        // transition time of 0, a positive frame time gives infinity, which is clamped to 1, so
        // the end state is applied in this step.
        progress += std::min(Engine::Time::unscaledDeltaTime(), kLongestFrame) / duration;
        const float c = Engine::Mathf::Clamp01(progress);
        const float applied = currentTransitionMode == EffectState::Reverse ? 1.0f - c : c;
        for (const Engine::Ref<Effect>& effect : effects)
            if (effect && ShouldApplyEffect(*effect)) effect->SetProgress(applied);
        co_yield Engine::Wait::NextFrame();
    }
    FinalizeEffect(true);
}

void EffectGroup::FinalizeEffect(bool setProgress) {
    if (setProgress) {
        progress = 1.0f;
        const float end = currentTransitionMode == EffectState::Reverse ? 0.0f : 1.0f;
        for (const Engine::Ref<Effect>& effect : effects)
            if (effect && ShouldApplyEffect(*effect)) effect->SetProgress(end);
    }
    // The group is made idle before success is called, so the callback can start the next
    // transition. The fail callback is dropped uncalled.
    routine = {};
    Callback success = std::move(successCallback);
    successCallback = nullptr;
    failCallback = nullptr;
    currentTransitionMode = EffectState::Idle;
    if (success) success();
}

void EffectGroup::PlayImmediateShowTransition() {
    PlayImmediate(EffectState::Forward);
}

void EffectGroup::PlayImmediateHideTransition() {
    PlayImmediate(EffectState::Reverse);
}

void EffectGroup::PlayImmediate(EffectState target) {
    // Stopping the running transition here keeps it from completing a second time on its next step.
    StopRoutine();
    // A pending request in the other direction never reaches its end.
    if (currentTransitionMode != EffectState::Idle && currentTransitionMode != target) FailPending();
    // FinalizeEffect reads the mode to pick the end value. A pending request in the same direction
    // is still stored and gets its success there.
    currentTransitionMode = target;
    RecacheEffects();
    FinalizeEffect(true);
}

void EffectGroup::StopTransition() {
    StopRoutine();
    FinalizeEffect(false);
}

void EffectGroup::ResetStatus() {
    StopRoutine();
    // Idle is set first, so a fail callback that starts a transition begins at progress 0.
    currentTransitionMode = EffectState::Idle;
    FailPending();
}

} // namespace Vantrel::Effects
