#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// The gzip format (RFC 1952) over whole buffers, for packaged resources that ship compressed.
class Gzip {
public:
    // The bytes of the first gzip member; none when the data is not gzip, is cut short or damaged, or
    // inflates to more than maxOutputBytes (a few bytes can inflate to gigabytes, so the caller names
    // the most it expects). `error`, when given, receives why nothing came out.
    static std::optional<std::vector<std::uint8_t>>
    Decompress(std::span<const std::uint8_t> data, std::size_t maxOutputBytes, std::string* error = nullptr);
    // One gzip member holding the bytes, at the best compression.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);
};

} // namespace Engine
