#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Serialization::Json {

// On a type or a field: the concrete type of the object is written first, under "core_InstanceType".
class EncodeInstanceTypeToJsonAttribute final : public Engine::Attribute {};

} // namespace Vantrel::Serialization::Json
