#include "framework/kernel/IDeserializationCallback.h"

#include "engine/core/Reflect.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(IDeserializationCallback, "System.Runtime.Serialization.IDeserializationCallback");

} // namespace Vantrel
