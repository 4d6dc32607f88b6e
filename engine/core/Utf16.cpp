/*
 * Reads UTF-8 text one code point at a time to measure, convert, case-map, trim and compare it,
 * with positions counted in UTF-16 units where callers need them. Decode does the reading: a loop
 * gives it a byte position, uses the result and moves on by the returned length, which is at least
 * 1 even for ill-formed input, so the loops end. AppendUtf8 is its counterpart for writing.
 * Nothing is kept between calls, so offsets are found by walking from the start of the text.
 */
#include "engine/core/Utf16.h"

#include <stdexcept>

namespace Engine {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length; // bytes consumed
    bool valid;
};

// Decodes the code point at `at` (at < text.size()). An ill-formed sequence yields U+FFFD over its
// maximal subpart: the lead byte and the continuation bytes that were still acceptable.
Decoded Decode(std::string_view text, std::size_t at) noexcept {
    // Plain char may be signed, so without this conversion bytes from 0x80 up could compare as
    // negative numbers.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    char32_t value;
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which have a
    // one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After 0xE0, a second byte below 0xA0 would encode a value under 0x800, which fits in two
        // bytes.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // The same for four bytes: below 0x90 the value would be under 0x10000. After 0xF4, a
        // second byte above 0x8F would pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A continuation byte with no lead, 0xC0, 0xC1 and 0xF5 to 0xFF start no sequence, so one
        // byte is consumed.
        return {kReplacementCharacter, 1, false};
    }
    // Each continuation byte adds six bits: E2 82 AC starts with value 2, becomes 0x82, then
    // 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return {kReplacementCharacter, i, false};
        unsigned char next = byte(at + i);
        // The offending byte is not consumed, since it may start a character itself: E2 41 gives
        // U+FFFD with length 1, and the next call reads 'A'.
        if (next < low || next > high) return {kReplacementCharacter, i, false};
        // Only the second byte has a narrowed range; later ones take the full 0x80 to 0xBF.
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length, true};
}

std::size_t Units(char32_t codePoint) noexcept {
    return codePoint >= 0x10000 ? 2 : 1;
}

bool IsWhiteSpace(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string MapCase(std::string_view text, char32_t (*map)(char32_t) noexcept) {
    std::string output;
    output.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        Decoded d = Decode(text, at);
        if (d.valid) {
            AppendUtf8(output, map(d.codePoint));
        } else {
            // The original bytes are copied, not U+FFFD, so ill-formed input survives case mapping
            // unchanged.
            output.append(text.substr(at, d.length));
        }
        at += d.length;
    }
    return output;
}

// Whether two texts are equal, code point by code point when ignoring case. Case mapping keeps each
// letter's encoded length, so texts equal but for case have equal byte lengths.
bool EqualAt(std::string_view a, std::string_view b, bool ignoreCase) noexcept {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (std::size_t at = 0; at < a.size();) {
        Decoded x = Decode(a, at);
        Decoded y = Decode(b, at);
        // Equal lengths keep one position valid for both texts.
        if (x.length != y.length) return false;
        // Ill-formed sequences all decode to U+FFFD, so comparing code points would make different
        // broken bytes equal; they are compared as bytes instead.
        if (x.valid && y.valid) {
            if (ToUpperInvariant(x.codePoint) != ToUpperInvariant(y.codePoint)) return false;
        } else if (a.substr(at, x.length) != b.substr(at, y.length)) {
            return false;
        }
        at += x.length;
    }
    return true;
}

} // namespace

std::size_t Utf16Length(std::string_view utf8) noexcept {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[at]);
        // A shortcut for ASCII, which is one byte and one unit; Decode would give the same count.
        if (lead < 0x80) {
            ++units;
            ++at;
            continue;
        }
        Decoded d = Decode(utf8, at);
        units += Units(d.codePoint);
        at += d.length;
    }
    return units;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string output;
    // Enough for any input: sequences of one to three bytes give one unit, and four bytes give
    // two.
    output.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Decoded d = Decode(utf8, at);
        if (d.codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
            // 0x200, give 0xDE00.
            char32_t v = d.codePoint - 0x10000;
            output += static_cast<char16_t>(0xD800 + (v >> 10));
            output += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            output += static_cast<char16_t>(d.codePoint);
        }
        at += d.length;
    }
    return output;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string output;
    output.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the end
        // counts as a lone one.
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            char32_t low = utf16[++i];
            AppendUtf8(output, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            AppendUtf8(output, unit); // a lone surrogate appends U+FFFD
        }
    }
    return output;
}

std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> output;
    output.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Decoded d = Decode(utf8, at);
        output.push_back(d.codePoint);
        at += d.length;
    }
    return output;
}

void AppendUtf8(std::string& output, char32_t c) {
    // This must come before the length is chosen, or surrogates would be written as three-byte
    // sequences that Decode rejects.
    if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) c = kReplacementCharacter;
    if (c < 0x80) {
        output += static_cast<char>(c);
    } else if (c < 0x800) {
        output += static_cast<char>(0xC0 | (c >> 6));
        output += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        output += static_cast<char>(0xE0 | (c >> 12));
        output += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        output += static_cast<char>(0xF0 | (c >> 18));
        output += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        output += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t Utf16IndexToByteOffset(std::string_view utf8, std::size_t units) {
    std::size_t counted = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        Decoded d = Decode(utf8, at);
        std::size_t next = counted + Units(d.codePoint);
        // In "a", U+1F600, "b", indexes 1 and 2 both give byte 1, index 3 gives byte 5, and index
        // 4 leaves the loop and gives the size, 6.
        if (units < next) return at;
        counted = next;
        at += d.length;
    }
    if (units == counted) return utf8.size();
    throw std::out_of_range("UTF-16 index is past the end of the text");
}

std::string Utf16Substring(std::string_view utf8, std::size_t startUnits, std::size_t lengthUnits) {
    std::string output;
    const std::size_t endUnits = startUnits + lengthUnits;
    // A sum smaller than its start has wrapped around; unchecked, a huge length would pass as a
    // short range.
    if (endUnits < startUnits) throw std::out_of_range("UTF-16 range is past the end of the text");
    std::size_t counted = 0;
    std::size_t at = 0;
    while (at < utf8.size() && counted < endUnits) {
        Decoded d = Decode(utf8, at);
        std::size_t units = Units(d.codePoint);
        std::size_t next = counted + units;
        if (next > startUnits) {
            // With the text "a", U+1F600, "b", start 2 and length 2, the pair covers units 1 to 3
            // and is cut, so the result is U+FFFD and "b".
            bool whole = counted >= startUnits && next <= endUnits;
            if (whole) {
                output.append(utf8.substr(at, d.length));
            } else {
                // Half of a surrogate pair is inside the range.
                AppendUtf8(output, kReplacementCharacter);
            }
        }
        counted = next;
        at += d.length;
    }
    // This also catches a start past the end, since endUnits is never below startUnits here.
    if (counted < endUnits) throw std::out_of_range("UTF-16 range is past the end of the text");
    return output;
}

char32_t ToLowerInvariant(char32_t c) noexcept {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case; 0xF7,
    // the division sign, is skipped likewise in the other direction.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

char32_t ToUpperInvariant(char32_t c) noexcept {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // Subtracting 32 here would give 0xDF, a different letter, so this one has its own pair
    // outside Latin-1.
    if (c == 0xFF) return 0x178;
    return c;
}

std::string ToLowerInvariant(std::string_view utf8) {
    // The cast picks the code point overload, not this function of the same name.
    return MapCase(utf8, static_cast<char32_t (*)(char32_t) noexcept>(&ToLowerInvariant));
}
std::string ToUpperInvariant(std::string_view utf8) {
    return MapCase(utf8, static_cast<char32_t (*)(char32_t) noexcept>(&ToUpperInvariant));
}

std::string_view Trim(std::string_view utf8) noexcept {
    std::size_t begin = 0;
    while (begin < utf8.size()) {
        Decoded d = Decode(utf8, begin);
        if (!d.valid || !IsWhiteSpace(d.codePoint)) break;
        begin += d.length;
    }
    std::size_t end = utf8.size();
    while (end > begin) {
        // Step back to the start of the last code point.
        std::size_t start = end - 1;
        // Going back over at most three continuation bytes is enough, as no sequence is longer
        // than four bytes.
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80)
            --start;
        Decoded d = Decode(utf8, start);
        // The sequence must end exactly at `end`; otherwise the last bytes are stray continuation
        // bytes, and trimming stops there. The result is a view into the caller's text.
        if (start + d.length != end || !d.valid || !IsWhiteSpace(d.codePoint)) break;
        end = start;
    }
    return utf8.substr(begin, end - begin);
}

bool StartsWith(std::string_view text, std::string_view prefix, bool ignoreCase) noexcept {
    return prefix.size() <= text.size() && EqualAt(text.substr(0, prefix.size()), prefix, ignoreCase);
}

bool EndsWith(std::string_view text, std::string_view suffix, bool ignoreCase) noexcept {
    return suffix.size() <= text.size() &&
           EqualAt(text.substr(text.size() - suffix.size()), suffix, ignoreCase);
}

bool Contains(std::string_view text, std::string_view part, bool ignoreCase) noexcept {
    if (!ignoreCase) return text.find(part) != std::string_view::npos;
    if (part.size() > text.size()) return false;
    // Every byte position is tried, so the cost grows with the product of both sizes. An empty
    // part matches at once, even in empty text.
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (EqualAt(text.substr(at, part.size()), part, true)) return true;
    }
    return false;
}

} // namespace Engine
