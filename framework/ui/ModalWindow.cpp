/*
 * Locks the parent hierarchy when a modal window is shown and unlocks it after hiding succeeds.
 * While the lock is held, Enable lets the window at the top of the focus queue through and
 * terminates the request for others.
 */
#include "framework/ui/ModalWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

namespace Vantrel::UI {

using namespace Internal;

void ModalWindow::ExecuteShow(const ShowArgs& args) {
    // A show that is already terminated or overrides another call takes no lock.
    if (Hierarchy* hierarchy = ParentHierarchy();
        hierarchy && !args->IsTerminated && !args->CausedCallOverride)
        hierarchy->Lock();
    FocusableWindow::ExecuteShow(args);
}

void ModalWindow::HideSuccessful(const HideArgs& args) {
    FocusableWindow::HideSuccessful(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->Unlock();
}

void ModalWindow::Enable(const EnableArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        if (hierarchy->CurrentFocusedWindow() == static_cast<IFocusable*>(this)) {
            args->OverrideHierarchyLock = true;
        } else {
            LogElementEvent("Modal enable terminated, because it's not a top window in the focus queue'");
            args->Terminate();
        }
    }
    // Reached after Terminate too, so the base receives the terminated arguments.
    Window::Enable(args);
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::ModalWindow, "Vantrel.UI.ModalWindow", BASES(Vantrel::UI::FocusableWindow));
