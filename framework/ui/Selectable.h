#pragma once

#include "engine/core/ReflectAccess.h"
#include "engine/ui/Selectable.h"

namespace Vantrel::UI {

// Base of the framework's controls: the engine's selectable with a designer choice of an extended
// transition kind, and click-to-focus: a click on a control goes to the focusable window around it.
class Selectable : public ::Engine::Selectable, public ::Engine::IPointerClickHandler {
    ENGINE_REFLECT_ACCESS(Selectable);

public:
    // The designer's choice of state visuals; stored for the controls, which show the engine's own.
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3, Effect = 4 };

    Transition expandedTransition() const { return _expandedTransition; }
    void SetExpandedTransition(Transition value) { _expandedTransition = value; }

    // Hands the click to the nearest focusable window above the control; nothing without one.
    void OnPointerClick(::Engine::PointerEventData& eventData) override;

private:
    Transition _expandedTransition = Transition::ColorTint;
};

} // namespace Vantrel::UI
