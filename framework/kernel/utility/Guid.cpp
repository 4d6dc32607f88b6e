/*
 * Makes a random version 4 GUID as lower-case text with hyphens.
 */
#include "framework/kernel/utility/Guid.h"

#include "engine/crypto/SecureRandom.h"

#include <array>
#include <cstdint>

namespace Vantrel::Utility {

std::string Guid::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    Engine::SecureRandom::Fill(bytes);
    // Replaces the high four bits and keeps the low ones: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Vantrel::Utility
