/*
 * Registers the interface of migrating configuration nodes with the engine's reflection.
 */
#include "framework/kernel/config/IVersionedConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT_INTERFACE(IVersionedConfigNode, "Vantrel.Config.IVersionedConfigNode");

} // namespace Vantrel::Config
