/*
 * Walks reflected types from a set of roots and fills a Schema with one definition per type
 * reference. Field only describes a slot (title, flags, candidate types) and leaves the schema
 * alone; Process hands those candidates to Type, which adds missing definitions and recurses
 * through elements and properties. A definition enters the schema before its parts are visited,
 * which lets shared and self-containing types end the walk. Generate works in two passes: first
 * the root fields, then the types they reach.
 */
#include "framework/kernel/json/schema/JsonSchemaGenerator.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/HideInInspectorAttribute.h"
#include "engine/core/TypeInfo.h"
#include "framework/kernel/GenericObjectAttribute.h"
#include "framework/kernel/json/JsonUtility.h"
#include "framework/kernel/json/JsonValues.h"
#include "framework/kernel/json/schema/ArraySchemaTypeDefinition.h"
#include "framework/kernel/json/schema/ComplexSchemaTypeDefinition.h"
#include "framework/kernel/json/schema/EnumSchemaTypeDefinition.h"
#include "framework/kernel/json/schema/JsonTitleAttribute.h"
#include "framework/kernel/json/schema/SchemaTypes.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <memory>

namespace Vantrel::Serialization::Json {

namespace {

using Detail::ScalarKind;
using Engine::FieldInfo;
using Engine::TypeInfo;

class Generator {
public:
    explicit Generator(Schema& schema) : _schema(schema) {}

    // With a null field the given title stays, and only an abstract or interface declared type can
    // make the definition generic.
    SchemaFieldDefinition Field(const TypeInfo* declared, const FieldInfo* field, std::string title) {
        SchemaFieldDefinition definition;
        definition.fieldInfo = field;
        definition.title = std::move(title);
        if (field) {
            if (const auto* titled = field->GetAttribute<JsonSchema::JsonTitleAttribute>())
                definition.title = titled->Title();
            definition.hideInInspector = field->HasAttribute<Engine::HideInInspectorAttribute>();
        }
        // The attribute widens a concrete declared type as well: with it a field lists the
        // inheriting types, without it just the declared one.
        definition.isGeneric = (field && field->HasAttribute<GenericObjectAttribute>()) ||
                               (declared && (declared->IsAbstract() || declared->IsInterface()));
        if (definition.isGeneric && declared) {
            for (const TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(*declared))
                definition.possibleTypes.push_back(type);
        } else {
            // A null declared type is kept as a null candidate with an empty reference; Type logs
            // it later and adds no definition.
            definition.possibleTypes.push_back(declared);
        }
        for (const TypeInfo* type : definition.possibleTypes)
            definition.possibleTypesId.push_back(Schema::GetTypeRefForType(type));
        return definition;
    }

    void Process(const SchemaFieldDefinition& definition) {
        for (const TypeInfo* type : definition.possibleTypes)
            Type(type);
    }

private:
    void Type(const TypeInfo* type) {
        if (!type) {
            Log::Error("UNKNOWN TYPE");
            return;
        }
        const std::string reference = Schema::GetTypeRefForType(type);
        // The reference is the key, so a type reached twice, say an int in two classes, is defined
        // on the first visit and skipped afterwards.
        if (_schema.types.ContainsKey(reference)) return;
        switch (Detail::ScalarKindOf(type)) {
        case ScalarKind::String:
        case ScalarKind::Character:
            Simple(reference, *type, SchemaTypes::String);
            return;
        case ScalarKind::Integer:
            Simple(reference, *type, SchemaTypes::Integer);
            return;
        case ScalarKind::Single:
        case ScalarKind::Double:
            Simple(reference, *type, SchemaTypes::Decimal);
            return;
        case ScalarKind::Boolean:
            Simple(reference, *type, SchemaTypes::Boolean);
            return;
        case ScalarKind::Enumeration: {
            auto definition = std::make_unique<EnumSchemaTypeDefinition>();
            definition->type = SchemaTypes::Enum;
            definition->assemblyType = type->QualifiedName();
            definition->insertType = SchemaTypes::Integer;
            // Numbers are kept as text: a member with value 3 is stored under its name as "3",
            // while insertType says integer.
            for (const Engine::EnumValue& value : type->EnumValues())
                definition->values.Add(value.name, std::to_string(value.value));
            _schema.types.Add(reference, std::move(definition));
            return;
        }
        default:
            break;
        }
        if (Utility::ReflectionUtility::IsListOrArray(type)) {
            auto definition = std::make_unique<ArraySchemaTypeDefinition>();
            definition->type = SchemaTypes::Array;
            definition->assemblyType = type->QualifiedName();
            definition->element =
                Field(Utility::ReflectionUtility::GetArrayTypeElementType(type), nullptr, "");
            // A copy is taken because the move below leaves the local pointer empty.
            const SchemaFieldDefinition element = definition->element;
            // Stored before its parts, so that a type that contains itself ends the walk.
            _schema.types.Add(reference, std::move(definition));
            Process(element);
            return;
        }
        auto definition = std::make_unique<ComplexSchemaTypeDefinition>();
        definition->type = SchemaTypes::Object;
        definition->assemblyType = type->QualifiedName();
        // The map takes over the pointer and the object stays where it is, so this reference
        // remains valid while nested types are added.
        ComplexSchemaTypeDefinition& complex = *definition;
        _schema.types.Add(reference, std::move(definition));
        for (const FieldInfo* field : DeclarationOrder(*type))
            complex.properties.Add(field->Name(), Field(field->FieldType(), field, field->Name()));
        // The properties are complete before the first is processed. A nested visit to this same
        // type returns at the reference check, so the map being iterated does not change.
        for (const auto& [name, property] : complex.properties)
            Process(property);
    }

    void Simple(const std::string& reference, const TypeInfo& type, std::string_view kind) {
        auto definition = std::make_unique<SchemaTypeDefinition>();
        definition->type = kind;
        definition->assemblyType = type.QualifiedName();
        _schema.types.Add(reference, std::move(definition));
    }

    // The serializable fields as they were declared: a base class's before those of the classes
    // derived from it, each class's in its own order.
    static std::vector<const FieldInfo*> DeclarationOrder(const TypeInfo& type) {
        std::vector<const FieldInfo*> fields = JsonUtility::GetSerializableFields(&type);
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* level = &type; level; level = level->BaseType())
            chain.push_back(level);
        // Distance from the type up to the declaring class. With C derived from B and B from A,
        // the chain is C, B, A: fields of A get 2 and those of C get 0, and the descending sort
        // puts A first. A class outside the chain gets the chain's size, here 3, and sorts ahead
        // of them.
        auto depth = [&](const FieldInfo* field) {
            const auto found = std::find(chain.begin(), chain.end(), &field->DeclaringType());
            return found == chain.end() ? chain.size() : static_cast<std::size_t>(found - chain.begin());
        };
        // Stability matters: fields of equal depth keep the order in which GetSerializableFields
        // gave them.
        std::stable_sort(fields.begin(), fields.end(),
                         [&](const FieldInfo* a, const FieldInfo* b) { return depth(a) > depth(b); });
        return fields;
    }

    Schema& _schema;
};

} // namespace

Schema JsonSchemaGenerator::Generate(const TypeInfo& type) {
    return Generate({{std::string(type.Name()), &type}});
}

Schema JsonSchemaGenerator::Generate(const std::vector<std::pair<std::string, const TypeInfo*>>& roots) {
    Schema schema;
    Generator generator(schema);
    for (const auto& [name, type] : roots)
        schema.fields.Add(name, generator.Field(type, nullptr, name));
    // Process adds to schema.types and not to schema.fields, so iterating the fields here is
    // valid.
    for (const auto& [name, field] : schema.fields)
        generator.Process(field);
    return schema;
}

} // namespace Vantrel::Serialization::Json
