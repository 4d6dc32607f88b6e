#pragma once

#include "framework/kernel/collections/OrderedMap.h"
#include "framework/kernel/json/schema/SchemaFieldDefinition.h"
#include "framework/kernel/json/schema/SchemaTypeDefinition.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Serialization::Json {

// A generated schema: the roots' field definitions and every type they reach, once each, under the
// type's reference ("int", "List<Item>", "Item[]", "Item").
class Schema {
public:
    OrderedMap<SchemaFieldDefinition> fields;
    OrderedMap<std::unique_ptr<SchemaTypeDefinition>> types;

    // Null when the type is not in the schema.
    const SchemaTypeDefinition* GetTypeDefinition(const Engine::TypeInfo* type) const;
    const SchemaTypeDefinition* GetTypeDefinitionForRef(std::string_view reference) const;
    // The definition of a field of `ownerType`; null when either is missing.
    const SchemaFieldDefinition* GetFieldDefinition(std::string_view fieldName,
                                                    const Engine::TypeInfo* ownerType) const;

    // The reference of a type: a short name for the built-in ones, "List<{0}>" and "{0}[]" around the
    // element's reference for lists and arrays, otherwise the type's name.
    static std::string GetTypeRefForType(const Engine::TypeInfo* type);
};

} // namespace Vantrel::Serialization::Json
