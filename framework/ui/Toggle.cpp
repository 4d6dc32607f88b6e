#include "framework/ui/Toggle.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/ToggleGroup.h"

namespace Vantrel::UI {

Toggle::Toggle() = default;
Toggle::~Toggle() = default;

namespace {
constexpr float kFadeDuration = 0.1f;
}

void Toggle::Awake() {
    Selectable::Awake();
    onValueChanged.Initialize();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group.get(), false);
    PlayEffect(true);
}

void Toggle::Start() {
    Selectable::Start();
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    ToggleGroup* left = m_Group.get();
    if (left) left->UnregisterToggle(this);
    if (setMemberValue) m_Group = newGroup;
    if (newGroup && IsActive()) newGroup->RegisterToggle(this);
    if (newGroup && newGroup != left && m_IsOn && IsActive()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    m_IsOn = value;
    if (ToggleGroup* g = m_Group.get(); g && IsActive()) {
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_IsOn = true;
            g->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Execute(m_IsOn);
    valueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    if (::Engine::Graphic* g = graphic.get())
        g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : kFadeDuration, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(::Engine::PointerEventData& eventData) {
    Selectable::OnPointerClick(eventData);
    if (eventData.button() != ::Engine::PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(::Engine::BaseEventData&) {
    InternalToggle();
}

void Toggle::OnDidApplyAnimationProperties() {
    if (::Engine::Graphic* g = graphic.get()) {
        const float alpha = g->canvasRenderer() ? g->canvasRenderer()->GetAlpha() : 1.0f;
        const bool shown = !::Engine::Mathf::Approximately(alpha, 0.0f);
        if (m_IsOn != shown) {
            // The animation changed the stored state: put it back so that Set sees a change and
            // applies the group's rules, the fade and the events.
            m_IsOn = shown;
            Set(!shown, true);
        }
    }
    Selectable::OnDidApplyAnimationProperties();
}

ENGINE_REFLECT_ENUM(Toggle::ToggleTransition, "Vantrel.UI.Toggle.ToggleTransition", VALUE(None), VALUE(Fade));
ENGINE_REFLECT_BASES(Toggle, "Vantrel.UI.Toggle", BASES(Selectable), FIELD(toggleTransition), FIELD(graphic),
                     SERIALIZED_FIELD(m_Group), SERIALIZED_FIELD(m_IsOn), FIELD(onValueChanged));

} // namespace Vantrel::UI
