/*
 * Pins down the text that composite formatting produces, mostly as tables of small cases: a lambda
 * makes the text and the case holds what it must equal. Separate suites cover item syntax,
 * integers, floating point and custom patterns. Further tests cover patterns that must throw, the
 * single-value ToInvariantString and appending to existing text without allocating.
 */
#include "engine/core/StringFormat.h"

#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using Engine::Format;
using Engine::FormatError;
using Engine::Testing::AllocationCounter;

namespace Track {
// A type whose text comes from a free function beside it.
struct Lap {
    int number;
};
// Sits in the same namespace as Lap, so argument-dependent lookup can find it from inside the
// formatter.
std::string ToString(const Lap& lap) {
    return "Lap " + std::to_string(lap.number);
}
} // namespace Track

namespace {

// The other way to give a type its text, a member function. With one decimal 88.25 is an exact tie
// and rounds away from zero to 88.3.
struct Speed {
    float kmh;
    std::string ToString() const { return Engine::ToInvariantString(kmh, "F1") + " km/h"; }
};

// One row of the tables. The lambdas capture nothing and so convert to a plain function pointer,
// which lets each row call Format with its own argument count and types.
struct FormatCase {
    const char* name;
    std::string (*format)();
    const char* expected;
};

// GoogleTest prints parameters with this operator, so a failure shows the case's name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) {
    return os << c.name;
}

class Formats : public ::testing::TestWithParam<FormatCase> {};

// Runs once for each row of the suites instantiated on Formats.
TEST_P(Formats, GiveTheRuntimesText) {
    EXPECT_EQ(GetParam().format(), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Composite, Formats, ::testing::Values(
    FormatCase{"Indexes", [] { return Format("{1} of {0}, {1} again", 7, 3); }, "3 of 7, 3 again"},
    FormatCase{"NoItems", [] { return Format("plain text"); }, "plain text"},
    FormatCase{"BraceEscapes", [] { return Format("{{{0}}} }}{{", 5); }, "{5} }{"},
    FormatCase{"AlignRight", [] { return Format("[{0,5}]", 42); }, "[   42]"},
    FormatCase{"AlignLeft", [] { return Format("[{0,-5}]", 42); }, "[42   ]"},
    FormatCase{"AlignShorterThanText", [] { return Format("[{0,2}]", "abcd"); }, "[abcd]"},
    FormatCase{"AlignWithFormat", [] { return Format("[{0,8:F2}]", 3.14159); }, "[    3.14]"},
    FormatCase{"AlignSpaces", [] { return Format("[{0 , -4 :D2}]", 7); }, "[07  ]"},
    FormatCase{"AlignCountsUtf16Units", [] { return Format("[{0,4}]", "\xC3\xA9\xF0\x9F\x9A\x97"); }, "[ \xC3\xA9\xF0\x9F\x9A\x97]"},
    FormatCase{"Bool", [] { return Format("{0}/{1}", true, false); }, "True/False"},
    FormatCase{"Char", [] { return Format("{0}{1}", 'a', 'b'); }, "ab"},
    FormatCase{"Texts", [] { return Format("{0}{1}{2}", "c-str", std::string(" std "), std::string_view("view")); }, "c-str std view"},
    FormatCase{"NullText", [] { return Format("[{0}]", static_cast<const char*>(nullptr)); }, "[]"},
    FormatCase{"FormatIgnoredOnText", [] { return Format("{0:D5}", "abc"); }, "abc"},
    FormatCase{"FreeToString", [] { return Format("{0}", Track::Lap{3}); }, "Lap 3"},
    FormatCase{"MemberToString", [] { return Format("{0}", Speed{88.25f}); }, "88.3 km/h"}));

// Hexadecimal shows a negative number in the width of its own type: -1 is FFFF as int16 and
// FFFFFFFF as int. D2 pads the digits and leaves the sign out of the count, so -5 gives -05. E0 of
// 15 rounds the tie up to 2E+001. The currency sign stands in a literal of its own because a hex
// escape would swallow the digits that follow it.
INSTANTIATE_TEST_SUITE_P(Integers, Formats, ::testing::Values(
    FormatCase{"Plain", [] { return Format("{0} {1}", -123, 456u); }, "-123 456"},
    FormatCase{"Extremes", [] { return Format("{0} {1}", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()); }, "-9223372036854775808 18446744073709551615"},
    FormatCase{"Bytes", [] { return Format("{0} {1}", std::int8_t{-5}, std::uint8_t{200}); }, "-5 200"},
    FormatCase{"D2", [] { return Format("{0:D2} {1:D2} {2:d} {3:D2}", 5, -5, 123, 1234); }, "05 -05 123 1234"},
    FormatCase{"N", [] { return Format("{0:N0} {0:N} {1:N0}", 1234567, -1234); }, "1,234,567 1,234,567.00 -1,234"},
    FormatCase{"F", [] { return Format("{0:F} {0:F0} {0:F3}", 42); }, "42.00 42 42.000"},
    FormatCase{"E", [] { return Format("{0:E} {1:e2} {2:E0}", 1234, 1005, 15); }, "1.234000E+003 1.01e+003 2E+001"},
    FormatCase{"G", [] { return Format("{0:G} {1:G3} {2:G2}", 123456, 123456, 125); }, "123456 1.23E+05 1.3E+02"},
    FormatCase{"P", [] { return Format("{0:P} {0:P0}", 1); }, "100.00 % 100 %"},
    FormatCase{"X", [] { return Format("{0:X} {0:x4} {1:X8}", 255, 3054); }, "FF 00ff 00000BEE"},
    FormatCase{"XNegativeInOwnWidth", [] { return Format("{0:X} {1:X} {2:X} {3:X}", -1, std::int16_t{-1}, std::int8_t{-2}, std::int64_t{-1}); }, "FFFFFFFF FFFF FE FFFFFFFFFFFFFFFF"},
    FormatCase{"C", [] { return Format("{0:C} {1:C0}", 1234, -5); }, "\xC2\xA4" "1,234.00 (\xC2\xA4" "5)"}));

// Without a format the shortest text that reads back is used, and exponent form starts earlier for
// float (1e10f) than for double (1e15). Fixed formats round the exact stored value: 0.125 is a
// true tie and gives 0.13, while 1.005 is stored slightly below and gives 1.00. A negative value
// that rounds to zero keeps its sign. The large float prints as 123,456,790,528, the nearest value
// a float can hold.
INSTANTIATE_TEST_SUITE_P(FloatingPoint, Formats, ::testing::Values(
    FormatCase{"ShortestFloat", [] { return Format("{0} {1} {2} {3}", 0.1f, 1e10f, 123456789.0f, 16777216.0f); }, "0.1 1E+10 1.2345679E+08 16777216"},
    FormatCase{"ShortestDouble", [] { return Format("{0} {1} {2} {3}", 0.1, 1e10, 1e15, 0.1 + 0.2); }, "0.1 10000000000 1E+15 0.30000000000000004"},
    FormatCase{"ShortestSmall", [] { return Format("{0} {1} {2}", 0.0001, 0.00001, 5e-324); }, "0.0001 1E-05 5E-324"},
    FormatCase{"Integral", [] { return Format("{0} {1} {2}", -60.0, 1.5f, 100.0); }, "-60 1.5 100"},
    FormatCase{"NegativeZero", [] { return Format("{0} {1:F2}", -0.0, -0.0); }, "-0 -0.00"},
    FormatCase{"NonFinite", [] { return Format("{0} {1} {2:F2}", std::numeric_limits<double>::infinity(), -std::numeric_limits<float>::infinity(), std::numeric_limits<double>::quiet_NaN()); }, "Infinity -Infinity NaN"},
    FormatCase{"R", [] { return Format("{0:R} {1:R}", 1.0 / 3, 0.1f); }, "0.3333333333333333 0.1"},
    FormatCase{"GWithPrecision", [] { return Format("{0:G3} {1:G17} {2:g2}", 1234.5, 0.1, 0.000012345); }, "1.23E+03 0.10000000000000001 1.2e-05"},
    FormatCase{"F0HalfAwayFromZero", [] { return Format("{0:F0} {1:F0} {2:F0} {3:F0}", 2.5, 0.5, -2.5, 1.5); }, "3 1 -3 2"},
    FormatCase{"F2ExactBinaryValue", [] { return Format("{0:F2} {1:F2} {2:F2}", 0.125, 1.005, 2.675); }, "0.13 1.00 2.67"},
    FormatCase{"FDefaultAndLong", [] { return Format("{0:F} {1:F20}", 3.14159, 0.1); }, "3.14 0.10000000000000000555"},
    FormatCase{"FloatUsesItsOwnValue", [] { return Format("{0:F2} {1:F1} {2:F8}", 0.125f, 0.05f, 0.1f); }, "0.13 0.1 0.10000000"},
    FormatCase{"NegativeRoundedToZero", [] { return Format("{0:F2} {1:N1}", -0.001, -0.01); }, "-0.00 -0.0"},
    FormatCase{"N", [] { return Format("{0:N} {0:N0} {1:N3}", 1234567.891, -0.5); }, "1,234,567.89 1,234,568 -0.500"},
    FormatCase{"E", [] { return Format("{0:E} {0:e2} {1:E} {2:E1}", 1234.56, 0.0, -0.00012345); }, "1.234560E+003 1.23e+003 0.000000E+000 -1.2E-004"},
    FormatCase{"P", [] { return Format("{0:P} {0:P0} {1:P1} {2:P0}", 0.5, -0.12345, 0.125); }, "50.00 % 50 % -12.3 % 13 %"},
    FormatCase{"PGroups", [] { return Format("{0:P}", 12345.0); }, "1,234,500.00 %"},
    FormatCase{"C", [] { return Format("{0:C} {1:C} {2:C3}", 1234.567, -1234.567, 0.5); }, "\xC2\xA4" "1,234.57 (\xC2\xA4" "1,234.57) \xC2\xA4" "0.500"},
    FormatCase{"Large", [] { return Format("{0:F0} {1:N0}", 1e21, 123456789012.0f); }, "1000000000000000000000 123,456,790,528"}));

// Custom patterns round from fifteen significant digits, not from the exact value, so 1.005 gives
// 1.01 here but 1.00 under F2. The section is chosen after rounding: 0.01 becomes 0.0 in the first
// section and so prints "zero". Each comma after the last digit place divides by a thousand, so
// "0,," turns 9876543210 into 9877. Zero under "#.##" yields no text, which leaves two spaces in a
// row in the expected string.
INSTANTIATE_TEST_SUITE_P(Custom, Formats, ::testing::Values(
    FormatCase{"Decimals", [] { return Format("{0:0.00} {1:0.00} {2:0.0}", 1234.5678, 5, 0.05); }, "1234.57 5.00 0.1"},
    FormatCase{"OptionalDigits", [] { return Format("{0:#.##} {1:#.##} {2:#.##} {3:0.#}", 1.5, 0.0, 12.345, 3.0); }, "1.5  12.35 3"},
    FormatCase{"Groups", [] { return Format("{0:#,##0} {1:#,##0} {2:#,0.00}", 1234567, 12, -9876.5); }, "1,234,567 12 -9,876.50"},
    FormatCase{"ClockLiterals", [] { return Format("{0:00}:{1:00}.{2:000} {3:00:00}", 1, 5, 42, 5); }, "01:05.042 00:05"},
    FormatCase{"StartsFromFifteenDigits", [] { return Format("{0:0.00} {1:0.00}", 1.005, 2.675); }, "1.01 2.68"},
    FormatCase{"Sections", [] { return Format("{0:0.0;(0.0);zero} {1:0.0;(0.0);zero} {2:0.0;(0.0);zero} {3:0.0;(0.0);zero}", 1.25, -1.25, 0.0, 0.01); }, "1.3 (1.3) zero zero"},
    FormatCase{"NegativeSign", [] { return Format("{0:0.00} {1:00} {2:0}", -1.5, -3, -0.4); }, "-1.50 -03 -0"},
    FormatCase{"Percent", [] { return Format("{0:0%} {1:0.0%}", 0.25, 0.1234); }, "25% 12.3%"},
    FormatCase{"ThousandsScaling", [] { return Format("{0:#,##0,} {1:0,,}", 1234567, 9876543210LL); }, "1,235 9877"},
    FormatCase{"Exponent", [] { return Format("{0:0.00E+00} {1:0.0e0} {2:0E-000}", 12345.678, 0.000123, 5.0); }, "1.23E+04 1.2e-4 5E000"},
    FormatCase{"QuotedAndEscaped", [] { return Format("{0:'#'0} {0:\\#0\\%} {0:0 \"pts\"}", 7); }, "#7 #7% 7 pts"},
    FormatCase{"IntegerPattern", [] { return Format("{0:000} {1:0.00}", 7, -12); }, "007 -12.00"}));
// clang-format on

class MalformedPatterns : public ::testing::TestWithParam<const char*> {};

// Every pattern is formatted with the same two arguments, the int 1 and the double 2.5. That is
// what makes "{2}" out of range, and R on item 0 and D or X on item 1 the wrong format for the
// type.
TEST_P(MalformedPatterns, Throw) {
    EXPECT_THROW(Format(GetParam(), 1, 2.5), FormatError);
}

// The list covers unclosed or stray braces, bad indexes, bad alignments, an unknown format letter,
// formats that don't suit the argument, and an index and a precision that are too large.
INSTANTIATE_TEST_SUITE_P(, MalformedPatterns,
                         ::testing::Values("{", "}", "a}b", "{0", "{0,5", "{0:F2", "{a}", "{ 0}", "{-1}",
                                           "{0,}", "{0,-}", "{0,x}", "{0 x}", "{0:F{1}}", "{2}", "{1000000}",
                                           "{0:Z}", "{0:R}", "{1:D}", "{1:X2}", "{0:F1000000000}"));

TEST(StringFormatTests, FormatErrorIsARuntimeError) {
    try {
        Format("{5}", 1);
        // FAIL records the failure and returns; it throws nothing, so the handler below does not
        // swallow it.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

// Each result matches what a composite item with the same format gives, such as 2.5 under F0
// rounding to 3 and a bool written with a capital.
TEST(StringFormatTests, ToInvariantStringIsToString) {
    EXPECT_EQ(Engine::ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(Engine::ToInvariantString(-42), "-42");
    EXPECT_EQ(Engine::ToInvariantString(2.5, "F0"), "3");
    EXPECT_EQ(Engine::ToInvariantString(1234567u, "N0"), "1,234,567");
    EXPECT_EQ(Engine::ToInvariantString(true), "True");
}

TEST(StringFormatTests, FormatToAppendsWithoutAllocatingIntoReservedText) {
    std::string text = "Time: ";
    // Reserved before the counter exists, so this allocation is not counted. The finished text has
    // 42 characters and fits in the room, so growth of the string can't account for an allocation.
    text.reserve(128);
    AllocationCounter counter;
    Engine::FormatTo(text, "{0:F2} s, lap {1}/{2}, {3:N0} pts, {4}", 83.456, 2, 3, 1234567, 0.1f);
    EXPECT_EQ(counter.Allocations(), 0u);
    // The opening "Time: " is still there: FormatTo adds to the text and does not replace it.
    EXPECT_EQ(text, "Time: 83.46 s, lap 2/3, 1,234,567 pts, 0.1");
}

} // namespace
