/*
 * Passes a field's display level, fixed at construction, to the schema writer as a number.
 */
#pragma once

#include "engine/core/Attribute.h"
#include "framework/kernel/json/schema/DisplayFidelityLevel.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// Which editing views show the field.
class JsonDisplayFidelityAttribute final : public Engine::Attribute, public IJsonSchemaKeyword {
public:
    explicit JsonDisplayFidelityAttribute(DisplayFidelityLevel value) : _value(value) {}

    DisplayFidelityLevel Value() const { return _value; }

    std::string_view SchemaPropertyName() const override { return "displayFidelityLevel"; }
    // The enumerator's number is written, not its name: Advanced gives 2. Renumbering the
    // enumeration therefore changes the meaning of schemas already written.
    std::string SchemaPropertyValue() const override { return std::to_string(static_cast<int>(_value)); }

private:
    DisplayFidelityLevel _value;
};

} // namespace Vantrel::Serialization::JsonSchema
