#pragma once

#include <string>
#include <vector>

namespace Engine {
class FieldInfo;
class TypeInfo;
} // namespace Engine

namespace Vantrel::Serialization::Json {

// One field of a schema (or one root): the types its value may have and how editors show it.
struct SchemaFieldDefinition {
    // The references of the possible types, in the order of possibleTypes.
    std::vector<std::string> possibleTypesId;
    std::string title;
    std::vector<const Engine::TypeInfo*> possibleTypes;
    // Null for roots and list elements.
    const Engine::FieldInfo* fieldInfo = nullptr;
    bool hideInInspector = false;
    // The value may be of any concrete type derived from the declared one.
    bool isGeneric = false;
};

} // namespace Vantrel::Serialization::Json
