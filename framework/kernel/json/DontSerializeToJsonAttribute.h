#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Serialization::Json {

// On a field: the field never takes part in JSON.
class DontSerializeToJsonAttribute final : public Engine::Attribute {};

} // namespace Vantrel::Serialization::Json
