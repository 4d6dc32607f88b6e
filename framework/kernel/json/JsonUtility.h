#pragma once

#include "framework/kernel/json/SerializationSupport.h"

#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {
class FieldInfo;
class TypeInfo;
} // namespace Engine

namespace Vantrel::Serialization::Json {

class JsonUtility {
public:
    // The most tabs a line is indented by: deeper levels are indented like this one, so the output stays
    // proportional to the input however deep the document nests.
    static constexpr int MaxPrettyPrintIndent = 32;

    // Breaks compact JSON into lines indented with tabs (one per level, up to MaxPrettyPrintIndent);
    // text inside strings is left alone.
    static std::string PrettyPrintJson(std::string_view json);
    // Whether the whole text is a JSON number: no blanks, no leading "+" or zeros, no NaN or Infinity.
    static bool IsValidJsonNumber(std::string_view text);

    // The fields of a type that take part in JSON, in the order they are written: the type's own in
    // declaration order, then its base's, and so on. Left out: constant (const) fields, fields whose
    // type is not reflected (callbacks and delegates), public fields marked DontSerializeToJson or
    // not-serialized (unless also SerializeToJson), private fields not marked as stored
    // (SERIALIZED_FIELD) or SerializeToJson, and fields carrying an attribute of exactly one of the
    // excluded attribute classes. Hidden base fields of the same name are kept.
    static std::vector<const Engine::FieldInfo*>
    GetSerializableFields(const Engine::TypeInfo* type,
                          std::span<const std::type_index> excludedAttributes = {});
    // The serializable fields that some serializer can store.
    static std::vector<const Engine::FieldInfo*>
    GetCorePropertySourceFieldsForType(const Engine::TypeInfo* type);
    static SerializationSupport GetSerializationSupportForField(const Engine::FieldInfo& field);

    // Types without a reflected form (callbacks, delegates): a null type.
    static bool IsNotSerializable(const Engine::TypeInfo* type);
    // What the engine's serializer stores: basic types, one-dimensional arrays and lists of them.
    static bool IsEngineSerializable(const Engine::TypeInfo* type);
    // Numbers, bool, characters, text, dates and time spans, enumerations, engine objects, the
    // engine's own value types, and classes that are neither generic nor abstract.
    static bool IsBasicEngineSerializedField(const Engine::TypeInfo* type);
    // Values of any type, and generic classes other than lists and dictionaries.
    static bool IsNotSupportedInGenericObjects(const Engine::TypeInfo* type);

    // The number types: byte, sbyte, double, float, int, uint, long, ulong, short, ushort.
    static std::span<const std::type_index> NumberTypes();
    // The engine's own value types that its serializer stores (curves).
    static std::span<const std::type_index> EngineSerializedBuiltInTypes();
};

} // namespace Vantrel::Serialization::Json
