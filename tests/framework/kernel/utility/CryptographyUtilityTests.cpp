/*
 * Compares MD5 digests in lower-case hex with known answers, for text and for the same content as
 * bytes. UTF-16 input is checked against the digest of its UTF-8 form, with malformed units
 * replaced by U+FFFD first.
 */
#include "framework/kernel/utility/CryptographyUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Vantrel::Utility::CryptographyUtility;

namespace {

struct DigestCase {
    std::string text;
    const char* md5;
};

class Md5 : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5, KnownAnswersOfTextAndOfItsBytes) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(CryptographyUtility::MD5(text), GetParam().md5);
    // The byte overload must agree with the text overload, here for valid UTF-8 only.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(CryptographyUtility::MD5(bytes), GetParam().md5);
}

INSTANTIATE_TEST_SUITE_P(, Md5,
                         ::testing::Values(DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
                                           DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                                           DigestCase{"The quick brown fox jumps over the lazy dog",
                                                      "9e107d9d372bb6826bd81d3542a419d6"},
                                           // "é" is C3 A9 in UTF-8
                                           DigestCase{"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"}));

TEST(Md5Text, UnpairedSurrogatesAreDigestedAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
    EXPECT_EQ(CryptographyUtility::MD5(std::u16string(u"a\xD800")),
              CryptographyUtility::MD5("a" + replacement));
    // The literal is split because a hex escape takes every hex digit that follows: in one
    // literal, the "b" would become part of the escape.
    EXPECT_EQ(CryptographyUtility::MD5(std::u16string(u"\xDC00") + u"b"),
              CryptographyUtility::MD5(replacement + "b"));
    // A proper pair is joined into one character: D83D DE00 is U+1F600, which is F0 9F 98 80 in
    // UTF-8.
    EXPECT_EQ(CryptographyUtility::MD5(std::u16string(u"\xD83D\xDE00")),
              CryptographyUtility::MD5(std::string("\xF0\x9F\x98\x80")));
    // A byte that cannot start a UTF-8 sequence reads as U+FFFD too.
    EXPECT_EQ(CryptographyUtility::MD5(std::string("\x80")), CryptographyUtility::MD5(replacement));
}

} // namespace
