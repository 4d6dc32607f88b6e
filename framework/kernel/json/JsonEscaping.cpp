#include "framework/kernel/json/JsonEscaping.h"

#include <cstdint>

namespace Vantrel::Serialization::Json::Detail {

namespace {

// Code units written as \uXXXX: invisible, format and separator characters that would otherwise
// travel unseen or break the lines of whatever displays the text.
bool NeedsUnicodeEscape(std::uint32_t unit) {
    return unit < 32 || (unit >= 127 && unit <= 159) || unit == 173 || (unit >= 1536 && unit <= 1540) ||
           unit == 1807 || unit == 6068 || unit == 6069 || (unit >= 8204 && unit <= 8207) ||
           (unit >= 8232 && unit <= 8239) || (unit >= 8288 && unit <= 8303) || unit == 65279 ||
           (unit >= 65520 && unit <= 65535);
}

void AppendUnicodeEscape(std::string& out, std::uint32_t unit) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
}

// Decodes the two- or three-byte UTF-8 sequence at i (the only lengths that can hold escaped units);
// 0 when there is none.
std::size_t DecodeBmp(std::string_view s, std::size_t i, std::uint32_t& unit) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if ((b0 & 0xE0) == 0xC0 && i + 1 < s.size()) {
        auto b1 = static_cast<unsigned char>(s[i + 1]);
        if ((b1 & 0xC0) != 0x80) return 0;
        unit = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
        return 2;
    }
    if ((b0 & 0xF0) == 0xE0 && i + 2 < s.size()) {
        auto b1 = static_cast<unsigned char>(s[i + 1]);
        auto b2 = static_cast<unsigned char>(s[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
        unit = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        return 3;
    }
    return 0;
}

} // namespace

void AppendEscaped(std::string& out, std::string_view value) {
    std::size_t copied = 0; // value[copied, i) is still to be copied unchanged
    for (std::size_t i = 0; i < value.size();) {
        auto c = static_cast<unsigned char>(value[i]);
        const char* replacement = nullptr;
        std::uint32_t unit = c;
        std::size_t length = 1;
        if (c >= 0x80) {
            length = DecodeBmp(value, i, unit);
            if (length == 0 || !NeedsUnicodeEscape(unit)) {
                i += length == 0 ? 1 : length;
                continue;
            }
        } else if (c >= 32 && c != '"' && c != '\\' && c != 127) {
            ++i;
            continue;
        }
        out.append(value.substr(copied, i - copied));
        switch (unit) {
        case 8:
            replacement = "\\b";
            break;
        case 9:
            replacement = "\\t";
            break;
        case 10:
            replacement = "\\n";
            break;
        case 12:
            replacement = "\\f";
            break;
        case 13:
            replacement = "\\r";
            break;
        case '"':
            replacement = "\\\"";
            break;
        case '\\':
            replacement = "\\\\";
            break;
        default:
            break;
        }
        if (replacement != nullptr) {
            out += replacement;
        } else {
            AppendUnicodeEscape(out, unit);
        }
        i += length;
        copied = i;
    }
    out.append(value.substr(copied));
}

} // namespace Vantrel::Serialization::Json::Detail
