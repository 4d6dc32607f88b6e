#pragma once

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// A schema attribute that states one keyword of a field's schema, for the tools that write schemas.
class IJsonSchemaKeyword {
public:
    virtual ~IJsonSchemaKeyword() = default;
    // The keyword; empty for attributes that state none.
    virtual std::string_view SchemaPropertyName() const = 0;
    // The keyword's value as JSON text.
    virtual std::string SchemaPropertyValue() const = 0;
};

} // namespace Vantrel::Serialization::JsonSchema
