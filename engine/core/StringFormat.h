#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// A malformed composite pattern, a format item whose index is past the arguments, or a numeric format
// that does not apply to its argument.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {

template <class T>
concept HasFreeToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasMemberToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept FormattableInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                             !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

} // namespace Detail

// One argument of a composite format, type-erased without copying it or allocating. It refers to the
// argument's storage for text and custom types, so it lives only as long as the call it is made for.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text, Custom };

    template <Detail::FormattableInteger T>
    FormatArg(T value) noexcept
        : _kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), _size(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            _signed = value;
        } else {
            _unsigned = value;
        }
    }
    FormatArg(bool value) noexcept : _kind(Kind::Bool), _bool(value) {}
    FormatArg(char value) noexcept : _kind(Kind::Char), _char(value) {}
    FormatArg(float value) noexcept : _kind(Kind::Float), _float(value) {}
    FormatArg(double value) noexcept : _kind(Kind::Double), _double(value) {}
    // A null pointer formats as empty text.
    FormatArg(const char* text) noexcept
        : _kind(Kind::Text), _text(text == nullptr ? std::string_view() : text) {}
    FormatArg(std::string_view text) noexcept : _kind(Kind::Text), _text(text) {}
    FormatArg(const std::string& text) noexcept : _kind(Kind::Text), _text(text) {}

    // Any type with a ToString(const T&) found by argument-dependent lookup, or a member ToString().
    template <class T>
    requires(Detail::HasFreeToString<T> || Detail::HasMemberToString<T>) &&
        (!std::is_arithmetic_v<T>)&&(!std::is_convertible_v<const T&, std::string_view>)
            FormatArg(const T& value) noexcept
        : _kind(Kind::Custom),
    _custom{&value, &AppendCustom<T>} {}

    Kind GetKind() const noexcept { return _kind; }

    // Appends the argument formatted with `format` (the text after ':' in a format item; may be empty).
    void AppendTo(std::string& output, std::string_view format) const;

private:
    template <class T> static void AppendCustom(std::string& output, const void* value) {
        const T& object = *static_cast<const T*>(value);
        if constexpr (Detail::HasFreeToString<T>) {
            output += std::string(ToString(object));
        } else {
            output += std::string(object.ToString());
        }
    }

    struct Custom {
        const void* object;
        void (*append)(std::string&, const void*);
    };

    Kind _kind;
    std::uint8_t _size = 0; // bytes of an integer argument, for hexadecimal two's complement
    union {
        std::int64_t _signed;
        std::uint64_t _unsigned;
        float _float;
        double _double;
        bool _bool;
        char _char;
        std::string_view _text;
        Custom _custom;
    };
};

namespace Detail {
void FormatInto(std::string& output, std::string_view pattern, std::span<const FormatArg> args);
} // namespace Detail

// Composite formatting with the managed runtime's rules and the invariant culture:
// "{index[,alignment][:format]}" items, "{{" and "}}" for braces; a positive alignment right-aligns the
// text in that many UTF-16 code units, a negative one left-aligns it. Numbers take the standard formats
// (C, D, E, F, G, N, P, R, X with an optional precision) or custom patterns ("0.00", "#,##0", "00:00");
// a format on text, characters, booleans and custom types is ignored. Throws FormatError.
//
// Invariant culture: "." decimal point, "," groups of three, percent as "n %" / "-n %" (0.5 "P" ->
// "50.00 %", "P0" -> "50 %"), currency as "¤n" / "(¤n)" (1234.567 "C" -> "¤1,234.57"), N/F/P/C default
// to 2 decimals, E to 6 with a three-digit exponent ("1.234560E+003"), "NaN", "Infinity", "-Infinity".
//
// Floating-point values are formatted from their exact binary value; where a precision cuts digits, the
// cut rounds half away from zero on the exact decimal expansion (2.5 "F0" -> "3", 0.125 "F2" -> "0.13",
// 1.005 "F2" -> "1.00"). Without a format they give the shortest text that reads back to the same value
// (0.1f -> "0.1", 1e10f -> "1E+10"). Custom patterns start from 15 significant digits (7 for float),
// so 1.005 "0.00" -> "1.01". Negative values keep their sign when they round to zero ("-0.00").
// Appends to `output` (keeping its capacity); Format returns a new string.
template <class... Args> void FormatTo(std::string& output, std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        Detail::FormatInto(output, pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        Detail::FormatInto(output, pattern, list);
    }
}

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    std::string output;
    FormatTo(output, pattern, args...);
    return output;
}

// The text of a number's ToString() or ToString(format) under the invariant culture, by the same rules.
template <class T>
requires std::is_arithmetic_v<T> std::string ToInvariantString(T value, std::string_view format = {}) {
    std::string output;
    FormatArg(value).AppendTo(output, format);
    return output;
}

} // namespace Engine
