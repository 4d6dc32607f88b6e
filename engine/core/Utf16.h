#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8; where the game counts characters it counts UTF-16 code units, as the managed runtime
// does. Invalid UTF-8 decodes to U+FFFD, one per maximal ill-formed subsequence (the Unicode practice),
// and each counts as one code unit.
namespace Engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Number of UTF-16 code units the text has: two for each code point above U+FFFF.
std::size_t Utf16Length(std::string_view utf8) noexcept;

std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

std::vector<char32_t> CodePoints(std::string_view utf8);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& output, char32_t codePoint);

// Byte offset of UTF-16 index `units`: where the code point holding that unit starts (a pair's low half
// maps to the start of the pair); the text's size for an index equal to its length. Throws
// std::out_of_range past the end.
std::size_t Utf16IndexToByteOffset(std::string_view utf8, std::size_t units);

// The part of the text from UTF-16 index `startUnits`, `lengthUnits` long, like the runtime's Substring;
// a surrogate pair cut in half leaves U+FFFD for its half. Throws std::out_of_range when the range is
// not inside the text.
std::string Utf16Substring(std::string_view utf8, std::size_t startUnits, std::size_t lengthUnits);

// Invariant case mapping of ASCII and Latin-1 letters (and U+00FF <-> U+0178); other text is kept
// byte for byte, invalid bytes included.
std::string ToLowerInvariant(std::string_view utf8);
std::string ToUpperInvariant(std::string_view utf8);
char32_t ToLowerInvariant(char32_t codePoint) noexcept;
char32_t ToUpperInvariant(char32_t codePoint) noexcept;

// Removes leading and trailing white space (the runtime's white-space characters, not only ASCII).
std::string_view Trim(std::string_view utf8) noexcept;

// Ordinal comparisons; ignoreCase compares code points through ToUpperInvariant.
bool StartsWith(std::string_view text, std::string_view prefix, bool ignoreCase = false) noexcept;
bool EndsWith(std::string_view text, std::string_view suffix, bool ignoreCase = false) noexcept;
bool Contains(std::string_view text, std::string_view part, bool ignoreCase = false) noexcept;

} // namespace Engine
