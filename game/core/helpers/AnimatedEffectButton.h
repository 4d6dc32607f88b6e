#pragma once
// A push button that plays designer-authored effects while it is pressed and runs its configured calls
// and onClick when it is clicked. By pointer: a press plays the effects forward, a release plays them
// back (with highlightOnClick a release over the pressed object keeps the pressed look), a click runs
// `events` then onClick, only while the button is interactable; a button that is not interactable
// still animates unless checkInteractable is set. By keyboard it is a selectable of the engine's
// navigation: selected, it shows its pressed look, and a submit (Return, or Space in the menus)
// clicks it as a tap does.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/kernel/events/Event.h"

#include <vector>

namespace Vantrel::Effects {
class Effect;
}

namespace Game {

class UIColorChangeEffect;

class AnimatedEffectButton : public Engine::Button {
public:
    // Played forward on press, back on release.
    std::vector<Engine::Ref<Vantrel::Effects::Effect>> btnEffects;
    // Played with them.
    std::vector<Engine::Ref<UIColorChangeEffect>> uiColorEffects;
    // A button that is not interactable does not animate either.
    bool checkInteractable = false;
    // A release over the pressed object leaves the effects pressed.
    bool highlightOnClick = false;
    // The template's calls, run on click before onClick (the button's OnClick).
    Vantrel::Events::Event<> events;

    void Play();
    void PlayReverse();
    // Every effect to its end state at once.
    void Skip();
    // Every effect to its start state at once.
    void ResetEffects();
    bool ShouldPlayEffect() const { return !checkInteractable || interactable(); }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnDeselect(Engine::BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The selected state looks pressed.
    void DoStateTransition(SelectionState state, bool instant) override;
    // Runs `events` and onClick when the button is active and interactable.
    virtual void Click();

private:
    bool _selectedLook = false; // the effects show the keyboard selection
};

} // namespace Game
