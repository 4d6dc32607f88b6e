/*
 * Drives two lists of effects from pointer and selection events and runs the click calls
 * separately from them. The pointer handlers play forward on press and back on release, while
 * OnSelect, OnSubmit and OnDeselect do the same for the keyboard. _selectedLook records that the
 * keyboard side put the effects in their pressed look, so that it is played once and undone only
 * by the side that caused it.
 */
#include "game/core/helpers/AnimatedEffectButton.h"

#include "engine/core/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "framework/effects/Effect.h"
#include "game/core/helpers/UIColorChangeEffect.h"

namespace Game {

void AnimatedEffectButton::Awake() {
    Engine::Button::Awake();
    events.Initialize();
}

void AnimatedEffectButton::OnEnable() {
    Engine::Button::OnEnable();
    ResetEffects();
}

void AnimatedEffectButton::OnDisable() {
    Engine::Button::OnDisable();
    // Cleared along with the effects: a flag left set would make a later deselect play back
    // effects that are already at their start.
    _selectedLook = false;
    ResetEffects();
}

void AnimatedEffectButton::Play() {
    // Empty entries are skipped in both lists, so an unfilled slot does not stop the others.
    for (const auto& effect : btnEffects)
        if (effect) effect->Play();
    for (const auto& color : uiColorEffects)
        if (color) color->PlayEffect();
}

void AnimatedEffectButton::PlayReverse() {
    for (const auto& effect : btnEffects)
        if (effect) effect->PlayReverse();
    for (const auto& color : uiColorEffects)
        if (color) color->PlayEffectReversed();
}

void AnimatedEffectButton::Skip() {
    for (const auto& effect : btnEffects)
        if (effect) effect->Skip();
    for (const auto& color : uiColorEffects)
        if (color) color->SkipEffect();
}

void AnimatedEffectButton::ResetEffects() {
    for (const auto& effect : btnEffects)
        if (effect) effect->ResetEffect();
    for (const auto& color : uiColorEffects)
        if (color) color->ResetEffect();
}

void AnimatedEffectButton::OnPointerDown(Engine::PointerEventData& eventData) {
    Engine::Button::OnPointerDown(eventData);
    if (eventData.button() != Engine::PointerEventData::InputButton::Left || !ShouldPlayEffect()) return;
    // Passing the pointer's event data lets OnSelect recognise a selection made by a press and
    // leave the effects to this method.
    if (Engine::EventSystem* events = Engine::EventSystem::current())
        events->SetSelectedGameObject(gameObject(), &eventData);
    // The pointer's press look from here on, not the selection's.
    _selectedLook = false;
    Play();
}

void AnimatedEffectButton::OnPointerUp(Engine::PointerEventData& eventData) {
    Engine::Button::OnPointerUp(eventData);
    if (eventData.button() != Engine::PointerEventData::InputButton::Left || !ShouldPlayEffect()) return;
    // Compares what lies under the pointer now with what was pressed; a pointer dragged off the
    // button gives different objects, and the effects play back.
    if (highlightOnClick && eventData.pointerCurrentRaycast().gameObject.get() ==
                                eventData.pointerPressRaycast().gameObject.get())
        return;
    PlayReverse();
}

void AnimatedEffectButton::OnPointerClick(Engine::PointerEventData& eventData) {
    if (eventData.button() != Engine::PointerEventData::InputButton::Left) return;
    // Click invokes onClick itself, so the base handler is not called here.
    Click();
}

void AnimatedEffectButton::OnSubmit(Engine::BaseEventData&) {
    // A button already selected by keyboard shows its pressed look, so a submit clicks it without
    // playing the effects again.
    if (ShouldPlayEffect() && !_selectedLook) {
        _selectedLook = true;
        Play();
    }
    Click();
}

void AnimatedEffectButton::OnSelect(Engine::BaseEventData& eventData) {
    Engine::Button::OnSelect(eventData);
    // A pointer's press animates by itself; the keyboard's selection shows the pressed look.
    if (dynamic_cast<Engine::PointerEventData*>(&eventData) || !ShouldPlayEffect() || _selectedLook) return;
    _selectedLook = true;
    Play();
}

void AnimatedEffectButton::OnDeselect(Engine::BaseEventData& eventData) {
    Engine::Button::OnDeselect(eventData);
    // After a pointer press the flag is false, so losing the selection does not play back a second
    // time what the release handles.
    if (!_selectedLook) return;
    _selectedLook = false;
    PlayReverse();
}

void AnimatedEffectButton::DoStateTransition(SelectionState state, bool instant) {
    // Only the state handed to the base class changes; the effects do not depend on it.
    Engine::Button::DoStateTransition(state == SelectionState::Selected ? SelectionState::Pressed : state, instant);
}

void AnimatedEffectButton::Click() {
    if (!IsActive() || !IsInteractable()) return;
    events.Execute();
    onClick.Invoke();
}

ENGINE_REFLECT_BASES(AnimatedEffectButton, "Game.AnimatedEffectButton", BASES(Engine::Button), FIELD(btnEffects),
                     FIELD(uiColorEffects), FIELD(checkInteractable), FIELD(highlightOnClick), FIELD(events));

} // namespace Game
