#pragma once

#include "framework/kernel/json/schema/JsonMultiPropertyAttribute.h"

namespace Vantrel::Serialization::JsonSchema {

// Base of the inspector-drawn schema attributes of text fields.
class JsonStringMultiPropertyAttribute : public JsonMultiPropertyAttribute {};

} // namespace Vantrel::Serialization::JsonSchema
