#pragma once

#include "engine/ui/documents/VisualElement.h"

namespace Vantrel::CrossPromo::InteractiveIconsUI {

// A document element that keeps its content inside the device's safe area: it fills its parent and
// takes the parts of the screen outside the safe area as margins, in panel units. Taps pass through.
// Layouts name it with the type "SafeArea".
class SafeArea final : public ::Engine::UIElements::VisualElement {
public:
    SafeArea();

private:
    void OnGeometryChanged(const ::Engine::UIElements::GeometryChangedEvent& event);
};

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
