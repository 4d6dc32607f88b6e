/*
 * States an upper bound as one schema keyword with a numeric value and, separately, tells whether
 * a field's type can have such a bound. The stored flag decides the keyword's name, and the value
 * is written the same either way.
 */
#pragma once

#include "engine/core/StringFormat.h"
#include "framework/kernel/json/schema/IJsonAttributeValidation.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonMultiPropertyAttribute.h"
#include "framework/kernel/json/schema/JsonNumericTypes.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// The largest value a number field takes ("maximum"; "exclusiveMaximum" when the bound is excluded).
class JsonMaximumAttribute final : public JsonMultiPropertyAttribute,
                                   public IJsonSchemaKeyword,
                                   public IJsonAttributeValidation {
public:
    // Built this way, the attribute states an inclusive maximum of 0 rather than no bound.
    JsonMaximumAttribute() = default;
    explicit JsonMaximumAttribute(float value, bool exclusive = false)
        : _value(value), _exclusive(exclusive) {}

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }
    bool Exclusive() const { return _exclusive; }
    void SetExclusive(bool exclusive) { _exclusive = exclusive; }

    std::string_view SchemaPropertyName() const override {
        // In draft-07 the exclusive keyword holds the bound itself and not a boolean, so one
        // keyword is enough: (10, true) states 10 under "exclusiveMaximum".
        return _exclusive ? "exclusiveMaximum" : "maximum";
    }
    std::string SchemaPropertyValue() const override { return Engine::ToInvariantString(_value); }

    // Numbers only.
    bool Validate(const Engine::TypeInfo* type) const override { return JsonNumericTypes::Contains(type); }

private:
    float _value = 0.0f;
    bool _exclusive = false;
};

} // namespace Vantrel::Serialization::JsonSchema
