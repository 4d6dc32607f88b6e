/*
 * Registers both enumerators for reflection under the enum's full type name.
 */
#include "framework/data/SerializationFormat.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Data {

ENGINE_REFLECT_ENUM(SerializationFormat, "Vantrel.Data.SerializationFormat", VALUE(Binary), VALUE(Json));

} // namespace Vantrel::Data
