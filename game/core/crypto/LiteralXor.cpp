/*
 * Turns masked integers into UTF-16 code units and converts them to UTF-8 together, so surrogate
 * pairs stay whole.
 */
#include "game/core/crypto/LiteralXor.h"

#include "engine/core/Utf16.h"

#include <cstdint>
#include <stdexcept>

namespace Tamsol::Crypto {

std::string LiteralXor::Decode(int number, int min, std::span<const int> data) {
    std::u16string units;
    units.reserve(data.size());
    for (int element : data) {
        // Summed in 64 bits to avoid int overflow: element 0x42, number 3 and min 1 give 0x41 + 1
        // = 0x42.
        const std::int64_t code =
            static_cast<std::int64_t>(static_cast<std::uint32_t>(element ^ number) & 0xFFFFu) + min;
        if (code < 0 || code > 0xFFFF)
            throw std::overflow_error("Value was either too large or too small for a Char.");
        units.push_back(static_cast<char16_t>(code));
    }
    return Engine::ToUtf8(units);
}

} // namespace Tamsol::Crypto
