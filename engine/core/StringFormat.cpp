/*
 * Expands patterns with numbered items into a string, writing numbers by standard specifiers or
 * custom digit patterns. FormatInto copies literal text and hands each item to
 * FormatArg::AppendTo, which passes numeric values to AppendInteger or AppendFloating. Apart from
 * plain and hexadecimal integers, NaN and the infinities, values become a Number, a digit string
 * with a decimal scale, which NumberToString or CustomFormat rounds and then lays out. Rounding
 * comes first because a carry can move the decimal point. Bad patterns, specifiers and indexes
 * throw FormatError, and text appended before the throw stays in the output.
 */
#include "engine/core/StringFormat.h"

#include "engine/core/Utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// Invariant culture.
constexpr std::string_view kCurrencySymbol = "\xC2\xA4"; // U+00A4
constexpr std::string_view kPerMille = "\xE2\x80\xB0";   // U+2030
constexpr int kDefaultDecimals = 2;                      // number, currency and percent decimal digits
constexpr int kDefaultExponentDigits = 6;
constexpr int kGroupSize = 3;

// Significant digits a custom pattern starts from, and the least a shortest round-trip text is
// compared with before it switches to scientific notation.
constexpr int kDoublePrecision = 15;
constexpr int kSinglePrecision = 7;

// A non-negative decimal number 0.d1d2d3... x 10^scale, digits as characters without trailing zeros,
// plus its sign. No digits means zero.
struct Number {
    // A double's exact decimal expansion has at most 767 significant digits.
    static constexpr int kCapacity = 800;
    char digits[kCapacity + 1];
    int count = 0;
    // Position of the point relative to the first digit: 1200 is 12 with scale 4, 0.05 is 5 with
    // scale -1.
    int scale = 0;
    bool negative = false;
    // Set for float and double. Decides whether a value rounded to zero keeps its sign and whether
    // R is accepted.
    bool floating = false;

    char At(int i) const { return i >= 0 && i < count ? digits[i] : '\0'; }

    // No digits: the number zero.
    void Clear() {
        // The sign is left alone, so a negative floating-point zero can still print its minus.
        count = 0;
        scale = 0;
        digits[0] = '\0';
    }

    // Takes `length` digits (leading zeros already removed), drops trailing zeros.
    void Assign(const char* source, int length, int decimalScale) {
        length = std::min(length, kCapacity);
        while (length > 0 && source[length - 1] == '0')
            --length;
        if (length > 0) std::memcpy(digits, source, static_cast<std::size_t>(length));
        count = length;
        scale = length == 0 ? 0 : decimalScale;
        digits[count] = '\0';
    }
};

// An integer's point follows its last digit, so the scale is the digit count even after Assign
// drops trailing zeros. Zero is passed on as no digits. The caller sets the sign.
void IntegerToNumber(std::uint64_t magnitude, Number& number) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    int length = static_cast<int>(result.ptr - buffer);
    if (magnitude == 0) length = 0;
    number.Assign(buffer, length, length);
}

// Parses a positive decimal text "ddd.ddd" or "d.ddde[+-]xx" from to_chars into digits and scale.
void TextToNumber(const char* begin, const char* end, Number& number) {
    char digits[1200];
    int count = 0;
    int pointPosition = -1; // digits before the point
    int exponent = 0;
    const char* p = begin;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            pointPosition = count;
        } else if (count < static_cast<int>(sizeof digits)) {
            digits[count++] = *p;
        }
    }
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    if (pointPosition < 0) pointPosition = count;
    // Leading zeros are dropped and taken off the scale: 0.05 collects 005 with the point after
    // one digit, so the scale is 1 - 2 = -1. For 1.25e-03 it is 1 - 0 - 3 = -2.
    int leading = 0;
    while (leading < count && digits[leading] == '0')
        ++leading;
    number.Assign(digits + leading, count - leading, pointPosition - leading + exponent);
}

// The exact decimal expansion of a finite non-negative double.
void ExactToNumber(double magnitude, Number& number) {
    if (magnitude == 0.0) {
        number.Clear();
        return;
    }
    int exponent = 0;
    std::frexp(magnitude, &exponent); // magnitude = f * 2^exponent, f in [0.5, 1)
    // Fractional binary digits of the 53-bit significand; as many decimal places make the text exact.
    int places = std::clamp(53 - exponent, 0, 1074);
    char buffer[1500];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, places);
    TextToNumber(buffer, result.ptr, number);
}

// The shortest digits that read back to the same value (as a float when `single`).
void ShortestToNumber(double magnitude, bool single, Number& number) {
    if (magnitude == 0.0) {
        number.Clear();
        return;
    }
    char buffer[64];
    // The cast decides which value the digits must identify: the float 0.1 yields 1e-01, while the
    // same value widened to double would need 0.10000000149011612.
    auto result =
        single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                               std::chars_format::scientific)
               : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    TextToNumber(buffer, result.ptr, number);
}

// Keeps `position` digits (counted from the first), rounding half away from zero.
void RoundNumber(Number& number, int position) {
    // position may be zero or negative. At zero the first digit can still round up to a new
    // leading 1: 0.005 kept to two decimals has scale -2 and position 0, and becomes 1 with scale
    // -1, or 0.01. Below zero the value is too small to round up and becomes zero.
    int i = 0;
    while (i < position && i < number.count)
        ++i;
    if (i == position && i < number.count && number.digits[i] >= '5') {
        // Nines before the cut are dropped instead of becoming zeros, since a Number stores no
        // trailing zeros: 1996 kept to three digits becomes 2 with the same scale.
        while (i > 0 && number.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++number.digits[i - 1];
        } else {
            // No digit is left to take the carry, so the value becomes the next power of ten: 999
            // with scale 1, kept to two digits, turns into 1 with scale 2.
            ++number.scale;
            number.digits[0] = '1';
            i = 1;
        }
    } else {
        // Cutting can expose zeros: 1004 kept to three digits leaves 100, stored as 1.
        while (i > 0 && number.digits[i - 1] == '0')
            --i;
    }
    if (i == 0) {
        // Integers have no negative zero; floating-point values keep their sign.
        if (!number.floating) number.negative = false;
        // Zero needs scale 0 so that AppendFixed writes one integer 0, even after P has added 2 to
        // the scale.
        number.scale = 0;
    }
    number.count = i;
    number.digits[i] = '\0';
}

void AppendUnsigned(std::string& output, std::uint64_t value, int minimumDigits) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    int length = static_cast<int>(result.ptr - buffer);
    if (minimumDigits > length) output.append(static_cast<std::size_t>(minimumDigits - length), '0');
    output.append(buffer, result.ptr);
}

void AppendExponent(std::string& output, int value, char symbol, int minimumDigits, bool positiveSign) {
    output += symbol;
    if (value < 0) {
        output += '-';
        value = -value;
    } else if (positiveSign) {
        output += '+';
    }
    AppendUnsigned(output, static_cast<std::uint64_t>(value), minimumDigits);
}

// Expects a number already rounded to `decimals` places, as further digits are left out without
// rounding. Places beyond the stored digits are filled with 0.
void AppendFixed(std::string& output, const Number& number, int decimals, bool grouped) {
    int digitPosition = number.scale;
    int next = 0;
    if (digitPosition > 0) {
        for (int i = 0; i < digitPosition; ++i) {
            char digit = number.At(next);
            output += digit != '\0' ? digit : '0';
            if (digit != '\0') ++next;
            // The digits still to come decide the comma: 1234567 gets one with 6 left and one with
            // 3 left.
            int remaining = digitPosition - i - 1;
            if (grouped && remaining > 0 && remaining % kGroupSize == 0) output += ',';
        }
    } else {
        output += '0';
    }
    if (decimals > 0) {
        output += '.';
        // A negative scale means zeros between the point and the first digit: 0.05 has scale -1
        // and writes one zero, then 5.
        if (digitPosition < 0) {
            int zeros = std::min(-digitPosition, decimals);
            output.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            char digit = number.At(next);
            output += digit != '\0' ? digit : '0';
            if (digit != '\0') ++next;
        }
    }
}

// `digits` includes the one before the point, so 1 writes no point. 1234.5 rounded to three digits
// is 123 with scale 4 and gives 1.23E+003.
void AppendScientific(std::string& output, const Number& number, int digits, char symbol) {
    int next = 0;
    output += number.count > 0 ? number.digits[next++] : '0';
    if (digits != 1) output += '.';
    while (--digits > 0)
        output += next < number.count ? number.digits[next++] : '0';
    int exponent = number.count == 0 ? 0 : number.scale - 1;
    AppendExponent(output, exponent, symbol, 3, true);
}

void AppendGeneral(std::string& output, const Number& number, int maxDigits, char symbol) {
    int digitPosition = number.scale;
    bool scientific = false;
    // Fixed notation is kept while the integer part fits in maxDigits and at most three zeros
    // follow the point: 0.0001 has scale -3 and stays, 0.00001 has scale -4 and becomes 1E-05.
    if (digitPosition > maxDigits || digitPosition < -3) {
        digitPosition = 1;
        scientific = true;
    }
    int next = 0;
    if (digitPosition > 0) {
        do {
            output += next < number.count ? number.digits[next++] : '0';
        } while (--digitPosition > 0);
    } else {
        output += '0';
    }
    if (next < number.count || digitPosition < 0) {
        output += '.';
        for (; digitPosition < 0; ++digitPosition)
            output += '0';
        while (next < number.count)
            output += number.digits[next++];
    }
    if (scientific) AppendExponent(output, number.scale - 1, symbol, 2, true);
}

// A standard format: one ASCII letter and up to nine digits of precision. Returns '\0' for a custom
// pattern; an empty format is "G".
char ParseSpecifier(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) return 'G';
    char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return '\0';
    std::size_t i = 1;
    int value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Tested before multiplying, so the result stays at or below 999999999 and fits an int.
        if (value >= 100'000'000) throw FormatError(kBadSpecifier);
        value = value * 10 + (format[i] - '0');
        ++i;
    }
    if (i < format.size()) return '\0';
    if (i > 1) precision = value;
    return letter;
}

void NumberToString(std::string& output, Number& number, char format, int maxDigits) {
    switch (format) {
    case 'C':
    case 'c':
        if (maxDigits < 0) maxDigits = kDefaultDecimals;
        // The digits to keep run from the first one to the last decimal place: 1234.567 with C2
        // has scale 4 and keeps 6.
        RoundNumber(number, number.scale + maxDigits);
        if (number.negative) output += '(';
        output += kCurrencySymbol;
        AppendFixed(output, number, maxDigits, true);
        if (number.negative) output += ')';
        return;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        if (maxDigits < 0) maxDigits = kDefaultDecimals;
        RoundNumber(number, number.scale + maxDigits);
        if (number.negative) output += '-';
        AppendFixed(output, number, maxDigits, format == 'N' || format == 'n');
        return;
    case 'E':
    case 'e':
        if (maxDigits < 0) maxDigits = kDefaultExponentDigits;
        ++maxDigits;
        RoundNumber(number, maxDigits);
        if (number.negative) output += '-';
        AppendScientific(output, number, maxDigits, format);
        return;
    case 'P':
    case 'p':
        if (maxDigits < 0) maxDigits = kDefaultDecimals;
        // Moving the point two places multiplies by 100: 0.125 goes from scale 0 to 2 and prints
        // as 12.50 %. This must precede rounding, which counts the decimals of the percentage.
        number.scale += 2;
        RoundNumber(number, number.scale + maxDigits);
        if (number.negative) output += '-';
        AppendFixed(output, number, maxDigits, true);
        output += " %";
        return;
    case 'R':
    case 'r':
        if (!number.floating) break;
        format = format == 'R' ? 'G' : 'g';
        [[fallthrough]];
    case 'G':
    case 'g':
        if (maxDigits < 1) maxDigits = number.count;
        // 1234 with G2 rounds to 12 with scale 4; as 4 exceeds 2, AppendGeneral writes 1.2E+03.
        RoundNumber(number, maxDigits);
        if (number.negative) output += '-';
        AppendGeneral(output, number, maxDigits, format == 'G' ? 'E' : 'e');
        return;
    default:
        break;
    }
    throw FormatError(kBadSpecifier);
}

// Finds where the section for positive (0), negative (1) or zero (2) values starts in a custom pattern
// with ';'-separated sections; 0 when the pattern has no such section.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        switch (ch) {
        // Quoted and escaped characters are passed over, so a ';' among them does not end a
        // section.
        case '\'':
        case '"':
            while (src < format.size() && format[src++] != ch) {
            }
            break;
        case '\\':
            if (src < format.size()) ++src;
            break;
        case ';':
            if (--section != 0) break;
            // An empty section counts as absent: with 0;;nil a negative value falls back to the
            // first section.
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        default:
            break;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view format, std::size_t at) {
    return format.substr(at, kPerMille.size()) == kPerMille;
}

// Makes two kinds of pass over one section: the first counts placeholders and collects scaling,
// the last writes the text. In between, the number is scaled and rounded to what the placeholders
// can show.
void CustomFormat(std::string& output, Number& number, std::string_view format) {
    const std::size_t outputStart = output.size();
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
    std::size_t section = FindSection(format, number.count == 0 ? 2 : number.negative ? 1 : 0);
    std::size_t src = 0;

    // Runs at most twice. If rounding leaves zero and the pattern has a separate zero section, the
    // scan starts over there: 0.01 with 0.0;-0.0;nil prints nil. The second time number.count is
    // 0, so the loop ends.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = section;
        while (src < format.size() && format[src] != ';') {
            if (IsPerMille(format, src)) {
                scaleAdjust += 3;
                src += kPerMille.size();
                continue;
            }
            char ch = format[src++];
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                // firstDigit counts the placeholders ahead of the first 0, lastDigit those up to
                // and including the last 0. In #00.0# they are 1 and 4.
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma matters after a placeholder and before the point. thousandPos holds the
                // place of the latest run of commas and thousandCount its length; when another
                // comma follows further placeholders, the earlier run meant grouping.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case 'E':
            case 'e':
                // An E starts an exponent if a 0 follows directly or after a sign. Its zeros are
                // skipped so they do not count as digit placeholders.
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }

        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point scale the value, commas elsewhere turn on grouping.
            // 1234567 with the pattern 0, drops from scale 7 to 4, is rounded to four digits and
            // prints 1235.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3; // "0," divides by a thousand per trailing comma
            } else {
                thousandSeps = true;
            }
        }

        if (number.count != 0) {
            number.scale += scaleAdjust;
            // Scientific layouts keep one digit per placeholder; others keep the integer digits
            // plus one per decimal placeholder. 12.345 with 0.00 keeps 2 + 3 - 1 = 4.
            int position = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, position);
            if (number.count == 0) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.floating) number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // Both limits become positions counted from the point, where 1 is the units digit and 0 the
    // first decimal. For #00.0# they are 3 - 1 = 2 and 3 - 4 = -1, so zeros are forced from
    // position 2 down to 0.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digitPosition;
    int adjust;
    if (scientific) {
        digitPosition = decimalPos;
        adjust = 0;
    } else {
        // digitPosition is the position of the next digit. A positive adjust counts integer digits
        // without a placeholder, a negative one the placeholders ahead of the first stored digit:
        // 12345 with 00 gives 3, 5 with 000 gives -2.
        digitPosition = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }
    src = section;

    // Group separators go after the digits whose position (counted from the decimal point) is a
    // multiple of the group size; `separators` counts those still to write, the highest first.
    int separators = -1;
    if (thousandSeps) {
        // Counts the integer digits to be printed, forced zeros included. Seven digits leave
        // separators at 1, so commas follow positions 7 and 4.
        int totalDigits = digitPosition + (adjust < 0 ? adjust : 0);
        int numberDigits = std::max(firstDigit, totalDigits);
        int groupEnd = kGroupSize;
        while (numberDigits > groupEnd) {
            ++separators;
            groupEnd += kGroupSize;
        }
    }
    // Must run after a digit is written and before digitPosition is lowered, because it tests the
    // position of that digit.
    auto writeSeparator = [&] {
        if (thousandSeps && digitPosition > 1 && separators >= 0 &&
            digitPosition == (separators + 1) * kGroupSize + 1) {
            output += ',';
            --separators;
        }
    };

    // With scale 0 the minus waits until the end, when it is known whether anything was printed. A
    // separate negative section gets no automatic sign.
    if (number.negative && section == 0 && number.scale != 0) output += '-';

    bool decimalWritten = false;
    int next = 0;
    while (src < format.size() && format[src] != ';') {
        if (IsPerMille(format, src)) {
            output += kPerMille;
            src += kPerMille.size();
            continue;
        }
        char ch = format[src++];
        // The first placeholder or point writes the integer digits that have no placeholder: 12345
        // with 00 writes 123 here, then 4 and 5 below. Including the point lets .00 print 12.50
        // for 12.5.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                char digit = number.At(next);
                output += digit != '\0' ? digit : '0';
                if (digit != '\0') ++next;
                writeSeparator();
                --digitPosition;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char digit;
            // Ahead of the first stored digit, zeros appear from the first 0 placeholder onward: 5
            // with #00 prints 05. After the point the position is 0 or less, so # writes them too,
            // and 0.05 with #.## prints .05.
            if (adjust < 0) {
                ++adjust;
                digit = digitPosition <= firstDigit ? '0' : '\0';
            } else {
                digit = number.At(next);
                if (digit != '\0') {
                    ++next;
                } else {
                    // The stored digits have run out, so zeros follow up to the last 0 placeholder
                    // and a later # writes nothing: 1.5 with 0.00# prints 1.50.
                    digit = digitPosition > lastDigit ? '0' : '\0';
                }
            }
            if (digit != '\0') {
                output += digit;
                writeSeparator();
            }
            --digitPosition;
            break;
        }
        case '.':
            if (digitPosition != 0 || decimalWritten) break; // a repeated point is not echoed
            // The point is written if a forced 0 or a stored digit will follow it, so 3 with 0.##
            // prints 3.
            if (lastDigit < 0 || (decimalPos < digitCount && next < number.count)) {
                output += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            output += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < format.size() && format[src] != ch)
                output += format[src++];
            if (src < format.size()) ++src;
            break;
        case '\\':
            if (src < format.size()) output += format[src++];
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int exponentDigits = 0;
            if (scientific) {
                if (src < format.size() && format[src] == '0') {
                    ++exponentDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    output += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0')
                    ++exponentDigits;
                exponentDigits = std::min(exponentDigits, 10);
                // The placeholders before the point take decimalPos digits, and the exponent is
                // the rest of the scale: 1234.5 with 0.00e+00 gets 4 - 1 and prints 1.23e+03.
                int exponent = number.count == 0 ? 0 : number.scale - decimalPos;
                AppendExponent(output, exponent, ch, exponentDigits, positiveSign);
                scientific = false;
            } else {
                output += ch;
                if (src < format.size()) {
                    // Copied together with the letter, so that these zeros are not taken for digit
                    // placeholders.
                    if (format[src] == '+' || format[src] == '-') output += format[src++];
                    while (src < format.size() && format[src] == '0')
                        output += format[src++];
                }
            }
            break;
        }
        default:
            output += ch;
            break;
        }
    }

    // The double -0.3 with 0.0 has scale 0 and gets its minus here; with # it rounds to zero,
    // prints nothing and gets none. outputStart keeps the sign behind text that was already in
    // output.
    if (number.negative && section == 0 && number.scale == 0 && output.size() > outputStart) {
        output.insert(outputStart, 1, '-');
    }
}

void AppendInteger(std::string& output, bool negative, std::uint64_t magnitude, int bytes,
                   std::string_view format) {
    int precision = -1;
    char specifier = ParseSpecifier(format, precision);
    char upper = static_cast<char>(specifier & 0xDF);
    // These forms need no rounding, so the digits go straight out. Padding does not count the
    // minus: -42 with D5 gives -00042.
    if ((upper == 'G' && precision < 1) || upper == 'D') {
        if (negative) output += '-';
        AppendUnsigned(output, magnitude, precision);
        return;
    }
    if (upper == 'X') {
        // Two's complement in the argument's own width.
        std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
        // Shifting a 64-bit value by 64 is undefined, so eight-byte values skip the mask. For a
        // one-byte -1 it leaves FF.
        if (bytes < 8) bits &= (std::uint64_t{1} << (bytes * 8)) - 1;
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
        if (specifier == 'X') {
            for (char* p = buffer; p < result.ptr; ++p) {
                if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
            }
        }
        int length = static_cast<int>(result.ptr - buffer);
        if (precision > length) output.append(static_cast<std::size_t>(precision - length), '0');
        output.append(buffer, result.ptr);
        return;
    }
    Number number;
    number.negative = negative;
    IntegerToNumber(magnitude, number);
    if (specifier == '\0') {
        CustomFormat(output, number, format);
    } else {
        NumberToString(output, number, specifier, precision);
    }
}

void AppendFloating(std::string& output, double value, bool single, std::string_view format) {
    // Handled before the format is read, so NaN and the infinities ignore even an unsupported
    // specifier.
    if (std::isnan(value)) {
        output += "NaN";
        return;
    }
    if (std::isinf(value)) {
        output += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    int precision = -1;
    char specifier = ParseSpecifier(format, precision);
    Number number;
    number.floating = true;
    number.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    const int roundTripDigits = single ? kSinglePrecision : kDoublePrecision;
    switch (specifier) {
    case '\0':
        ExactToNumber(magnitude, number);
        // Hides the binary remainder before the pattern is applied: the double sum 0.1 + 0.2
        // prints 0.3 however many # follow the point.
        RoundNumber(number, roundTripDigits);
        CustomFormat(output, number, format);
        return;
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        if (precision < 1 || specifier == 'R' || specifier == 'r') {
            ShortestToNumber(magnitude, single, number);
            // Keeps every shortest digit and sets where scientific notation begins: the double
            // 1e14 has scale 15 and prints in full, 1e15 has scale 16 and prints 1E+15. A
            // precision given with R is discarded.
            precision = std::max(number.count, roundTripDigits);
        } else {
            ExactToNumber(magnitude, number);
        }
        NumberToString(output, number, specifier, precision);
        return;
    case 'C':
    case 'c':
    case 'E':
    case 'e':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p':
        // Rounding must see the exact value: 1.005 is stored slightly below that, so F2 gives
        // 1.00, where the shortest digits would give 1.01.
        ExactToNumber(magnitude, number);
        NumberToString(output, number, specifier, precision);
        return;
    default:
        throw FormatError(kBadSpecifier);
    }
}

std::size_t ParseNumber(std::string_view pattern, std::size_t& pos) {
    if (pos >= pattern.size() || pattern[pos] < '0' || pattern[pos] > '9') throw FormatError(kBadFormat);
    std::size_t value = 0;
    do {
        value = value * 10 + static_cast<std::size_t>(pattern[pos] - '0');
        // Keeps indexes and widths below a million and the multiplication from overflowing.
        if (value >= 1'000'000) throw FormatError(kBadFormat);
        ++pos;
    } while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9');
    return value;
}

void SkipSpaces(std::string_view pattern, std::size_t& pos) {
    while (pos < pattern.size() && pattern[pos] == ' ')
        ++pos;
}

} // namespace

void FormatArg::AppendTo(std::string& output, std::string_view format) const {
    switch (_kind) {
    case Kind::Signed: {
        bool negative = _signed < 0;
        // Negating as unsigned also works for the lowest 64-bit value, whose magnitude of 2^63
        // does not fit a signed integer.
        std::uint64_t magnitude =
            negative ? ~static_cast<std::uint64_t>(_signed) + 1 : static_cast<std::uint64_t>(_signed);
        AppendInteger(output, negative, magnitude, _size, format);
        return;
    }
    case Kind::Unsigned:
        AppendInteger(output, false, _unsigned, _size, format);
        return;
    case Kind::Float:
        AppendFloating(output, _float, true, format);
        return;
    case Kind::Double:
        AppendFloating(output, _double, false, format);
        return;
    // From this case on, the item's format is ignored.
    case Kind::Bool:
        output += _bool ? "True" : "False";
        return;
    case Kind::Char:
        output += _char;
        return;
    case Kind::Text:
        output += _text;
        return;
    case Kind::Custom:
        _custom.append(output, _custom.object);
        return;
    }
}

namespace Detail {

// Alternates between copying literal text and formatting one item until the pattern ends. In
// {0,-8:X4} the index is 0, the width 8 with left alignment, and the format X4.
void FormatInto(std::string& output, std::string_view pattern, std::span<const FormatArg> args) {
    std::size_t pos = 0;
    const std::size_t length = pattern.size();
    for (;;) {
        while (pos < length) {
            char ch = pattern[pos];
            if (ch == '}') {
                if (pos + 1 < length && pattern[pos + 1] == '}') {
                    output += '}';
                    pos += 2;
                    continue;
                }
                throw FormatError(kBadFormat);
            }
            if (ch == '{') {
                if (pos + 1 < length && pattern[pos + 1] == '{') {
                    output += '{';
                    pos += 2;
                    continue;
                }
                break;
            }
            std::size_t next = pattern.find_first_of("{}", pos);
            if (next == std::string_view::npos) next = length;
            output.append(pattern.substr(pos, next - pos));
            pos = next;
        }
        if (pos >= length) return;

        ++pos; // '{'
        std::size_t index = ParseNumber(pattern, pos);
        SkipSpaces(pattern, pos);
        std::size_t width = 0;
        bool leftAligned = false;
        if (pos < length && pattern[pos] == ',') {
            ++pos;
            SkipSpaces(pattern, pos);
            if (pos < length && pattern[pos] == '-') {
                leftAligned = true;
                ++pos;
            }
            width = ParseNumber(pattern, pos);
            SkipSpaces(pattern, pos);
        }
        std::string_view itemFormat;
        if (pos < length && pattern[pos] == ':') {
            // The format runs to the first '}' and keeps its spaces; it cannot contain a brace.
            std::size_t start = ++pos;
            while (pos < length && pattern[pos] != '}') {
                if (pattern[pos] == '{') throw FormatError(kBadFormat);
                ++pos;
            }
            itemFormat = pattern.substr(start, pos - start);
        }
        if (pos >= length || pattern[pos] != '}') throw FormatError(kBadFormat);
        ++pos;
        // Tested after the whole item is parsed, so a malformed item is reported ahead of a bad
        // index.
        if (index >= args.size()) throw FormatError(kBadIndex);

        std::size_t start = output.size();
        args[index].AppendTo(output, itemFormat);
        if (width > 0) {
            // The width is a minimum, compared with the Utf16Length of the new text instead of its
            // byte count; longer text is not cut. 42 with width 5 gets three spaces in front, with
            // -5 three behind.
            std::size_t units = Utf16Length(std::string_view(output).substr(start));
            if (units < width) {
                if (leftAligned) {
                    output.append(width - units, ' ');
                } else {
                    output.insert(start, width - units, ' ');
                }
            }
        }
    }
}

} // namespace Detail

} // namespace Engine
