#pragma once

#include "engine/math/Color.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonStringMultiPropertyAttribute.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// The fewest characters a text field holds.
class JsonMinLengthAttribute final : public JsonStringMultiPropertyAttribute, public IJsonSchemaKeyword {
public:
    JsonMinLengthAttribute() = default;
    explicit JsonMinLengthAttribute(int minLength) : _minLength(minLength) {}

    int MinLength() const { return _minLength; }
    void SetMinLength(int minLength) { _minLength = minLength; }

    // The colour the inspector marks a value that breaks the rule with.
    Engine::Color newColor = Engine::Color::red();

    std::string_view SchemaPropertyName() const override { return "minLength"; }
    std::string SchemaPropertyValue() const override { return std::to_string(_minLength); }

private:
    int _minLength = 0;
};

} // namespace Vantrel::Serialization::JsonSchema
