/*
 * Reads and writes numbers as text for stored sums, prices and remote lists. Parse strips blanks,
 * parentheses, signs and the currency sign, PlainNumber checks what is left and drops the group
 * separators, and from_chars converts it; the sign is applied last. Text that does not fit gives
 * an empty optional rather than a partial value. ShortestText writes the same words for infinity
 * and NaN that Parse accepts.
 */
#include "framework/business/RevenueText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Vantrel::BusinessLogic {

namespace {

// Takes more than one byte in UTF-8, so it is matched as a string and removed by its size.
constexpr std::string_view CurrencySign = "\u00a4";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes a sign or the currency sign off the front (or the back) of the text; each at most once.
bool TakeAffix(std::string_view& text, bool front, bool& negative, bool& hasSign, bool& hasCurrency) {
    if (text.empty()) return false;
    const char c = front ? text.front() : text.back();
    // The flags are shared by the front and back passes, so "5-" reads as -5, while "-5-" keeps
    // its second sign and is refused by PlainNumber.
    if ((c == '+' || c == '-') && !hasSign) {
        hasSign = true;
        negative = c == '-';
        front ? text.remove_prefix(1) : text.remove_suffix(1);
        return true;
    }
    const bool currency = front ? text.starts_with(CurrencySign) : text.ends_with(CurrencySign);
    if (currency && !hasCurrency) {
        hasCurrency = true;
        front ? text.remove_prefix(CurrencySign.size()) : text.remove_suffix(CurrencySign.size());
        return true;
    }
    return false;
}

// The number without its group separators, in the form from_chars reads; none when the text is not a
// plain number.
std::optional<std::string> PlainNumber(std::string_view text) {
    // "1,234,567.5" is collected as "1234567.5".
    std::string digits;
    std::size_t at = 0;
    std::size_t group = 0;
    bool grouped = false;
    bool firstGroup = true;
    std::size_t integerDigits = 0;
    while (at < text.size() && (IsDigit(text[at]) || text[at] == ',')) {
        if (text[at] == ',') {
            // A separator closes a group: the first of one to three digits, every later one of three.
            if (group == 0 || group > 3 || (!firstGroup && group != 3)) return std::nullopt;
            grouped = true;
            firstGroup = false;
            group = 0;
        } else {
            digits += text[at];
            ++group;
            ++integerDigits;
        }
        ++at;
    }
    // The last group has no separator after it, so it is checked here: "4,99" ends with a group of
    // two and is refused.
    if (grouped && group != 3) return std::nullopt;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        digits += '.';
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            digits += text[at++];
            ++fractionDigits;
        }
    }
    // ".5" and "5." pass, as one digit on either side is enough; "." and the empty text do not.
    if (integerDigits + fractionDigits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // Written in lower case whatever the input had, because Parse later searches for 'e'.
        digits += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) digits += text[at++];
        std::size_t exponentDigits = 0;
        while (at < text.size() && IsDigit(text[at])) {
            digits += text[at++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    // Leftover characters, as in "5 x", refuse the whole text.
    if (at != text.size()) return std::nullopt;
    return digits;
}

template <class T> std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    bool hasSign = false;
    bool hasCurrency = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = Trim(text.substr(1, text.size() - 2));
        // Parentheses count as the sign, so "(5)" gives -5 and "(-5)" is refused.
        hasSign = true;
        negative = true;
    }
    while (TakeAffix(text, true, negative, hasSign, hasCurrency)) text = Trim(text);
    while (TakeAffix(text, false, negative, hasSign, hasCurrency)) text = Trim(text);
    const T sign = negative ? T(-1) : T(1);
    // The words are tested before PlainNumber, which accepts no letters but the exponent's. The
    // sign applies here too, so "-Infinity" gives negative infinity.
    if (EqualsIgnoringCase(text, "Infinity")) return sign * std::numeric_limits<T>::infinity();
    if (EqualsIgnoringCase(text, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    const std::optional<std::string> plain = PlainNumber(text);
    if (!plain) return std::nullopt;
    T value{};
    const auto result = std::from_chars(plain->data(), plain->data() + plain->size(), value);
    // from_chars leaves the value untouched in this case, so the result is chosen here: "1e999"
    // gives infinity and "1e-999" gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        const std::size_t exponent = plain->find('e');
        const bool tiny = exponent != std::string::npos && exponent + 1 < plain->size() && (*plain)[exponent + 1] == '-';
        return sign * (tiny ? T(0) : std::numeric_limits<T>::infinity());
    }
    if (result.ec != std::errc() || result.ptr != plain->data() + plain->size()) return std::nullopt;
    return sign * value;
}

template <class T> std::string ShortestText(T value) {
    // to_chars would write "nan" and "inf", and "inf" is not a word Parse knows.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::optional<double> RevenueText::ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<float> RevenueText::ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::string RevenueText::Shortest(double value) {
    return ShortestText(value);
}

std::string RevenueText::Shortest(float value) {
    return ShortestText(value);
}

std::string RevenueText::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return ShortestText(value);
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and up to 89 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// "5,,10," gives "5" and "10". The comma splits before numbers are read, so an entry cannot use
// group separators: "1,000" gives "1" and "000".
std::vector<std::string> RevenueText::SplitList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Start may equal the size after a trailing comma; that last round finds no piece and ends the
    // loop.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end > start) pieces.emplace_back(Trim(text.substr(start, end - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

bool RevenueText::IsTrue(std::string_view text) {
    // Blanks are not trimmed, so " true" does not count.
    return EqualsIgnoringCase(text, "TRUE");
}

} // namespace Vantrel::BusinessLogic
