#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Base64 with the standard alphabet ("+", "/") and "=" padding, on one line.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);

    // None when the text is not Base64: a length that is not a multiple of four, a character outside the
    // alphabet (line breaks and spaces included), or padding anywhere but at the end.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Engine
