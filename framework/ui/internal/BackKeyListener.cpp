/*
 * Calls the handler, if one is set, when the key goes down.
 */
#include "framework/ui/internal/BackKeyListener.h"

#include "engine/input/Input.h"

namespace Vantrel::UI::Internal {

void BackKeyListener::Update() {
    if (pressed && ::Engine::Input::GetKeyDown(key)) pressed();
}

} // namespace Vantrel::UI::Internal
