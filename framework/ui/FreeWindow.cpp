/*
 * Sets unfocusAtStart before the base class handles the hide, so the focus is given up in
 * ExecuteHide rather than in HideSuccessful.
 */
#include "framework/ui/FreeWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

namespace Vantrel::UI {

using namespace Internal;

void FreeWindow::Hide(const HideArgs& args) {
    args->unfocusAtStart = true;
    Window::Hide(args);
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::FreeWindow, "Vantrel.UI.FreeWindow", BASES(Vantrel::UI::FocusableWindow));
