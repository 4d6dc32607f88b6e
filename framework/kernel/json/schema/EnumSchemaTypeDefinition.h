#pragma once

#include "framework/kernel/collections/OrderedMap.h"
#include "framework/kernel/json/schema/SchemaTypeDefinition.h"

#include <string>

namespace Vantrel::Serialization::Json {

// An enumeration: its members' names, each with the text inserted for it.
class EnumSchemaTypeDefinition final : public SchemaTypeDefinition {
public:
    // "string" or "integer".
    std::string insertType;
    OrderedMap<std::string> values;
};

} // namespace Vantrel::Serialization::Json
