#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Message digests of whole byte sequences. MD5 and SHA-1 serve identifiers and integrity checks of
// packaged data, not security.
class Digest {
public:
    using Md5Value = std::array<std::uint8_t, 16>;
    using Sha1Value = std::array<std::uint8_t, 20>;
    using Sha256Value = std::array<std::uint8_t, 32>;

    static Md5Value Md5(std::span<const std::uint8_t> bytes);
    static Md5Value Md5(std::string_view bytes);
    static Sha1Value Sha1(std::span<const std::uint8_t> bytes);
    static Sha256Value Sha256(std::span<const std::uint8_t> bytes);

    // MD5 of the bytes written as 32 lower-case hexadecimal characters.
    static std::string Md5Hex(std::string_view bytes);
    // Lower-case hexadecimal, two characters a byte.
    static std::string ToHex(std::span<const std::uint8_t> bytes);
};

} // namespace Engine
