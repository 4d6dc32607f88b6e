/*
 * Registers the enum's three values by name with the engine's reflection under its full name.
 */
#include "framework/kernel/services/StateEvent.h"

#include "engine/core/Reflect.h"

namespace Vantrel::States {

ENGINE_REFLECT_ENUM(StateEvent, "Vantrel.States.StateEvent", VALUE(StateChange), VALUE(SceneLoad),
                    VALUE(StateLoad));

} // namespace Vantrel::States
