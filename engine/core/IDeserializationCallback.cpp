#include "engine/core/IDeserializationCallback.h"

#include "engine/core/Reflect.h"

namespace Engine {

// Readers find the interface through the registry, so it carries its platform name.
ENGINE_REFLECT_INTERFACE(IDeserializationCallback, "System.Runtime.Serialization.IDeserializationCallback",
                         MODULE("mscorlib"));

} // namespace Engine
