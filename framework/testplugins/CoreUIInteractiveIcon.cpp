/*
 * Ties an advert icon's events to the window it sits under. Awake looks the window up and
 * subscribes two handlers, which pass its show and hide on, and OnDestroy takes the same two off
 * again. Pointer clicks go straight to Clicked and need no window.
 */
#include "framework/testplugins/CoreUIInteractiveIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/IWindow.h"
#include "framework/ui/UIElement.h"

namespace Vantrel::TestPlugins::Adverts {

ENGINE_REFLECT(CoreUIInteractiveIcon, "Vantrel.TestPlugins.Adverts.CoreUIInteractiveIcon");

UI::UIElement* CoreUIInteractiveIcon::FindWindow() const {
    auto* window = gameObject()->GetComponentInParent<UI::IWindow>(true);
    // Null both when no window is found and when the one found is not a UIElement.
    return dynamic_cast<UI::UIElement*>(window);
}

void CoreUIInteractiveIcon::Awake() {
    Log::Info("InitializeWindowEvents");
    UI::UIElement* window = FindWindow();
    if (!window) {
        Log::Error("Core UI Interactive Icon has to be placed in a window to work");
        return;
    }
    // A window that is already up gets its handler run by hand here, since the subscription below
    // hears only later shows.
    if (window->IsShowing() || window->IsVisible()) OnWindowWillShow();
    window->WillShow.Add({this, &CoreUIInteractiveIcon::OnWindowWillShow});
    window->WillHide.Add({this, &CoreUIInteractiveIcon::OnWindowWillHide});
}

void CoreUIInteractiveIcon::OnDestroy() {
    if (UI::UIElement* window = FindWindow()) {
        window->WillShow.Remove({this, &CoreUIInteractiveIcon::OnWindowWillShow});
        window->WillHide.Remove({this, &CoreUIInteractiveIcon::OnWindowWillHide});
    }
}

void CoreUIInteractiveIcon::OnWindowWillShow() {
    Log::Info("Advert icon will show.");
    Shown.Invoke();
}

void CoreUIInteractiveIcon::OnWindowWillHide() {
    Log::Info("Advert icon will hide");
    Hidden.Invoke();
}

void CoreUIInteractiveIcon::OnPointerClick(::Engine::PointerEventData&) { Clicked.Invoke(); }

void CoreUIInteractiveIcon::OnPointerDown(::Engine::PointerEventData&) {}

} // namespace Vantrel::TestPlugins::Adverts
