/*
 * Holds a 128-bit identifier as four fields and converts it to and from 16 bytes and hyphenated
 * text. The two forms order the first three groups differently: text puts the highest byte first,
 * the byte form the lowest. Both directions of each conversion meet in the numeric fields, so text
 * and bytes are never copied straight into each other. A default-constructed value is all zeros.
 */
#pragma once
// A 128-bit identifier as the managed runtime has it, in the groups of its text form
// "00112233-4455-6677-8899-aabbccddeeff". Its byte form is the runtime's: the first three groups
// little-endian, the last eight bytes as they stand.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Guid {
    std::uint32_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::array<std::uint8_t, 8> d{};

    // Shifts give the same bytes on any host. For the sample text above, a is 0x00112233 and
    // becomes 33 22 11 00, b becomes 55 44, c becomes 77 66, and d follows as 88 to ff.
    std::array<std::uint8_t, 16> ToByteArray() const {
        std::array<std::uint8_t, 16> bytes{};
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(a >> (8 * i));
        bytes[4] = static_cast<std::uint8_t>(b);
        bytes[5] = static_cast<std::uint8_t>(b >> 8);
        bytes[6] = static_cast<std::uint8_t>(c);
        bytes[7] = static_cast<std::uint8_t>(c >> 8);
        for (std::size_t i = 0; i < 8; ++i)
            bytes[8 + i] = d[i];
        return bytes;
    }
    static Guid FromByteArray(const std::array<std::uint8_t, 16>& bytes) {
        Guid guid;
        // Starts at the highest byte, which is stored last: 33 22 11 00 builds 0x00, 0x0011,
        // 0x001122, then 0x00112233.
        for (int i = 3; i >= 0; --i)
            guid.a = (guid.a << 8) | bytes[static_cast<std::size_t>(i)];
        guid.b = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        guid.c = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
        for (std::size_t i = 0; i < 8; ++i)
            guid.d[i] = bytes[8 + i];
        return guid;
    }

    // The 36-character form with hyphens, either case; nothing for anything else.
    static std::optional<Guid> Parse(std::string_view text) {
        // The length is tested first, which keeps the four fixed indexes in range; 36 is 32 digits
        // plus 4 hyphens.
        if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
            return std::nullopt;
        // This is not the layout of ToByteArray, so it must not be handed to FromByteArray: the
        // sample starts 00 11 22 33 here, but 33 22 11 00 there.
        std::array<std::uint8_t, 16> groups{}; // in text order
        std::size_t at = 0;
        for (std::size_t i = 0; i < 36; i += 2) {
            if (text[i] == '-') ++i;
            const int high = Hex(text[i]);
            const int low = Hex(text[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            groups[at++] = static_cast<std::uint8_t>(high * 16 + low);
        }
        Guid guid;
        // Widened to unsigned before shifting, because a byte of 0x80 or more moved up by 24 would
        // reach the sign bit of int.
        guid.a = (std::uint32_t{groups[0]} << 24) | (std::uint32_t{groups[1]} << 16) |
                 (std::uint32_t{groups[2]} << 8) | groups[3];
        guid.b = static_cast<std::uint16_t>((groups[4] << 8) | groups[5]);
        guid.c = static_cast<std::uint16_t>((groups[6] << 8) | groups[7]);
        for (std::size_t i = 0; i < 8; ++i)
            guid.d[i] = groups[8 + i];
        return guid;
    }
    // Lower-case, with hyphens.
    std::string ToString() const {
        static constexpr char digits[] = "0123456789abcdef";
        std::string text;
        text.reserve(36);
        // Writes a fixed number of digits, highest first, so leading zeros stay: put(0x0a, 2)
        // gives "0a". The fixed widths are what make the text 36 characters long.
        const auto put = [&](std::uint64_t value, int hexDigits) {
            for (int i = hexDigits - 1; i >= 0; --i)
                text += digits[(value >> (4 * i)) & 0xFu];
        };
        put(a, 8);
        text += '-';
        put(b, 4);
        text += '-';
        put(c, 4);
        text += '-';
        for (std::size_t i = 0; i < 8; ++i) {
            // The first two bytes of d form the fourth text group and the other six the last one.
            if (i == 2) text += '-';
            put(d[i], 2);
        }
        return text;
    }

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    // Gives 0 to 15, or -1 for a character that is no hex digit, which makes Parse return nothing.
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

} // namespace Engine
