#pragma once

#include "framework/kernel/json/schema/JsonStringMultiPropertyAttribute.h"

namespace Vantrel::Serialization::JsonSchema {

// A text field edited as several lines.
class JsonTextAreaAttribute final : public JsonStringMultiPropertyAttribute {
public:
};

} // namespace Vantrel::Serialization::JsonSchema
