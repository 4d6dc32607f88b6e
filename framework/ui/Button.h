#pragma once

#include "engine/core/Event.h"
#include "engine/core/ReflectAccess.h"
#include "framework/kernel/events/Event.h"
#include "framework/ui/Selectable.h"

#include <string>

namespace Vantrel::UI {

// The framework's push button: a primary click focuses the window around it, then runs the designer's
// calls, the `Click` subscribers and, with a tracking id, one click notice to the UI service.
class Button : public Selectable, public ::Engine::ISubmitHandler {
    ENGINE_REFLECT_ACCESS(Button);

public:
    // Reported to the UI service on every press; empty for most buttons.
    std::string trackingId;
    // The designer's calls, run on every press.
    Events::Event<> events;
    // Raised with the button on every press, after `events`.
    ::Engine::Event<Button*> Click;

    // Presses the button when it is active and interactable.
    void Press();

    void OnPointerClick(::Engine::PointerEventData& eventData) override;
    // A submit from keyboard or controller presses and shows the pressed state for one colour fade.
    void OnSubmit(::Engine::BaseEventData& eventData) override;

protected:
    void Awake() override;
    // Raises `Click`, then sends the tracking notice.
    virtual void OnClick();

private:
    ::Engine::Routine FinishSubmit(::Engine::Ref<Button> self, float fadeTime);
};

} // namespace Vantrel::UI
