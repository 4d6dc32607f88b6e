/*
 * Names the kinds the generator stores in a definition's type; an enumeration has Enum as its kind
 * and Integer as the insertType of its values.
 */
#pragma once

#include <string_view>

namespace Vantrel::Serialization::Json {

// The kinds of type a schema names.
struct SchemaTypes {
    static constexpr std::string_view Object = "object";
    static constexpr std::string_view Array = "array";
    static constexpr std::string_view Enum = "enum";
    static constexpr std::string_view String = "string";
    static constexpr std::string_view Decimal = "decimal";
    static constexpr std::string_view Boolean = "boolean";
    static constexpr std::string_view Integer = "integer";
};

} // namespace Vantrel::Serialization::Json
