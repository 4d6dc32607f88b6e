/*
 * States a number field's step as a schema keyword and checks the step itself: validation ignores
 * the field's type and looks only at the stored value.
 */
#pragma once

#include "engine/core/Attribute.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/json/schema/IJsonAttributeValidation.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// The step a number field moves in.
class JsonMultipleOfAttribute final : public Engine::Attribute,
                                      public IJsonSchemaKeyword,
                                      public IJsonAttributeValidation {
public:
    // Leaves the step at 0, which Validate rejects until SetValue gives a positive one.
    JsonMultipleOfAttribute() = default;
    explicit JsonMultipleOfAttribute(float value) : _value(value) {}

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

    std::string_view SchemaPropertyName() const override { return "multipleOf"; }
    // Does not consult Validate, so a caller that needs a usable step has to ask for that first;
    // draft-07 requires a value above 0.
    std::string SchemaPropertyValue() const override { return Engine::ToInvariantString(_value); }

    // Only a positive step makes sense.
    bool Validate(const Engine::TypeInfo*) const override { return _value > 0.0f; }

private:
    float _value = 0.0f;
};

} // namespace Vantrel::Serialization::JsonSchema
