#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// U+1F697 (a car), four bytes in UTF-8, a surrogate pair in UTF-16.
const std::string kCar = "\xF0\x9F\x9A\x97";
const std::string kReplacement = "\xEF\xBF\xBD";

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::vector<char32_t> codePoints;
    std::size_t utf16Length;
};

std::ostream& operator<<(std::ostream& os, const DecodeCase& c) {
    return os << c.name;
}

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, CodePointsAndUtf16Length) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(CodePoints(c.utf8), c.codePoints);
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16Length);
    EXPECT_EQ(ToUtf16(c.utf8).size(), c.utf16Length);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, Decoding, ::testing::Values(
    DecodeCase{"Empty", "", {}, 0},
    DecodeCase{"Ascii", "Race", {'R', 'a', 'c', 'e'}, 4},
    DecodeCase{"TwoAndThreeBytes", "\xC3\xA9\xE2\x82\xAC", {0xE9, 0x20AC}, 2},
    DecodeCase{"EmojiIsAPair", "a" + kCar + "b", {'a', 0x1F697, 'b'}, 4},
    DecodeCase{"LoneContinuationByte", "a\x80z", {'a', 0xFFFD, 'z'}, 3},
    DecodeCase{"InvalidLeadBytes", "\xC0\xC1\xF5\xFF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, 4},
    DecodeCase{"TruncatedSequenceIsOneReplacement", "\xF0\x9F\x9A" "z", {0xFFFD, 'z'}, 2},
    DecodeCase{"TruncatedAtEnd", "z\xE2\x82", {'z', 0xFFFD}, 2},
    DecodeCase{"OverlongIsRejected", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}, 3},
    DecodeCase{"EncodedSurrogateIsRejected", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, 3},
    DecodeCase{"AboveUnicodeIsRejected", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, 4},
    DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}, 2}));
// clang-format on

TEST(Utf16Tests, RoundTripsThroughUtf16) {
    std::string text = "Dérapage " + kCar +
                       " \xE2\x82\xAC"
                       "5";
    std::u16string wide = ToUtf16(text);
    ASSERT_EQ(wide.size(), 14u);
    EXPECT_TRUE(IsHighSurrogate(wide[9]));
    EXPECT_TRUE(IsLowSurrogate(wide[10]));
    EXPECT_EQ(ToUtf8(wide), text);
}

TEST(Utf16Tests, UnpairedSurrogatesBecomeReplacement) {
    std::u16string lone = {u'a', char16_t(0xD83D), u'b', char16_t(0xDE97), char16_t(0xD83D)};
    EXPECT_EQ(ToUtf8(lone), "a" + kReplacement + "b" + kReplacement + kReplacement);
    std::u16string reversed = {char16_t(0xDE97), char16_t(0xD83D)};
    EXPECT_EQ(ToUtf8(reversed), kReplacement + kReplacement);
}

TEST(Utf16Tests, AppendUtf8EncodesEachLengthAndRejectsSurrogates) {
    std::string out;
    for (char32_t c : {char32_t('A'), char32_t(0xE9), char32_t(0x20AC), char32_t(0x1F697), char32_t(0xD800),
                       char32_t(0x110000)}) {
        AppendUtf8(out, c);
    }
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC" + kCar + kReplacement + kReplacement);
}

struct SubstringCase {
    std::size_t start;
    std::size_t length;
    std::string expected;
};

class Substrings : public ::testing::TestWithParam<SubstringCase> {};

// "a" car "é" "b": units a=0, car=1..2, é=3, b=4
TEST_P(Substrings, CountUtf16Units) {
    const std::string text = "a" + kCar +
                             "\xC3\xA9"
                             "b";
    EXPECT_EQ(Utf16Substring(text, GetParam().start, GetParam().length), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, Substrings,
                         ::testing::Values(SubstringCase{0, 5,
                                                         "a" + kCar +
                                                             "\xC3\xA9"
                                                             "b"},
                                           SubstringCase{1, 2, kCar},
                                           SubstringCase{3, 2,
                                                         "\xC3\xA9"
                                                         "b"},
                                           SubstringCase{5, 0, ""}, SubstringCase{0, 2, "a" + kReplacement},
                                           SubstringCase{2, 2, kReplacement + "\xC3\xA9"}));

TEST(Utf16Tests, SubstringOutsideTheTextThrows) {
    EXPECT_THROW(Utf16Substring("abc", 2, 2), std::out_of_range);
    EXPECT_THROW(Utf16Substring("abc", 4, 0), std::out_of_range);
    EXPECT_THROW(Utf16Substring("abc", 1, static_cast<std::size_t>(-1)), std::out_of_range);
}

TEST(Utf16Tests, IndexToByteOffset) {
    const std::string text = "a" + kCar +
                             "\xC3\xA9"
                             "b";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i <= 5; ++i)
        offsets.push_back(Utf16IndexToByteOffset(text, i));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 1, 5, 7, 8}));
    EXPECT_THROW(Utf16IndexToByteOffset(text, 6), std::out_of_range);
}

TEST(Utf16Tests, InvariantCaseOfAsciiAndLatin1) {
    EXPECT_EQ(ToUpperInvariant("Crème brûlée, ÿ & ß 1" + kCar), "CRÈME BRÛLÉE, Ÿ & ß 1" + kCar);
    EXPECT_EQ(ToLowerInvariant("ÉTÉ Ÿ × ÷ Ω"), "été ÿ × ÷ Ω");
    EXPECT_EQ(ToLowerInvariant(std::string("A\xFF"
                                           "B")),
              "a\xFF"
              "b")
        << "invalid bytes are kept";
}

TEST(Utf16Tests, TrimRemovesUnicodeWhiteSpace) {
    EXPECT_EQ(Trim(" \t\r\n go \n"), "go");
    EXPECT_EQ(Trim("\xC2\xA0\xE3\x80\x80 mid dle \xE2\x80\xA8"), "mid dle");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
    EXPECT_EQ(Trim(" \x80 "), "\x80");
}

struct CompareCase {
    const char* text;
    const char* part;
    bool ignoreCase;
    bool starts, ends, contains;
};

class Comparisons : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Comparisons, AreOrdinal) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(StartsWith(c.text, c.part, c.ignoreCase), c.starts);
    EXPECT_EQ(EndsWith(c.text, c.part, c.ignoreCase), c.ends);
    EXPECT_EQ(Contains(c.text, c.part, c.ignoreCase), c.contains);
}

INSTANTIATE_TEST_SUITE_P(, Comparisons,
                         ::testing::Values(CompareCase{"RaceCar", "race", false, false, false, false},
                                           CompareCase{"RaceCar", "race", true, true, false, true},
                                           CompareCase{"RaceCar", "CAR", true, false, true, true},
                                           CompareCase{"RaceCar", "ECA", true, false, false, true},
                                           CompareCase{"Écran", "éCR", true, true, false, true},
                                           CompareCase{"Écran", "éCR", false, false, false, false},
                                           CompareCase{"abc", "", false, true, true, true},
                                           CompareCase{"ab", "abc", true, false, false, false}));

} // namespace
