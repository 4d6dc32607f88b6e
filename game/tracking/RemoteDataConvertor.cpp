/*
 * Turns the text of remote values into strings, integers, booleans and floats, independently of
 * the device's locale. A typed GetParameter fetches the text from FirebaseManager, hands it to the
 * matching TryParse function and falls back to the caller's default when that returns false. The
 * parsers keep no state between calls and write their output only on success. Integers out of
 * range are refused and so give the default, whereas an oversized float converts to infinity.
 */
#include "game/tracking/RemoteDataConvertor.h"

#include "game/tracking/FirebaseManager.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Game {

namespace {

// Space plus the range from tab to carriage return, which also takes in line feed, vertical tab
// and form feed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only the view shrinks, so the result still points into the caller's text and is valid no longer
// than that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// Blank text and a lone sign fail, and so does any other character among or after the digits, such
// as the point in "1.5".
template <class Int> bool ParseInteger(std::string_view text, Int& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    // Accumulated towards the sign, so the most negative value fits.
    Int result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const Int digit = static_cast<Int>(c - '0');
        if (negative) {
            // Tested before the multiplication because signed overflow is undefined. For 32 bits
            // and the digit 8 the limit is (-2147483648 + 8) / 10 = -214748364, so "-2147483648"
            // passes; for 9 it is -214748363, so "-2147483649" fails.
            if (result < (std::numeric_limits<Int>::min() + digit) / 10) return false;
            result = static_cast<Int>(result * 10 - digit);
        } else {
            // The mirrored test: after 214748364 the digit 7 gives the limit 214748364 and passes,
            // while 8 gives 214748363 and fails.
            if (result > (std::numeric_limits<Int>::max() - digit) / 10) return false;
            result = static_cast<Int>(result * 10 + digit);
        }
    }
    value = result;
    return true;
}

// Folds only `text`, so `word` has to be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

constexpr std::string_view CurrencySymbol = "\xC2\xA4"; // the invariant culture's "¤"

// `taken` is shared by the four places where ParseNumber tries this, so a second currency symbol
// stays in the text and makes the parse fail.
bool TakeCurrency(std::string_view& text, bool& taken) {
    if (taken || !text.starts_with(CurrencySymbol)) return false;
    text.remove_prefix(CurrencySymbol.size());
    taken = true;
    return true;
}

// The named values of the invariant culture, after the number forms have failed.
bool ParseSymbol(std::string_view text, float& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    // The names are compared in exact letter case. A sign before NaN is accepted but changes
    // nothing.
    if (text == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    return false;
}

// The digits of a number form, rebuilt as "[-]digits[.digits][e[-]digits]" and converted.
bool ParseNumber(std::string_view text, float& value) {
    text = Trim(text);
    bool currency = false;
    TakeCurrency(text, currency);
    text = Trim(text);
    bool negative = false, signed_ = false, parentheses = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        signed_ = true;
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '(') {
        // Parentheses mean a negative number: "(5)" gives -5. Marking it as signed keeps a
        // trailing sign from being taken as well, and the closing one is required further down.
        negative = parentheses = signed_ = true;
        text.remove_prefix(1);
    }
    TakeCurrency(text, currency);

    std::string digits;
    bool anyDigit = false, decimal = false;
    while (!text.empty()) {
        const char c = text.front();
        if (c >= '0' && c <= '9') {
            digits += c;
            anyDigit = true;
        } else if (c == '.' && !decimal) {
            digits += '.';
            decimal = true;
        } else if (c == ',' && anyDigit && !decimal) {
            // A thousands separator: only among the digits before the decimal point.
        } else {
            break;
        }
        // A separator gets here without having been copied, so "1,234.5" becomes "1234.5". Group
        // sizes are not checked: "1,2" reads as 12.
        text.remove_prefix(1);
    }
    // Refuses texts such as "." and ",5", where the loop stopped or ended without a digit.
    if (!anyDigit) return false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        std::string_view rest = text.substr(1);
        std::string exponent = "e";
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            if (rest.front() == '-') exponent += '-';
            rest.remove_prefix(1);
        }
        // The exponent is consumed only when a digit follows. In "5e" the letter stays in the
        // text, and the test for leftovers below refuses it.
        if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
                exponent += rest.front();
                rest.remove_prefix(1);
            }
            digits += exponent;
            text = rest;
        }
    }
    TakeCurrency(text, currency);
    // A trailing sign counts only when there was none in front: "5-" gives -5, "-5-" fails.
    if (!signed_ && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (parentheses) {
        if (text.empty() || text.front() != ')') return false;
        text.remove_prefix(1);
    }
    TakeCurrency(text, currency);
    if (!Trim(text).empty()) return false;

    float result = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (end != digits.data() + digits.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Beyond the float range: infinity, or zero for the tiny.
        double wide = 0;
        const auto wideResult = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
        if (wideResult.ec == std::errc()) {
            result = static_cast<float>(wide);
        } else {
            // Even a double cannot hold the number, so the sign of the exponent decides: "1e-400"
            // gives 0 and "1e400" infinity.
            const auto e = digits.find('e');
            const bool tiny = e != std::string::npos && e + 1 < digits.size() && digits[e + 1] == '-';
            result = tiny ? 0.0f : std::numeric_limits<float>::infinity();
        }
    } else if (error != std::errc()) {
        return false;
    }
    // The sign is kept apart from `digits` and applied only here, so it also reaches infinity and
    // zero.
    value = negative ? -result : result;
    return true;
}

} // namespace

bool RemoteDataConvertor::TryParseInt32(std::string_view text, std::int32_t& value) {
    return ParseInteger(text, value);
}

bool RemoteDataConvertor::TryParseInt64(std::string_view text, std::int64_t& value) {
    return ParseInteger(text, value);
}

bool RemoteDataConvertor::TryParseBool(std::string_view text, bool& value) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

bool RemoteDataConvertor::TryParseFloat(std::string_view text, float& value) {
    // ParseNumber leaves `value` alone when it fails, so ParseSymbol starts afresh from the same
    // text.
    return ParseNumber(text, value) || ParseSymbol(text, value);
}

std::string RemoteDataConvertor::GetParameter(std::string_view key, std::string_view defaultValue) {
    // The text is returned as it is, white space included; only an empty one gives the default.
    std::string value = FirebaseManager::GetRemoteParameter(key);
    return value.empty() ? std::string(defaultValue) : value;
}

std::int32_t RemoteDataConvertor::GetParameter(std::string_view key, std::int32_t defaultValue) {
    std::int32_t value = 0;
    // Fetching and parsing share one expression because the parser gets a view, and a temporary
    // string lives until the expression ends. A remote "0" converts and is returned as 0, not
    // replaced by the default.
    return TryParseInt32(FirebaseManager::GetRemoteParameter(key), value) ? value : defaultValue;
}

std::int64_t RemoteDataConvertor::GetParameter(std::string_view key, std::int64_t defaultValue) {
    std::int64_t value = 0;
    return TryParseInt64(FirebaseManager::GetRemoteParameter(key), value) ? value : defaultValue;
}

bool RemoteDataConvertor::GetParameter(std::string_view key, bool defaultValue) {
    bool value = false;
    // Only the two words convert, so "1" and "0" give the default.
    return TryParseBool(FirebaseManager::GetRemoteParameter(key), value) ? value : defaultValue;
}

float RemoteDataConvertor::GetParameter(std::string_view key, float defaultValue) {
    float value = 0;
    // "Infinity" and "NaN" convert too and are returned instead of the default.
    return TryParseFloat(FirebaseManager::GetRemoteParameter(key), value) ? value : defaultValue;
}

} // namespace Game
