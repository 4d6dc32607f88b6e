#pragma once

#include "engine/math/Color.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonStringMultiPropertyAttribute.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// The most characters a text field holds.
class JsonMaxLengthAttribute final : public JsonStringMultiPropertyAttribute, public IJsonSchemaKeyword {
public:
    JsonMaxLengthAttribute() = default;
    explicit JsonMaxLengthAttribute(int maxLength) : _maxLength(maxLength) {}

    int MaxLength() const { return _maxLength; }
    void SetMaxLength(int maxLength) { _maxLength = maxLength; }

    // The colour the inspector marks a value that breaks the rule with.
    Engine::Color newColor = Engine::Color::red();

    std::string_view SchemaPropertyName() const override { return "maxLength"; }
    std::string SchemaPropertyValue() const override { return std::to_string(_maxLength); }

private:
    int _maxLength = 0;
};

} // namespace Vantrel::Serialization::JsonSchema
