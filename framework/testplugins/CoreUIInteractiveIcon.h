#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystemHandlers.h"

namespace Vantrel::UI {
class UIElement;
}

namespace Vantrel::TestPlugins::Adverts {

// Placed inside a window: the window's will-show and will-hide become the icon's Shown and Hidden,
// and a click on it raises Clicked.
class CoreUIInteractiveIcon : public ::Engine::Component,
                              public ::Engine::IPointerClickHandler,
                              public ::Engine::IPointerDownHandler {
public:
    ::Engine::Event<> Clicked;
    ::Engine::Event<> Shown;
    ::Engine::Event<> Hidden;

    void Show() { Shown.Invoke(); }
    void Hide() { Hidden.Invoke(); }
    void Click() { Clicked.Invoke(); }

    void OnPointerClick(::Engine::PointerEventData& eventData) override;
    void OnPointerDown(::Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    UI::UIElement* FindWindow() const;
    void OnWindowWillShow();
    void OnWindowWillHide();
};

} // namespace Vantrel::TestPlugins::Adverts
