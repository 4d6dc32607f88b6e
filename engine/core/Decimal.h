#pragma once
// A decimal number as the managed runtime stores it: a 96-bit unsigned integer, a power-of-ten scale
// (0 to 28) and a sign, kept as the runtime's four words. Values compare word by word, so 1.0 and 1.00
// differ as their stored forms do.
#include <cstdint>

namespace Engine {

struct Decimal {
    std::uint32_t lo = 0;
    std::uint32_t mid = 0;
    std::uint32_t hi = 0;
    std::uint32_t flags = 0; // the scale in bits 16 to 23, the sign in bit 31

    // (hi * 2^64 + mid * 2^32 + lo) / 10^scale, negated when `negative`; scales above 28 become 28.
    static constexpr Decimal FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative,
                                       std::uint8_t scale) {
        const std::uint32_t clamped = scale > 28 ? 28u : scale;
        return {lo, mid, hi, (clamped << 16) | (negative ? 0x80000000u : 0u)};
    }
    constexpr std::uint8_t Scale() const { return static_cast<std::uint8_t>((flags >> 16) & 0xFFu); }
    constexpr bool IsNegative() const { return (flags & 0x80000000u) != 0; }

    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
};

} // namespace Engine
