#include "framework/kernel/config/DiagnosticsConfig.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT_BASES(DiagnosticsConfig, "Vantrel.Config.DiagnosticsConfig", BASES(ConfigNode),
                     FIELD(throwExceptions));

} // namespace Vantrel::Config
