#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Serialization::Json {

// On a field or an enumeration: the value is written quoted, an enumeration by name instead of number.
class SerializeToJsonAsStringAttribute final : public Engine::Attribute {};

} // namespace Vantrel::Serialization::Json
