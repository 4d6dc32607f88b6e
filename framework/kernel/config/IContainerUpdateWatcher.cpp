/*
 * Registers the watcher interface with the engine's reflection under its full name.
 */
#include "framework/kernel/config/IContainerUpdateWatcher.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT_INTERFACE(IContainerUpdateWatcher, "Vantrel.Config.IContainerUpdateWatcher");

} // namespace Vantrel::Config
