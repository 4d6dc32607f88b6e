#include "framework/kernel/config/ConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT_BASES(ConfigNode, "Vantrel.Config.ConfigNode",
                     BASES(IExternalUpdateController, IExternalUpdateNotifier,
                           Engine::IDeserializationCallback),
                     FIELD(useThisConfig), FIELD(isUpToDateWithConfig), FIELD(googleSheetsCache));

void ConfigNode::NotifyUpdatedExternally() {
    OnContentExternallyUpdated();
    UpdatedExternally();
}

} // namespace Vantrel::Config
