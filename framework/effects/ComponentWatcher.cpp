#include "framework/effects/ComponentWatcher.h"

#include "engine/core/Reflect.h"

namespace Vantrel {

ENGINE_REFLECT_BASES(ComponentWatcher, "Vantrel.ComponentWatcher", BASES(Engine::Component));

} // namespace Vantrel
