/*
 * Registers the interface under its name, so that implementing classes are found at run time.
 */
#include "framework/kernel/json/ICustomJsonSerialization.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Serialization::Json {

ENGINE_REFLECT_INTERFACE(ICustomJsonSerialization, "Vantrel.Serialization.Json.ICustomJsonSerialization");

} // namespace Vantrel::Serialization::Json
