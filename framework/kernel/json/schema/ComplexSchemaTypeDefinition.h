#pragma once

#include "framework/kernel/collections/OrderedMap.h"
#include "framework/kernel/json/schema/SchemaFieldDefinition.h"
#include "framework/kernel/json/schema/SchemaTypeDefinition.h"

namespace Vantrel::Serialization::Json {

// A class or structure: one definition per serializable field, in declaration order.
class ComplexSchemaTypeDefinition final : public SchemaTypeDefinition {
public:
    OrderedMap<SchemaFieldDefinition> properties;
};

} // namespace Vantrel::Serialization::Json
