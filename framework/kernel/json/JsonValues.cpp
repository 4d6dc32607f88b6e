#include "framework/kernel/json/JsonValues.h"

#include "engine/core/DateTime.h"
#include "engine/core/StringFormat.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <cstdint>
#include <string>
#include <typeindex>

namespace Vantrel::Serialization::Json::Detail {

using Engine::TypeInfo;

ScalarKind ScalarKindOf(const TypeInfo* type) {
    if (!type) return ScalarKind::None;
    if (type->IsEnum()) return ScalarKind::Enumeration;
    if (!type->IsPrimitive()) return ScalarKind::None;
    const std::type_index cpp = type->CppType();
    if (cpp == typeid(bool)) return ScalarKind::Boolean;
    if (cpp == typeid(float)) return ScalarKind::Single;
    if (cpp == typeid(double)) return ScalarKind::Double;
    if (cpp == typeid(char16_t)) return ScalarKind::Character;
    if (cpp == typeid(std::string)) return ScalarKind::String;
    if (cpp == typeid(Engine::DateTime)) return ScalarKind::DateTime;
    if (cpp == typeid(Engine::TimeSpan)) return ScalarKind::TimeSpan;
    return ScalarKind::Integer;
}

bool IsNumberType(const TypeInfo* type) {
    const ScalarKind kind = ScalarKindOf(type);
    return kind == ScalarKind::Integer || kind == ScalarKind::Single || kind == ScalarKind::Double;
}

namespace {

std::string IntegerText(const void* value, std::type_index cpp) {
    if (cpp == typeid(std::int8_t)) return std::to_string(*static_cast<const std::int8_t*>(value));
    if (cpp == typeid(std::uint8_t)) return std::to_string(*static_cast<const std::uint8_t*>(value));
    if (cpp == typeid(std::int16_t)) return std::to_string(*static_cast<const std::int16_t*>(value));
    if (cpp == typeid(std::uint16_t)) return std::to_string(*static_cast<const std::uint16_t*>(value));
    if (cpp == typeid(std::int32_t)) return std::to_string(*static_cast<const std::int32_t*>(value));
    if (cpp == typeid(std::uint32_t)) return std::to_string(*static_cast<const std::uint32_t*>(value));
    if (cpp == typeid(std::int64_t)) return std::to_string(*static_cast<const std::int64_t*>(value));
    if (cpp == typeid(std::uint64_t)) return std::to_string(*static_cast<const std::uint64_t*>(value));
    return {};
}

} // namespace

std::string ScalarText(const void* value, const TypeInfo& type) {
    switch (ScalarKindOf(&type)) {
    case ScalarKind::Boolean:
        return *static_cast<const bool*>(value) ? "true" : "false";
    case ScalarKind::Integer:
        return IntegerText(value, type.CppType());
    case ScalarKind::Single:
        return Engine::ToInvariantString(*static_cast<const float*>(value), "G7");
    case ScalarKind::Double:
        return Engine::ToInvariantString(*static_cast<const double*>(value), "G15");
    case ScalarKind::Character:
        return std::to_string(static_cast<unsigned>(*static_cast<const char16_t*>(value)));
    case ScalarKind::String:
        return *static_cast<const std::string*>(value);
    case ScalarKind::DateTime:
        return Engine::ToSortableString(*static_cast<const Engine::DateTime*>(value));
    case ScalarKind::TimeSpan:
        return Engine::ToConstantString(*static_cast<const Engine::TimeSpan*>(value));
    case ScalarKind::Enumeration: {
        const std::int64_t number = type.Operations()->enumeration->get(value);
        const std::string_view name = type.EnumName(number);
        return name.empty() ? std::to_string(number) : std::string(name);
    }
    case ScalarKind::None:
        break;
    }
    return {};
}

ResolvedValue Resolve(const void* slot, const Engine::SlotAccess& access, const TypeInfo* declared) {
    ResolvedValue value{slot, declared};
    switch (access.kind) {
    case Engine::SlotKind::Value:
        break;
    case Engine::SlotKind::UniquePointer:
    case Engine::SlotKind::SharedPointer:
        if (!slot || !access.pointee(slot)) return {nullptr, declared};
        if (const TypeInfo* actual = access.pointeeType(slot)) {
            value = {access.pointeeObject(slot), actual};
        } else {
            value = {access.pointee(slot), declared};
        }
        break;
    case Engine::SlotKind::Handle:
        // Engine objects and resources have no JSON form of their own here.
        return {nullptr, declared};
    }
    while (value.address && value.type) {
        if (value.type->CppType() == typeid(std::any)) {
            const auto& any = *static_cast<const std::any*>(value.address);
            if (!any.has_value()) return {nullptr, value.type};
            const TypeInfo* held = Engine::TypeRegistry::Instance().Get(any.type());
            if (!held || !held->Operations() || !held->Operations()->inAny)
                return {nullptr, value.type, true};
            value = {held->Operations()->inAny(any), held};
            continue;
        }
        if (value.type->IsNullable()) {
            const TypeInfo* inner = value.type->GenericArguments()[0];
            value = {value.type->Operations()->nullable->value(value.address), inner};
            continue;
        }
        break;
    }
    return value;
}

} // namespace Vantrel::Serialization::Json::Detail
