#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

namespace Vantrel::Events {

// What kind of value an event passes to a command, or a command's parameter takes.
enum class EventValueKind { None, Bool, Int32, Int64, Float, Double, String, Object, Other };

// The type of one argument or parameter: its kind, and for engine objects and other values the
// registered class (null when the class is not registered) and the C++ type.
struct EventValueType {
    EventValueKind kind = EventValueKind::None;
    const ::Engine::TypeInfo* classType = nullptr;
    std::type_index cppType = typeid(void);

    template <class T> static EventValueType Of();
};

namespace Detail {
template <class T> struct IsObjectPointer : std::false_type {};
template <class T>
requires std::derived_from<T, ::Engine::Object>
struct IsObjectPointer<T*> : std::true_type {
};
template <class T>
requires std::derived_from<T, ::Engine::Object>
struct IsObjectPointer<::Engine::Ref<T>> : std::true_type {
};

template <class T> struct ObjectClass;
template <class T> struct ObjectClass<T*> { using Type = T; };
template <class T> struct ObjectClass<::Engine::Ref<T>> { using Type = T; };
} // namespace Detail

// One argument of an event command: nothing, a bool, a number, a text, an engine object (held
// weakly: a destroyed object reads as null) or any other value.
class EventValue {
public:
    EventValue() = default;

    template <class T> static EventValue From(T value) {
        using V = std::decay_t<T>;
        EventValue result;
        if constexpr (std::is_same_v<V, bool>) {
            result._value = value;
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
            result._value = value;
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
            result._value = value;
        } else if constexpr (std::is_same_v<V, float>) {
            result._value = value;
        } else if constexpr (std::is_same_v<V, double>) {
            result._value = value;
        } else if constexpr (std::is_convertible_v<V, std::string_view>) {
            result._value = std::string(std::string_view(value));
        } else if constexpr (Detail::IsObjectPointer<V>::value) {
            result._value = ::Engine::Ref<::Engine::Object>(static_cast<::Engine::Object*>(value));
            result._type = EventValueType::Of<V>();
        } else {
            result._value = std::any(std::move(value));
        }
        if constexpr (!Detail::IsObjectPointer<V>::value) result._type = EventValueType::Of<V>();
        return result;
    }
    // An engine object seen as its own run-time class.
    static EventValue FromObject(::Engine::Object* object);

    const EventValueType& Type() const { return _type; }
    EventValueKind Kind() const { return _type.kind; }
    bool IsNone() const { return _type.kind == EventValueKind::None; }

    // The same value widened to a parameter of `target` kind (32-bit integers to 64-bit integers and
    // to floats, 32-bit floats to 64-bit floats); anything else is returned unchanged.
    EventValue WidenedTo(EventValueKind target) const;

    bool AsBool() const { return std::get<bool>(_value); }
    std::int32_t AsInt32() const { return std::get<std::int32_t>(_value); }
    std::int64_t AsInt64() const { return std::get<std::int64_t>(_value); }
    float AsFloat() const { return std::get<float>(_value); }
    double AsDouble() const { return std::get<double>(_value); }
    const std::string& AsString() const { return std::get<std::string>(_value); }
    ::Engine::Object* AsObject() const {
        const auto* object = std::get_if<::Engine::Ref<::Engine::Object>>(&_value);
        return object ? object->get() : nullptr;
    }
    const std::any& AsOther() const { return std::get<std::any>(_value); }

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 ::Engine::Ref<::Engine::Object>, std::any>
        _value;
    EventValueType _type;
};

template <class T> EventValueType EventValueType::Of() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, void>) {
        return {};
    } else if constexpr (std::is_same_v<V, bool>) {
        return {EventValueKind::Bool, nullptr, typeid(bool)};
    } else if constexpr (std::is_same_v<V, std::int32_t>) {
        return {EventValueKind::Int32, nullptr, typeid(std::int32_t)};
    } else if constexpr (std::is_same_v<V, std::int64_t>) {
        return {EventValueKind::Int64, nullptr, typeid(std::int64_t)};
    } else if constexpr (std::is_same_v<V, float>) {
        return {EventValueKind::Float, nullptr, typeid(float)};
    } else if constexpr (std::is_same_v<V, double>) {
        return {EventValueKind::Double, nullptr, typeid(double)};
    } else if constexpr (std::is_convertible_v<V, std::string_view>) {
        return {EventValueKind::String, nullptr, typeid(std::string)};
    } else if constexpr (Detail::IsObjectPointer<V>::value) {
        using C = typename Detail::ObjectClass<V>::Type;
        return {EventValueKind::Object, ::Engine::TypeRegistry::Instance().Get(typeid(C)), typeid(C)};
    } else {
        return {EventValueKind::Other, ::Engine::TypeRegistry::Instance().Get(typeid(V)), typeid(V)};
    }
}

} // namespace Vantrel::Events
