/*
 * Registers the interface through which NodeUpdater tells an object that it was changed.
 */
#include "framework/kernel/config/IExternalUpdateNotifier.h"

#include "engine/core/Reflect.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(IExternalUpdateNotifier, "Vantrel.IExternalUpdateNotifier");

} // namespace Vantrel
