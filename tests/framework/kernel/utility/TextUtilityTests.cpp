/*
 * Checks case conversion, right-to-left detection, whitespace removal and truncation of text.
 * Strings mostly go in and come out as UTF-8, while positions and lengths count UTF-16 units, so
 * one visible character may take two units or several bytes. Case rules depend on the culture name
 * passed in. Malformed UTF-16 goes through the process-wide Exceptions policy, which a test here
 * sets up and then resets.
 */
#include "framework/kernel/utility/TextUtility.h"

#include "engine/core/Debug.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Vantrel::Utility::TextCaseFormat;
using Vantrel::Utility::TextUtility;

struct SentenceCase {
    const char* text;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SentenceCase. It makes a failing case show its text.
void PrintTo(const SentenceCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class Sentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(Sentences, StartUpperCaseAndContinueLowerCase) {
    EXPECT_EQ(TextUtility::ToSentenceCase(GetParam().text, "en-US"), GetParam().expected);
}

// Whitespace at both ends is dropped and a blank sentence disappears while its full stop stays, so
// "a. . b" becomes "A.. B". No space is added after a delimiter: "one.two." keeps its shape. The
// accented case shows that capitals are not limited to ASCII letters.
INSTANTIATE_TEST_SUITE_P(
    , Sentences,
    ::testing::Values(SentenceCase{"hELLO wORLD. how ARE you", "Hello world. How are you"},
                      SentenceCase{"one.two.", "One.Two."}, SentenceCase{"a. . b", "A.. B"},
                      SentenceCase{"   ", ""}, SentenceCase{"", ""},
                      SentenceCase{"  \u00e9T\u00c9. \u00e0 BIENT\u00d4T  ",
                                   "\u00c9t\u00e9. \u00c0 bient\u00f4t"}));

TEST(TextUtility, SentenceCaseTakesAnyDelimiter) {
    // The delimiter is a single code point, and only it starts a new sentence. The space before
    // SECOND is kept, and none appears before Third.
    EXPECT_EQ(TextUtility::ToSentenceCase("first! SECOND!third", U'!', "en-US"), "First! Second!Third");
}

struct CaseCase {
    TextCaseFormat format;
    const char* culture;
    const char* text;
    const char* expected;
};

void PrintTo(const CaseCase& value, std::ostream* out) {
    *out << static_cast<int>(value.format) << " " << value.culture << " \"" << value.text << '"';
}

class Cases : public ::testing::TestWithParam<CaseCase> {};

TEST_P(Cases, FollowTheCulturesRules) {
    EXPECT_EQ(TextUtility::ToCase(GetParam().text, GetParam().format, GetParam().culture),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    , Cases,
    ::testing::Values(CaseCase{TextCaseFormat::Raw, "en-US", "mIxEd", "mIxEd"},
                      CaseCase{TextCaseFormat::UpperCase, "en-US", "straße", "STRASSE"},
                      CaseCase{TextCaseFormat::UpperCase, "en-US", "istanbul", "ISTANBUL"},
                      CaseCase{TextCaseFormat::UpperCase, "tr-TR", "istanbul", "\u0130STANBUL"},
                      CaseCase{TextCaseFormat::LowerCase, "tr-TR", "ISPARTA", "\u0131sparta"},
                      CaseCase{TextCaseFormat::LowerCase, "en-US", "\u00c0 LA CARTE", "\u00e0 la carte"},
                      CaseCase{TextCaseFormat::SentenceCase, "en-US", "gO. nOW", "Go. Now"},
                      CaseCase{TextCaseFormat::TitleCase, "en-US", "tHE qUICK-bROWN fox",
                               "The Quick-Brown Fox"}));

TEST(TextUtility, AnUnknownCaseFormatIsOutOfRange) {
    try {
        // The cast yields a value that names no format. The error must carry the parameter name
        // and the number as text.
        TextUtility::ToCase("abc", static_cast<TextCaseFormat>(7));
        FAIL() << "expected ArgumentOutOfRangeException";
    } catch (const Vantrel::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "format");
        EXPECT_EQ(error.ActualValue(), "7");
        // rfind with position 0 can match only at the start, so this is a prefix test that ignores
        // the rest of the message.
        EXPECT_EQ(std::string(error.what()).rfind("Unsupported TextCaseFormat", 0), 0u);
    }
}

TEST(TextUtility, VisualStringOnlyChangesTheCase) {
    // The two Hebrew letters must keep their stored order even with the right-to-left flag set;
    // only the Latin part changes.
    EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("abc \u05d0\u05d1", true,
                                                                  TextCaseFormat::UpperCase, "en-US"),
              "ABC \u05d0\u05d1");
}

struct DirectionCase {
    const char* text;
    bool rightToLeft;
};

void PrintTo(const DirectionCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class Direction : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(Direction, FindsRightToLeftLetters) {
    EXPECT_EQ(TextUtility::IsAnyCharacterRightToLeft(std::string(GetParam().text)), GetParam().rightToLeft);
}

// One strong right-to-left character is enough, and the invisible mark U+200F counts as one.
// U+10900 lies beyond the 16-bit range, so it is found only if its surrogate pair is read as one
// character. Arabic-Indic digits such as U+0660 do not count, although Arabic letters do.
INSTANTIATE_TEST_SUITE_P(
    , Direction,
    ::testing::Values(DirectionCase{"abc \u05e9 def", true}, DirectionCase{"\u200f", true},
                      DirectionCase{"\u0645\u0631\u062d\u0628\u0627", true},
                      DirectionCase{"\U00010900", true}, DirectionCase{"0123456789", false},
                      DirectionCase{"\u0660\u0661", false}, DirectionCase{"Hello", false},
                      DirectionCase{"\u4f60\u597d \u041f\u0440\u0438\u0432\u0435\u0442", false},
                      DirectionCase{"", false}));

TEST(TextUtility, PositionsCountUtf16Units) {
    // The emoji fills units 0 and 1, the Hebrew letter is unit 2, and 3 is already past the end,
    // where the answer is false and not an error.
    const std::string text = "\U0001F600\u05d0"; // a pair, then a Hebrew letter
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(text, 0));
    EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(text, 2));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(text, 3));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("", 0));
}

TEST(TextUtility, AnUnpairedSurrogateIsReportedWithAHexDump) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one: unsplit, it would read as D800B.
    const std::u16string text = u"a\xD800"
                                u"b";
    Vantrel::PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", "true");
    Vantrel::Exceptions::Initialize(&diagnostics);
    try {
        TextUtility::IsAnyCharacterRightToLeft(text);
        FAIL() << "the policy throws";
    } catch (const Vantrel::Exception& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Exception in Right-To-Left text validation.\nOriginal string:\n", 0), 0u);
        EXPECT_NE(message.find("\nHex string dump:\n61 D800 62\nInner exception:\n"), std::string::npos);
    }
    // The changed setting takes effect without another Initialize. The same text now gives false
    // where it threw before.
    diagnostics.GetProperty("throwExceptions")->SetValue("false");
    Engine::Debug::SetConsoleEnabled(false);
    EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(text));
    Engine::Debug::SetConsoleEnabled(true);
    // The policy was given the address of a local tree, so it has to be detached before that tree
    // is destroyed.
    Vantrel::Exceptions::Initialize(nullptr);
}

TEST(TextUtility, RemovesEveryKindOfWhiteSpace) {
    EXPECT_EQ(TextUtility::RemoveWhitespaces(" a\tb\nc\u00a0d\u2003e\u3000f "), "abcdef");
}

TEST(TextUtility, TruncatesByUtf16Units) {
    EXPECT_EQ(TextUtility::Truncate("abcdef", 3), "abc");
    EXPECT_EQ(TextUtility::Truncate("ab", 3), "ab");
    // é is one UTF-16 unit but two bytes in UTF-8, so two units keep three bytes here. Counting
    // bytes would return é alone.
    EXPECT_EQ(TextUtility::Truncate("\u00e9t\u00e9", 2), "\u00e9t");
}

} // namespace
