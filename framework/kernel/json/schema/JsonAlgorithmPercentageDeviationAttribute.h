/*
 * Carries a percentage from a field's declaration to the schema writer, which asks for the keyword
 * and its value through IJsonSchemaKeyword.
 */
#pragma once

#include "engine/core/StringFormat.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonMultiPropertyAttribute.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// How far, in percent of its value, an automatic tuning may move the field.
class JsonAlgorithmPercentageDeviationAttribute final : public JsonMultiPropertyAttribute,
                                                        public IJsonSchemaKeyword {
public:
    // Without a value the keyword is still stated, with 0.
    JsonAlgorithmPercentageDeviationAttribute() = default;
    explicit JsonAlgorithmPercentageDeviationAttribute(float value) : _value(value) {}

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

    std::string_view SchemaPropertyName() const override { return "algorithmPercentageDeviation"; }
    // The bare number is written, with no percent sign or quotes, so it stays a JSON number.
    std::string SchemaPropertyValue() const override { return Engine::ToInvariantString(_value); }

private:
    float _value = 0.0f;
};

} // namespace Vantrel::Serialization::JsonSchema
