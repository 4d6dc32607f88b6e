/*
 * Marks the show arguments to skip the queue before the modal base receives them, and answers a
 * back request with a log line alone.
 */
#include "framework/ui/ActivityWindow.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::UI {

void ActivityWindow::Show(const Internal::ShowArgs& args) {
    // Has to precede the base call, which works from these same arguments.
    args->SkipQueue = true;
    ModalWindow::Show(args);
}

void ActivityWindow::ProcessBackRequest() {
    Log::Info("ActivityWindow is blocking back requests during an activity.");
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::ActivityWindow, "Vantrel.UI.PredefinedWindows.ActivityWindow",
                     BASES(Vantrel::UI::ModalWindow, Vantrel::UI::IActivityWindow));
