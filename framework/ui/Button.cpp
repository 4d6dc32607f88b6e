/*
 * Leads pointer clicks and submits into one Press, which checks the button's state and then
 * notifies the listeners. A submit also plays the pressed look, with a routine that restores the
 * current look after the fade.
 */
#include "framework/ui/Button.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IButtonWasClickedMethodHandler.h"
#include "framework/ui/IUIService.h"

namespace Vantrel::UI {

void Button::Awake() {
    Selectable::Awake();
    events.Initialize();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    events.Execute();
    OnClick();
}

void Button::OnClick() {
    Click.Invoke(this);
    if (trackingId.empty()) return;
    // A cast of null gives null, so a missing UI service and one that takes no click notices are
    // both passed over.
    if (auto* handler = dynamic_cast<IButtonWasClickedMethodHandler*>(CoreSeam::GetService<IUIService>()))
        handler->ButtonWasClicked(trackingId);
}

void Button::OnPointerClick(::Engine::PointerEventData& eventData) {
    Selectable::OnPointerClick(eventData);
    // The base class has already handled the click; other mouse buttons stop here without a press.
    if (eventData.button() != ::Engine::PointerEventData::InputButton::Left) return;
    Press();
}

::Engine::Routine Button::FinishSubmit(::Engine::Ref<Button> self, float fadeTime) {
    float elapsed = 0.0f;
    while (elapsed < fadeTime) {
        co_yield ::Engine::Wait::NextFrame();
        // The button may be destroyed during the wait, so the reference is tested before each
        // further use.
        if (!self) co_return;
        // Unscaled time lets the fade end even while the game's time scale is 0.
        elapsed += ::Engine::Time::unscaledDeltaTime();
    }
    if (self) self->DoStateTransition(self->currentSelectionState(), false);
}

void Button::OnSubmit(::Engine::BaseEventData&) {
    Press();
    // Checked again because the press may have disabled or hidden the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // A repeated submit restarts the wait, so an earlier routine can't end the pressed look too
    // soon.
    StopRoutine("FinishSubmit");
    StartRoutine("FinishSubmit", FinishSubmit(::Engine::Ref<Button>(this), colors().fadeDuration));
}

ENGINE_REFLECT_BASES(Button, "Vantrel.UI.Button", BASES(Selectable),
                     FIELD(trackingId), FIELD(events));

} // namespace Vantrel::UI
