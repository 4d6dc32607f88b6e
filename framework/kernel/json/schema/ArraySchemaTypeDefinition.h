#pragma once

#include "framework/kernel/json/schema/SchemaFieldDefinition.h"
#include "framework/kernel/json/schema/SchemaTypeDefinition.h"

namespace Vantrel::Serialization::Json {

// A list or array: the definition of its elements.
class ArraySchemaTypeDefinition final : public SchemaTypeDefinition {
public:
    SchemaFieldDefinition element;
};

} // namespace Vantrel::Serialization::Json
