#include "framework/kernel/json/JsonUtility.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "framework/kernel/json/DontSerializeToJsonAttribute.h"
#include "framework/kernel/json/SerializeToJsonAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <typeinfo>

namespace Vantrel::Serialization::Json {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void NewLine(std::string& out, int depth) {
    out += '\n';
    const int tabs = std::clamp(depth, 0, JsonUtility::MaxPrettyPrintIndent);
    out.append(static_cast<std::size_t>(tabs), '\t');
}

} // namespace

std::string JsonUtility::PrettyPrintJson(std::string_view json) {
    std::string out;
    out.reserve(json.size() + json.size() / 4);
    int depth = 0;
    bool inString = false;
    std::size_t backslashes = 0; // consecutive backslashes just before the current character
    for (char c : json) {
        bool escaped = backslashes % 2 == 1;
        backslashes = c == '\\' ? backslashes + 1 : 0;
        if (c == '"') {
            out += c;
            if (!escaped) inString = !inString;
            continue;
        }
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
        case '{':
        case '[':
            out += c;
            NewLine(out, ++depth);
            break;
        case '}':
        case ']':
            NewLine(out, --depth);
            out += c;
            break;
        case ',':
            out += c;
            NewLine(out, depth);
            break;
        case ':':
            out += ": ";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

bool JsonUtility::IsValidJsonNumber(std::string_view text) {
    std::size_t i = 0;
    std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    if (i >= n) return false;
    if (text[i] == '0') {
        ++i;
    } else if (text[i] >= '1' && text[i] <= '9') {
        while (i < n && IsDigit(text[i]))
            ++i;
    } else {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !IsDigit(text[i])) return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= n || !IsDigit(text[i])) return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    return i == n;
}

} // namespace Vantrel::Serialization::Json

namespace Vantrel::Serialization::Json {

namespace {

bool HasExcludedAttribute(const Engine::FieldInfo& field, std::span<const std::type_index> excluded) {
    for (const auto& attribute : field.Attributes().All()) {
        const std::type_index type = typeid(*attribute);
        if (std::find(excluded.begin(), excluded.end(), type) != excluded.end()) return true;
    }
    return false;
}

bool TakesPart(const Engine::FieldInfo& field, std::span<const std::type_index> excluded) {
    if (field.IsStatic() || field.IsReadOnly()) return false;
    if (JsonUtility::IsNotSerializable(field.FieldType())) return false;
    const bool marked = field.HasAttribute<SerializeToJsonAttribute>();
    const bool never = field.HasAttribute<DontSerializeToJsonAttribute>();
    if (field.IsPublic()) {
        if (never) return false;
        if (Engine::HasFlag(field.Flags(), Engine::FieldFlags::NonSerialized) && !marked) return false;
    } else {
        const bool stored = Engine::HasFlag(field.Flags(), Engine::FieldFlags::SerializedPrivate);
        if ((!stored && !marked) || never) return false;
    }
    return !HasExcludedAttribute(field, excluded);
}

bool IsOfCppType(const Engine::TypeInfo* type, std::span<const std::type_index> types) {
    return type && std::find(types.begin(), types.end(), type->CppType()) != types.end();
}

} // namespace

std::vector<const Engine::FieldInfo*>
JsonUtility::GetSerializableFields(const Engine::TypeInfo* type,
                                   std::span<const std::type_index> excludedAttributes) {
    std::vector<const Engine::FieldInfo*> fields;
    if (!type) return fields;
    for (const Engine::FieldInfo* field : Utility::ReflectionUtility::GetAllFieldsForType(type)) {
        if (TakesPart(*field, excludedAttributes)) fields.push_back(field);
    }
    return fields;
}

std::vector<const Engine::FieldInfo*>
JsonUtility::GetCorePropertySourceFieldsForType(const Engine::TypeInfo* type) {
    std::vector<const Engine::FieldInfo*> fields = GetSerializableFields(type);
    std::erase_if(fields, [](const Engine::FieldInfo* field) {
        return GetSerializationSupportForField(*field) == SerializationSupport::None;
    });
    return fields;
}

SerializationSupport JsonUtility::GetSerializationSupportForField(const Engine::FieldInfo& field) {
    const Engine::TypeInfo* type = field.FieldType();
    if (IsNotSerializable(type)) return SerializationSupport::None;
    if (IsEngineSerializable(type)) return SerializationSupport::Engine;
    return IsNotSupportedInGenericObjects(type) ? SerializationSupport::None
                                                : SerializationSupport::CoreGeneric;
}

bool JsonUtility::IsNotSerializable(const Engine::TypeInfo* type) {
    return type == nullptr;
}

bool JsonUtility::IsEngineSerializable(const Engine::TypeInfo* type) {
    if (!type) return false;
    if (IsBasicEngineSerializedField(type)) return true;
    if (type->IsArray() && type->ArrayRank() == 1) return IsBasicEngineSerializedField(type->ElementType());
    if (type->IsList() && !type->GenericArguments().empty())
        return IsBasicEngineSerializedField(type->GenericArguments()[0]);
    return false;
}

bool JsonUtility::IsBasicEngineSerializedField(const Engine::TypeInfo* type) {
    if (!type) return false;
    if (type->IsPrimitive() || type->IsEnum()) return true;
    if (const Engine::TypeInfo* engineObject = Engine::TypeOf<Engine::Object>();
        engineObject && engineObject->IsAssignableFrom(*type)) {
        return true;
    }
    if (IsOfCppType(type, EngineSerializedBuiltInTypes())) return true;
    return type->Kind() == Engine::TypeKind::Class && type->CppType() != typeid(std::any) &&
           !type->IsGeneric() && !type->IsAbstract();
}

bool JsonUtility::IsNotSupportedInGenericObjects(const Engine::TypeInfo* type) {
    if (!type) return false;
    if (type->CppType() == typeid(std::any)) return true;
    return type->Kind() == Engine::TypeKind::Class && type->IsGeneric();
}

std::span<const std::type_index> JsonUtility::NumberTypes() {
    static const std::type_index types[] = {
        typeid(std::uint8_t), typeid(std::int8_t),   typeid(double),       typeid(float),
        typeid(std::int32_t), typeid(std::uint32_t), typeid(std::int64_t), typeid(std::uint64_t),
        typeid(std::int16_t), typeid(std::uint16_t),
    };
    return types;
}

std::span<const std::type_index> JsonUtility::EngineSerializedBuiltInTypes() {
    static const std::type_index types[] = {typeid(Engine::AnimationCurve)};
    return types;
}

} // namespace Vantrel::Serialization::Json
