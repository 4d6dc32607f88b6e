#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "framework/kernel/events/Event.h"
#include "framework/kernel/observable/IContentContainer.h"
#include "framework/kernel/observable/IContentUpdateNotifier.h"
#include "framework/ui/Selectable.h"

namespace Engine {
class Graphic;
}

namespace Vantrel::UI {

class ToggleGroup;

// An on/off control with a checkmark that fades in and out; in a group, at most one toggle is on.
class Toggle : public Selectable,
               public ::Engine::ISubmitHandler,
               public IContentContainer<bool>,
               public IContentUpdateNotifier<bool> {
    ENGINE_REFLECT_ACCESS(Toggle);

public:
    Toggle();
    ~Toggle() override;

    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // The checkmark (optional).
    ::Engine::Ref<::Engine::Graphic> graphic;
    // The designer's calls, run with the state on every change.
    Events::Event<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    ToggleGroup* group() const { return m_Group.get(); }
    // Moves the toggle to the group (null: none) and shows the checkmark at once.
    void SetGroup(ToggleGroup* value);

    // Content binding: the state, and its changes.
    void SetContent(bool value) override { SetIsOn(value); }
    ::Engine::Event<const bool&>& ValueChanged() override { return valueChanged; }

    // Focuses the window around the toggle; a primary click then flips the state.
    void OnPointerClick(::Engine::PointerEventData& eventData) override;
    void OnSubmit(::Engine::BaseEventData& eventData) override;

protected:
    bool ReadContent(std::type_identity<bool>) const override { return isOn(); }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;

    // On a change stores the state under the group's rules, fades the checkmark, runs the designer's
    // calls (with sendCallback) and raises ValueChanged.
    virtual void Set(bool value, bool sendCallback);

private:
    void InternalToggle();
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);

    ::Engine::Ref<ToggleGroup> m_Group;
    bool m_IsOn = false;
    ::Engine::Event<const bool&> valueChanged;
};

} // namespace Vantrel::UI
