#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::BusinessLogic {

// The module's reading and writing of numbers as text, independent of the process's locale.
class RevenueText {
public:
    // Lenient invariant reading: surrounding blanks, a leading or trailing sign, parentheses for a
    // negative value, the currency sign "¤", "," between groups of three integer digits, "." as the
    // decimal point, an exponent, and the words "Infinity" and "NaN" (any case). Anything else does not
    // parse; in particular a decimal comma ("4,99") is not read as a group separator.
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    // The shortest text that reads back as the same value ("0.1", "2", "0.25").
    static std::string Shortest(double value);
    static std::string Shortest(float value);
    // Fixed-point text with the given number of decimals ("0.10", "4.990").
    static std::string Fixed(double value, int decimals);

    // The pieces of a comma-separated list, trimmed of surrounding white space, empty pieces dropped
    // before trimming (a piece of blanks gives the empty text).
    static std::vector<std::string> SplitList(std::string_view text);
    // Whether the text in upper case is "TRUE".
    static bool IsTrue(std::string_view text);
};

} // namespace Vantrel::BusinessLogic
