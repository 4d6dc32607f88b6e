#pragma once

#include "engine/core/ReflectAccess.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Vantrel::UI {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed, also at least one once any
// was on.
class ToggleGroup : public ::Engine::UIBehaviour {
    ENGINE_REFLECT_ACCESS(ToggleGroup);

public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    // Ignored for a toggle already registered.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle off, with events; throws an argument error for a toggle that is not
    // registered with this group.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    // The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    // Switches every toggle off, with events, even where switching off is not allowed.
    void SetAllTogglesOff();

    // The registered toggles, in registration order.
    const std::vector<Toggle*>& toggles() const { return m_Toggles; }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;
};

} // namespace Vantrel::UI
