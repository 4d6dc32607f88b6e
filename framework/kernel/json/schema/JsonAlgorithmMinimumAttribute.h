/*
 * Holds a lower bound and a flag that picks the keyword it is stated under; the schema writer
 * reads both through IJsonSchemaKeyword.
 */
#pragma once

#include "engine/core/StringFormat.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonMultiPropertyAttribute.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// The smallest value an automatic tuning may give the field.
class JsonAlgorithmMinimumAttribute final : public JsonMultiPropertyAttribute, public IJsonSchemaKeyword {
public:
    // Built this way, the attribute states an inclusive bound of 0 rather than no bound.
    JsonAlgorithmMinimumAttribute() = default;
    explicit JsonAlgorithmMinimumAttribute(float value, bool exclusive = false)
        : _value(value), _exclusive(exclusive) {}

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }
    bool Exclusive() const { return _exclusive; }
    void SetExclusive(bool exclusive) { _exclusive = exclusive; }

    std::string_view SchemaPropertyName() const override {
        // The flag changes the keyword and not the number: (2, true) states 2 under
        // "algorithmExclusiveMinimum".
        return _exclusive ? "algorithmExclusiveMinimum" : "algorithmMinimum";
    }
    std::string SchemaPropertyValue() const override { return Engine::ToInvariantString(_value); }

private:
    float _value = 0.0f;
    bool _exclusive = false;
};

} // namespace Vantrel::Serialization::JsonSchema
