#pragma once

#include "engine/core/Attribute.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// The items of a list field differ from each other.
class JsonUniqueItemsAttribute final : public Engine::Attribute, public IJsonSchemaKeyword {
public:
    std::string_view SchemaPropertyName() const override { return "uniqueItems"; }
    std::string SchemaPropertyValue() const override { return "true"; }
};

} // namespace Vantrel::Serialization::JsonSchema
