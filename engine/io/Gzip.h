#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// The gzip format (RFC 1952) over whole buffers, for packaged resources that ship compressed.
class Gzip {
public:
    // The bytes of the first gzip member; none when the data is not gzip or is cut short or damaged.
    static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> data);
    // One gzip member holding the bytes, at the best compression.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);
};

} // namespace Engine
