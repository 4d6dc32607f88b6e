/*
 * Re-cases display text and detects right-to-left letters. The casing methods share one path:
 * UTF-8 is decoded into an ICU string, cased under the locale picked from the culture name, and
 * encoded back, with ToCase choosing which method does it. The direction tests work on UTF-16
 * instead: they assemble code points from the units and look each one up in a sorted range table.
 * Nothing is kept between calls, but an empty culture makes a casing result depend on the
 * process's default locale.
 */
#include "framework/kernel/utility/TextUtility.h"

#include "engine/core/Utf16.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace Vantrel::Utility {

namespace {

// The lookup searches by `first` alone, so the ranges in the table must stay ascending and must
// not overlap.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

// The right-to-left letters: bidirectional classes R and AL, bounds inclusive, in ascending order.
constexpr std::array<CodePointRange, 66> RightToLeftRanges = {{
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},   {0x05D0, 0x05EA},
    {0x05F0, 0x05F4},   {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},   {0x061B, 0x061B},
    {0x061E, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},
    {0x06FA, 0x070D},   {0x0710, 0x0710},   {0x0712, 0x072F},   {0x074D, 0x07A5},   {0x07B1, 0x07B1},
    {0x07C0, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FA},   {0x0800, 0x0815},   {0x081A, 0x081A},
    {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x083E},   {0x0840, 0x0858},   {0x085E, 0x085E},
    {0x200F, 0x200F},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},   {0xFB38, 0xFB3C},
    {0xFB3E, 0xFB3E},   {0xFB40, 0xFB41},   {0xFB43, 0xFB44},   {0xFB46, 0xFBC1},   {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F},   {0xFD92, 0xFDC7},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFE74},   {0xFE76, 0xFEFC},
    {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838}, {0x1083C, 0x1083C},
    {0x1083F, 0x10855}, {0x10857, 0x1085F}, {0x10900, 0x1091B}, {0x10920, 0x10939}, {0x1093F, 0x1093F},
    {0x10A00, 0x10A00}, {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55}, {0x10B58, 0x10B72},
    {0x10B78, 0x10B7F},
}};

// Finds the first range that starts after the code point; the range just before it is then the
// only one that can hold it. For 0x05D5 the search stops at 0x05F0 and steps back to
// 0x05D0..0x05EA, a match; 0x05EB steps back to the same range but lies past its end.
bool IsRightToLeft(char32_t codePoint) {
    auto range = std::upper_bound(RightToLeftRanges.begin(), RightToLeftRanges.end(), codePoint,
                                  [](char32_t value, const CodePointRange& r) { return value < r.first; });
    // Anything below 0x05BE, all ASCII included, has no range before it, and stepping back would
    // leave the array.
    if (range == RightToLeftRanges.begin()) return false;
    --range;
    return codePoint <= range->last;
}

// The code point at a UTF-16 position; false with the reason for an unpaired surrogate.
bool ReadCodePoint(std::u16string_view text, std::size_t at, char32_t& codePoint, std::string& problem) {
    // The caller guarantees that `at` is inside the text; on failure `codePoint` is left as it
    // was.
    const char16_t unit = text[at];
    if (Engine::IsHighSurrogate(unit)) {
        if (at + 1 < text.size() && Engine::IsLowSurrogate(text[at + 1])) {
            // Each half carries ten bits above its base: 0xD802 0xDC00 gives 0x10000 + (2 << 10) +
            // 0 = 0x10800.
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            return true;
        }
        problem =
            "Found a high surrogate char without a following low surrogate at index: " + std::to_string(at) +
            ". The input may not be in this encoding, or may not contain valid Unicode (UTF-16) characters.";
        return false;
    }
    // A high surrogate was handled above, so a low one seen here is either unpaired or the second
    // half of a pair that the caller's position points into.
    if (Engine::IsLowSurrogate(unit)) {
        problem =
            "Found a low surrogate char without a preceding high surrogate at index: " + std::to_string(at) +
            ". The input may not be in this encoding, or may not contain valid Unicode (UTF-16) characters.";
        return false;
    }
    codePoint = unit;
    return true;
}

icu::Locale CultureLocale(std::string_view culture) {
    // A tag that ICU rejects falls back to the root locale, so a bad culture name yields
    // language-neutral casing instead of an error.
    if (culture.empty()) return icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(
        icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
    return U_SUCCESS(status) && !locale.isBogus() ? locale : icu::Locale::getRoot();
}

// The length is passed along because a string_view need not end in a null. Malformed UTF-8 comes
// out as replacement characters.
icu::UnicodeString ToUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Tests the Unicode White_Space property, which includes the no-break space U+00A0.
bool IsWhiteSpace(UChar32 c) {
    return u_isUWhiteSpace(c) != 0;
}

// Moves both ends inward by whole code points, so a surrogate pair is never split. The bounds
// checks let blank-only text shrink to an empty string.
icu::UnicodeString Trimmed(const icu::UnicodeString& text) {
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && IsWhiteSpace(text.char32At(start)))
        start = text.moveIndex32(start, 1);
    // `end` is exclusive, so the last code point begins one step before it.
    while (end > start && IsWhiteSpace(text.char32At(text.moveIndex32(end, -1))))
        end = text.moveIndex32(end, -1);
    return icu::UnicodeString(text, start, end - start);
}

} // namespace

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format, std::string_view culture) {
    switch (format) {
    case TextCaseFormat::Raw:
        // Raw skips the ICU round trip, so the bytes come back exactly as given, even when they
        // are not valid UTF-8.
        return std::string(item);
    case TextCaseFormat::UpperCase:
        return ToUtf8(ToUnicode(item).toUpper(CultureLocale(culture)));
    case TextCaseFormat::LowerCase:
        return ToUtf8(ToUnicode(item).toLower(CultureLocale(culture)));
    case TextCaseFormat::SentenceCase:
        return ToSentenceCase(item, U'.', culture);
    case TextCaseFormat::TitleCase:
        return ToTitleCase(item, culture);
    }
    // Each named format returns inside the switch, so only a number cast to the enumeration gets
    // here; the message carries that number.
    throw ArgumentOutOfRangeException("format", std::to_string(static_cast<std::int32_t>(format)),
                                      "Unsupported TextCaseFormat");
}

std::string TextUtility::ToSentenceCase(std::string_view item, std::string_view culture) {
    return ToSentenceCase(item, U'.', culture);
}

// Walks the trimmed text one delimiter at a time and builds a new string. For "hi. YOU." the parts
// "hi" and " YOU" become "Hi" and " You", each followed by its delimiter; the search from index 8
// then finds nothing and the loop ends with "Hi. You.".
std::string TextUtility::ToSentenceCase(std::string_view item, char32_t delimiter, std::string_view culture) {
    if (item.empty()) return std::string(item);
    const icu::UnicodeString text = Trimmed(ToUnicode(item));
    if (text.isEmpty()) return {};
    const icu::Locale locale = CultureLocale(culture);
    const icu::UnicodeString separator(static_cast<UChar32>(delimiter));
    // Tested after trimming, so "a. " also counts as ending with the delimiter.
    const bool endsWithDelimiter = text.endsWith(separator);

    icu::UnicodeString result;
    int32_t start = 0;
    for (;;) {
        int32_t end = text.indexOf(separator, start);
        const bool last = end < 0;
        if (last) end = text.length();
        // A text that ends with the delimiter leaves an empty last part, which is not processed.
        if (last && endsWithDelimiter) break;
        int32_t letter = start;
        // Finds the first non-blank code point, whatever its kind: in "1ST" the digit takes the
        // upper-case step and the rest becomes "st".
        while (letter < end && IsWhiteSpace(text.char32At(letter)))
            letter = text.moveIndex32(letter, 1);
        if (letter < end) {
            const int32_t afterLetter = text.moveIndex32(letter, 1);
            result.append(text, start, letter - start);
            // Casing can change the length (the German sharp s becomes "SS"), so the pieces go
            // into `result` while the indexes keep referring to the unchanged `text`.
            result.append(icu::UnicodeString(text, letter, afterLetter - letter).toUpper(locale));
            result.append(icu::UnicodeString(text, afterLetter, end - afterLetter).toLower(locale));
        }
        // The last part has no delimiter after it, so the loop must end before one is appended.
        if (last) break;
        result.append(separator);
        // A delimiter above U+FFFF takes two units, hence the length instead of 1.
        start = end + separator.length();
    }
    return ToUtf8(result);
}

std::string TextUtility::ToTitleCase(std::string_view item, std::string_view culture) {
    const icu::Locale locale = CultureLocale(culture);
    icu::UnicodeString text = ToUnicode(item);
    text.toLower(locale);
    // With a null break iterator ICU finds the word starts itself by the locale's rules: "hELLO
    // wORLD" is "hello world" by now and becomes "Hello World".
    text.toTitle(nullptr, locale);
    return ToUtf8(text);
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool,
                                                                TextCaseFormat caseFormat,
                                                                std::string_view culture) {
    return ToCase(text, caseFormat, culture);
}

bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
    if (text.empty()) return false;
    return IsAnyCharacterRightToLeft(Engine::ToUtf16(text));
}

// Stops at the first right-to-left letter, so an unpaired surrogate after it goes unreported.
bool TextUtility::IsAnyCharacterRightToLeft(std::u16string_view text) {
    if (text.empty()) return false;
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        std::string problem;
        if (!ReadCodePoint(text, at, codePoint, problem)) {
            std::string message = "Exception in Right-To-Left text validation.\nOriginal string:\n";
            message += Engine::ToUtf8(text);
            message += "\nHex string dump:\n";
            for (std::size_t i = 0; i < text.size(); ++i) {
                // A UTF-16 unit needs at most four hex digits and the terminator, which fits in
                // the buffer.
                char hex[8];
                std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(text[i]));
                if (i > 0) message += ' ';
                message += hex;
            }
            message += "\nInner exception:\n";
            message += problem;
            Exceptions::Throw(Exception(message));
            return false;
        }
        if (IsRightToLeft(codePoint)) return true;
        // A code point above 0xFFFF used two units; advancing by one would land on its low
        // surrogate and report it as unpaired.
        at += codePoint > 0xFFFF ? 2 : 1;
    }
    return false;
}

// Unlike the scan above, malformed input is not reported here: an unpaired surrogate gives false,
// and so does a position on the second half of a pair. Each call converts the whole text, which
// adds up when it is called for every position.
bool TextUtility::IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText) {
    if (text.empty()) return false;
    const std::u16string units = Engine::ToUtf16(text);
    if (positionInText >= units.size()) return false;
    char32_t codePoint = 0;
    std::string problem;
    return ReadCodePoint(units, positionInText, codePoint, problem) && IsRightToLeft(codePoint);
}

std::string TextUtility::RemoveWhitespaces(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    // Goes by code points because white space can span several bytes, such as the three of U+3000.
    // Inner blanks go too: "a b c" gives "abc".
    for (char32_t codePoint : Engine::CodePoints(input)) {
        if (!IsWhiteSpace(static_cast<UChar32>(codePoint))) Engine::AppendUtf8(out, codePoint);
    }
    return out;
}

std::string TextUtility::Truncate(std::string_view input, std::size_t maxChars) {
    // The limit counts UTF-16 units, not bytes: a two-byte "é" counts as one, a character above
    // U+FFFF as two.
    if (Engine::Utf16Length(input) <= maxChars) return std::string(input);
    return Engine::Utf16Substring(input, 0, maxChars);
}

} // namespace Vantrel::Utility
