/*
 * Keeps the list of toggles in a group and enforces the rule that one toggle going on switches the
 * others off. Every switch goes through SetIsOn, so the toggles' own change events run as well.
 * The list holds plain pointers, so a toggle has to unregister before it is destroyed.
 */
#include "framework/ui/ToggleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/ui/Toggle.h"

#include <algorithm>

namespace Vantrel::UI {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle || std::find(m_Toggles.begin(), m_Toggles.end(), toggle) != m_Toggles.end()) return;
    m_Toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    m_Toggles.erase(std::remove(m_Toggles.begin(), m_Toggles.end(), toggle), m_Toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Checked before the loop, so a call for an unregistered toggle leaves every member unchanged.
    if (std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end())
        throw ArgumentException("Toggle " + (toggle ? toggle->gameObject()->name() : std::string("null")) +
                                " is not part of ToggleGroup " + gameObject()->name());
    // By index: the toggles' own subscribers may leave the group while it runs.
    for (std::size_t i = 0; i < m_Toggles.size(); ++i)
        if (m_Toggles[i] != toggle) m_Toggles[i]->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(m_Toggles.begin(), m_Toggles.end(), std::back_inserter(on),
                 [](const Toggle* t) { return t->isOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    // The flag is raised for the loop because the group's rules could otherwise keep the last
    // toggle on; the previous setting is put back afterwards.
    const bool old = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (std::size_t i = 0; i < m_Toggles.size(); ++i)
        m_Toggles[i]->SetIsOn(false);
    m_AllowSwitchOff = old;
}

ENGINE_REFLECT_BASES(ToggleGroup, "Vantrel.UI.ToggleGroup", BASES(::Engine::UIBehaviour),
                     SERIALIZED_FIELD(m_AllowSwitchOff));

} // namespace Vantrel::UI
