#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Serialization::Json {

// On a field: a private field takes part in JSON; a public one marked not-serialized takes part again.
class SerializeToJsonAttribute final : public Engine::Attribute {};

} // namespace Vantrel::Serialization::Json
