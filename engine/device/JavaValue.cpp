/*
 * Decides whether a stored value counts as null and turns it into log text by visiting the
 * variant, with one helper for formatting numbers.
 */
#include "engine/device/JavaValue.h"

#include "engine/device/JavaProxy.h"

#include <array>
#include <charconv>

namespace Engine {

namespace {
// std::to_chars ignores the locale and writes the shortest text that reads back as the same value,
// so 1.5 gives "1.5". It adds no terminator, so the string is cut at result.ptr.
template <class T> std::string Number(T value) {
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}
} // namespace

bool JavaValue::isNull() const {
    if (std::holds_alternative<std::monostate>(_value)) return true;
    // An object or a proxy can be the held alternative and still be null inside, so the variant's
    // index alone does not decide.
    if (const auto* object = std::get_if<JavaObject>(&_value)) return object->isNull();
    if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&_value)) return *proxy == nullptr;
    return false;
}

std::string JavaValue::ToString() const {
    // Must come before the visit: it takes out the null proxy, which the proxy branch would
    // otherwise dereference.
    if (isNull()) return "null";
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::int32_t>)
                return Number(v);
            else if constexpr (std::is_same_v<V, std::int64_t>)
                return Number(v) + "L";
            else if constexpr (std::is_same_v<V, float>)
                return Number(v) + "f";
            else if constexpr (std::is_same_v<V, double>)
                return Number(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, JavaObject>)
                return v.className();
            else if constexpr (std::is_same_v<V, std::shared_ptr<JavaProxy>>)
                return "proxy " + v->javaInterface();
            else
                return "null";
        },
        _value);
}

} // namespace Engine
