/*
 * Registers the interface so that NodeUpdater can find it on an object through reflection.
 */
#include "framework/kernel/config/IExternalUpdateController.h"

#include "engine/core/Reflect.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(IExternalUpdateController, "Vantrel.IExternalUpdateController");

} // namespace Vantrel
