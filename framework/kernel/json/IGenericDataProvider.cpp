/*
 * Registers the interface under its name, so that providers are found at run time.
 */
#include "framework/kernel/json/IGenericDataProvider.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Serialization::Json {

ENGINE_REFLECT_INTERFACE(IGenericDataProvider, "Vantrel.Serialization.Json.IGenericDataProvider");

} // namespace Vantrel::Serialization::Json
