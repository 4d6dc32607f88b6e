/*
 * Looks up types and fields in a generated schema by turning a TypeInfo into its text reference,
 * the same key the generator stores definitions under. GetTypeRefForType thus serves both writing
 * and reading, and a change to its spelling changes both.
 */
#include "framework/kernel/json/schema/Schema.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeInfo.h"
#include "framework/kernel/json/schema/ComplexSchemaTypeDefinition.h"

#include <cstdint>
#include <typeindex>
#include <utility>

namespace Vantrel::Serialization::Json {

namespace {

// The short names of the built-in types.
std::string_view Nickname(std::type_index type) {
    static const std::pair<std::type_index, std::string_view> nicknames[] = {
        {typeid(bool), "bool"},           {typeid(char16_t), "char"},        {typeid(double), "double"},
        {typeid(float), "float"},         {typeid(std::int32_t), "int"},     {typeid(std::int64_t), "long"},
        {typeid(std::int16_t), "short"},  {typeid(std::string), "string"},   {typeid(std::uint32_t), "uint"},
        {typeid(std::uint64_t), "ulong"}, {typeid(std::uint16_t), "ushort"},
    };
    // Matches the exact C++ type; an empty result means that the type has no short name.
    for (const auto& [cpp, name] : nicknames) {
        if (cpp == type) return name;
    }
    return {};
}

} // namespace

const SchemaTypeDefinition* Schema::GetTypeDefinition(const Engine::TypeInfo* type) const {
    return type ? GetTypeDefinitionForRef(GetTypeRefForType(type)) : nullptr;
}

const SchemaTypeDefinition* Schema::GetTypeDefinitionForRef(std::string_view reference) const {
    const auto* found = types.Find(reference);
    // The schema keeps ownership, so the pointer lasts only as long as its entry.
    return found ? found->get() : nullptr;
}

const SchemaFieldDefinition* Schema::GetFieldDefinition(std::string_view fieldName,
                                                        const Engine::TypeInfo* ownerType) const {
    // The cast gives null for an absent type and for a plain scalar definition alike.
    const auto* complex = dynamic_cast<const ComplexSchemaTypeDefinition*>(GetTypeDefinition(ownerType));
    return complex ? complex->properties.Find(fieldName) : nullptr;
}

std::string Schema::GetTypeRefForType(const Engine::TypeInfo* type) {
    if (!type) return {};
    if (const std::string_view nickname = Nickname(type->CppType()); !nickname.empty())
        return std::string(nickname);
    // Nested names come from recursion: a list of int arrays gives "List<int[]>". A list without
    // generic arguments goes on to the checks below.
    if (type->IsList() && !type->GenericArguments().empty())
        return "List<" + GetTypeRefForType(type->GenericArguments()[0]) + ">";
    if (type->IsArray()) return GetTypeRefForType(type->ElementType()) + "[]";
    return std::string(type->Name());
}

} // namespace Vantrel::Serialization::Json
