/*
 * Runs onClick for left clicks and for submits. A submit has no release to end its pressed look,
 * so a routine waits out the fade in unscaled time and then returns the button to its current
 * state.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflect.h"

#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    Press();
}

namespace {
Routine FinishSubmit(Button* button, Ref<Button> alive, float fadeTime, void (*restore)(Button&)) {
    float elapsed = 0.0f;
    while (elapsed < fadeTime) {
        co_yield Wait::NextFrame();
        // The button can be destroyed during the wait, so this check must come before it is used
        // again.
        if (!alive) co_return;
        elapsed += Time::unscaledDeltaTime();
    }
    restore(*button);
}
} // namespace

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because an onClick handler may have disabled the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StopRoutine("FinishSubmit");
    StartRoutine("FinishSubmit", FinishSubmit(this, Ref<Button>(this), colors().fadeDuration, [](Button& b) {
                     b.EvaluateAndTransitionToSelectionState();
                 }));
}

ENGINE_REFLECT_BASES(Button, "Engine.Button", BASES(Selectable));

} // namespace Engine
