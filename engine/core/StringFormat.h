#pragma once
// Temporary stand-in until the engine's formatter lands; replaced by the real header on merge.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {
template <class T> std::string FormatOne(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (requires { value.ToString(); })
        return std::string(value.ToString());
    else
        return std::string(std::string_view(value));
}
} // namespace Detail

template <class... A> std::string Format(std::string_view format, const A&... args) {
    std::vector<std::string> texts{Detail::FormatOne(args)...};
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '}') throw FormatError("Input string was not in a correct format.");
        if (c != '{') {
            out += c;
            continue;
        }
        auto close = format.find('}', i);
        if (close == std::string_view::npos) throw FormatError("Input string was not in a correct format.");
        auto index = std::stoul(std::string(format.substr(i + 1, close - i - 1)));
        if (index >= texts.size()) throw FormatError("Index out of range.");
        out += texts[index];
        i = close;
    }
    return out;
}

} // namespace Engine
