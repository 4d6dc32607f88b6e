#pragma once
// Puts the keyboard on a popup's text field: a field is editable a frame or more after its popup is
// switched on, so the routine waits for that, then selects the field and starts editing at its end.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Vantrel::UI {
class InputField;
}

namespace Game {

// With `nextFrame`, the routine first waits one frame whatever the field's state. A field that goes away
// ends it.
Engine::Routine FocusInputField(Engine::Ref<Vantrel::UI::InputField> field, bool nextFrame = false);

} // namespace Game
