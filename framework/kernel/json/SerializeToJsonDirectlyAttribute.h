#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Serialization::Json {

// On an enumerable class: it is written as an object of its fields instead of an array of its items.
class SerializeToJsonDirectlyAttribute final : public Engine::Attribute {};

} // namespace Vantrel::Serialization::Json
