/*
 * Ties a window's show, hide and click to the focus handling of its hierarchy. The window only
 * asks; the hierarchy decides and calls back Focus or Unfocus, which flip the flag and raise the
 * events.
 */
#include "framework/ui/FocusableWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

namespace Vantrel::UI {

using namespace Internal;

void FocusableWindow::Focus() {
    LogElementEvent("Focus requested");
    if (isFocused) return;
    // Set before the event, so handlers already see the new state.
    isFocused = true;
    Focused.Invoke();
    LogElementEvent("Focused");
}

void FocusableWindow::Unfocus() {
    LogElementEvent("Un-focus requested");
    if (!isFocused) return;
    isFocused = false;
    Unfocused.Invoke();
    LogElementEvent("Unfocused");
}

void FocusableWindow::OnPointerClick() {
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy || isFocused || IsShowing() || IsHiding() || !IsEnabled()) return;
    hierarchy->Focus(this);
    // Must follow the focus request, because RenderOffset reads isFocused to place the window.
    hierarchy->UpdateRenderQueue(this);
}

void FocusableWindow::ExecuteShow(const ShowArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !isFocused) hierarchy->Focus(this);
    Window::ExecuteShow(args);
}

void FocusableWindow::ExecuteHide(const HideArgs& args) {
    // unfocusAtStart makes either this method or HideSuccessful give up the focus, not both.
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && args->unfocusAtStart) hierarchy->Unfocus(this);
    Window::ExecuteHide(args);
}

void FocusableWindow::HideSuccessful(const HideArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !args->unfocusAtStart)
        hierarchy->Unfocus(this);
    Window::HideSuccessful(args);
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::FocusableWindow, "Vantrel.UI.FocusableWindow", BASES(Vantrel::UI::Window));
