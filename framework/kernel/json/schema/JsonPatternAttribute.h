#pragma once

#include "engine/math/Color.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonSchemaText.h"
#include "framework/kernel/json/schema/JsonStringMultiPropertyAttribute.h"

#include <string>
#include <string_view>
#include <utility>

namespace Vantrel::Serialization::JsonSchema {

// The regular expression a text field matches.
class JsonPatternAttribute final : public JsonStringMultiPropertyAttribute, public IJsonSchemaKeyword {
public:
    JsonPatternAttribute() = default;
    explicit JsonPatternAttribute(std::string pattern) : _pattern(std::move(pattern)) {}

    const std::string& Pattern() const { return _pattern; }
    void SetPattern(std::string pattern) { _pattern = std::move(pattern); }

    // The colour the inspector marks a value that breaks the rule with.
    Engine::Color newColor = Engine::Color::red();

    std::string_view SchemaPropertyName() const override { return "pattern"; }
    std::string SchemaPropertyValue() const override { return Quoted(_pattern); }

private:
    std::string _pattern;
};

} // namespace Vantrel::Serialization::JsonSchema
