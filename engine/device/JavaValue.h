#pragma once
// A value passed to or returned from a Java call: null, a boolean, a Java int (32 bits) or long
// (64 bits), a float or double, a string, an object of a stand-in class, or a C++ listener proxy.
#include "engine/device/JavaObject.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>
#include <variant>

namespace Engine {

class JavaProxy;

class JavaValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 JavaObject, std::shared_ptr<JavaProxy>>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    // Integers up to 32 bits become a Java int (unsigned 32-bit ones a long, so they keep their value),
    // wider ones a Java long.
    template <class I>
    requires std::integral<I> JavaValue(I value) {
        if constexpr (std::is_same_v<I, bool>)
            _value = value;
        else if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>))
            _value = static_cast<std::int32_t>(value);
        else
            _value = static_cast<std::int64_t>(value);
    }
    JavaValue(float value) : _value(value) {}
    JavaValue(double value) : _value(value) {}
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(std::string_view value) : _value(std::string(value)) {}
    JavaValue(const char* value) : _value(std::string(value ? value : "")) {}
    JavaValue(JavaObject value) : _value(std::move(value)) {}
    template <class P>
    requires std::derived_from<P, JavaProxy> JavaValue(std::shared_ptr<P> proxy)
        : _value(std::shared_ptr<JavaProxy>(std::move(proxy))) {}

    // Null, a null object or a null proxy.
    bool isNull() const;
    template <class T> bool Is() const { return std::holds_alternative<T>(_value); }
    // The value when it holds a T, else T's default (Java's own conversions are not made).
    template <class T> T As() const {
        if (const T* v = std::get_if<T>(&_value)) return *v;
        return T{};
    }
    const Storage& storage() const { return _value; }

    // For logs and call histories: null, true, 42, 42L, 1.5f, 1.5, "text", an object as its class name.
    std::string ToString() const;

    friend bool operator==(const JavaValue& a, const JavaValue& b) { return a._value == b._value; }

private:
    Storage _value;
};

template <class T> T JavaObject::Get(std::string_view field) const {
    return Get(field).template As<T>();
}

// The arguments of a Java call, built one by one (a braced list of values trips GCC's
// maybe-uninitialized analysis of the variant in optimised builds).
template <class... A> JavaArgs JavaArgsOf(A&&... values) {
    JavaArgs args;
    args.reserve(sizeof...(A));
    (args.emplace_back(std::forward<A>(values)), ...);
    return args;
}

} // namespace Engine
