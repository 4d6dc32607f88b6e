/*
 * Carries a field's title in two forms: Title() gives the plain text that the schema generator
 * copies into the field definition, and the keyword methods give it as a JSON name and value.
 */
#pragma once

#include "engine/core/Attribute.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonSchemaText.h"

#include <string>
#include <string_view>
#include <utility>

namespace Vantrel::Serialization::JsonSchema {

// The title editing tools show for the field.
class JsonTitleAttribute final : public Engine::Attribute, public IJsonSchemaKeyword {
public:
    explicit JsonTitleAttribute(std::string title) : _title(std::move(title)) {}

    const std::string& Title() const { return _title; }

    std::string_view SchemaPropertyName() const override { return "title"; }
    // Quoted also escapes, so a title containing quotation marks stays one JSON string.
    std::string SchemaPropertyValue() const override { return Quoted(_title); }

private:
    std::string _title;
};

} // namespace Vantrel::Serialization::JsonSchema
