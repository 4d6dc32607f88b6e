#include "framework/kernel/initialization/IRemoteConfigHandler.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Initialization {

ENGINE_REFLECT_INTERFACE(IRemoteConfigHandler, "Vantrel.Initialization.IRemoteConfigHandler");

} // namespace Vantrel::Initialization
