#pragma once
// A push button: a primary click (or a submit from the keyboard) while it is active and interactable
// runs onClick. A submit also shows the pressed state for the colour fade's duration.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void Press();
};

} // namespace Engine
