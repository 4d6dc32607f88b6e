/*
 * Carries one number from a field's declaration to the schema writer, which asks for the keyword
 * and its value through IJsonSchemaKeyword.
 */
#pragma once

#include "engine/core/StringFormat.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonMultiPropertyAttribute.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// How far an automatic tuning may move the field from its value.
class JsonAlgorithmDeviationAttribute final : public JsonMultiPropertyAttribute, public IJsonSchemaKeyword {
public:
    // Without a value the keyword is still stated, with 0.
    JsonAlgorithmDeviationAttribute() = default;
    explicit JsonAlgorithmDeviationAttribute(float value) : _value(value) {}

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

    std::string_view SchemaPropertyName() const override { return "algorithmDeviation"; }
    // Goes into the document unquoted, so the text has to be a valid JSON number.
    std::string SchemaPropertyValue() const override { return Engine::ToInvariantString(_value); }

private:
    float _value = 0.0f;
};

} // namespace Vantrel::Serialization::JsonSchema
