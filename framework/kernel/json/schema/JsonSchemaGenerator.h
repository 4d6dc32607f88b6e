#pragma once

#include "framework/kernel/json/schema/Schema.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Serialization::Json {

// Builds the schema of configuration types for the authoring tools: texts and characters are
// "string", integers "integer", floating point "decimal", bool "boolean", lists and arrays "array" of
// their elements, enumerations "enum" of their members' numbers, and every other type an "object" of
// the fields that JSON writes (JsonUtility::GetSerializableFields), base-class fields first. A field of
// abstract type, or marked GenericObject, may hold any concrete type derived from its declared one.
class JsonSchemaGenerator {
public:
    // One root, named after the type.
    static Schema Generate(const Engine::TypeInfo& type);
    // Several roots, each under its name.
    static Schema Generate(const std::vector<std::pair<std::string, const Engine::TypeInfo*>>& roots);
};

} // namespace Vantrel::Serialization::Json
