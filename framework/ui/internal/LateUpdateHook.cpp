/*
 * Runs the callback, if one is set, on each late update.
 */
#include "framework/ui/internal/LateUpdateHook.h"

namespace Vantrel::UI::Internal {

void LateUpdateHook::LateUpdate() {
    if (run) run();
}

} // namespace Vantrel::UI::Internal
