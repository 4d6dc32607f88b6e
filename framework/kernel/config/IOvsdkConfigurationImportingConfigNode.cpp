/*
 * Registers both halves of the legacy import with reflection: the source of values and the node
 * that takes them.
 */
#include "framework/kernel/config/IOvsdkConfigurationImportingConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT_INTERFACE(IOvsdkConfigurationImporter, "Vantrel.Config.IOvsdkConfigurationImporter");
ENGINE_REFLECT_INTERFACE(IOvsdkConfigurationImportingConfigNode, "Vantrel.Config.IOvsdkConfigurationImportingConfigNode");

} // namespace Vantrel::Config
