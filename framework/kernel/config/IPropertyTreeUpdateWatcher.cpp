/*
 * Registers the tree watcher interface with the engine's reflection under its full name.
 */
#include "framework/kernel/config/IPropertyTreeUpdateWatcher.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT_INTERFACE(IPropertyTreeUpdateWatcher, "Vantrel.Config.IPropertyTreeUpdateWatcher");

} // namespace Vantrel::Config
