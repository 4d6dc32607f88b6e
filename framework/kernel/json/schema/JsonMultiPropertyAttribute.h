#pragma once

#include "engine/core/Attribute.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Serialization::JsonSchema {

// Base of the schema attributes that editing tools draw in a field's inspector.
class JsonMultiPropertyAttribute : public Engine::Attribute {
public:
    // Further attributes drawn with this one; empty.
    std::vector<std::any> customAttributesList;

    // The label the inspector shows for the field.
    virtual std::string BuildLabel(std::string_view label) const { return std::string(label); }
};

} // namespace Vantrel::Serialization::JsonSchema
