/*
 * Checks the text helpers of the JSON code: indenting, escaping, quoting and the test for a valid
 * number. Most checks are tables of input and expected output run through parameterized suites, so
 * a new case is one more entry. Pretty printing is also run on very deep nesting, where the length
 * of the output matters more than its exact text, and once through the tree writer.
 */
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <string>

using Vantrel::Serialization::Json::Json;
using Vantrel::Serialization::Json::JsonUtility;

namespace {

// Shared by the pretty-print and escape suites; both fields hold the text after C++ has resolved
// its own escapes.
struct TextCase {
    std::string input;
    std::string output;
};

class PrettyPrint : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrettyPrint, IndentsWithTabsOutsideStrings) {
    EXPECT_EQ(JsonUtility::PrettyPrintJson(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    , PrettyPrint,
    ::testing::Values(TextCase{R"({"a":[1,2]})", "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}"},
                      TextCase{"{}", "{\n\t\n}"},
                      TextCase{R"({"k":"a:b,c{d}"})", "{\n\t\"k\": \"a:b,c{d}\"\n}"},
                      TextCase{R"({"k":"q\"x:,y","z":1})", "{\n\t\"k\": \"q\\\"x:,y\",\n\t\"z\": 1\n}"},
                      TextCase{R"({"k":"end\\","z":1})", "{\n\t\"k\": \"end\\\\\",\n\t\"z\": 1\n}"}));

TEST(PrettyPrintDepth, OutputStaysProportionalToTheInput) {
    constexpr std::size_t Depth = 100000;
    const std::string json = std::string(Depth, '[') + std::string(Depth, ']');
    const std::string pretty = JsonUtility::PrettyPrintJson(json);
    // Each bracket gives one line of at most the capped indentation.
    const std::size_t bound = 2 * Depth * (2 + JsonUtility::MaxPrettyPrintIndent);
    EXPECT_LE(pretty.size(), bound);
    EXPECT_GE(pretty.size(), 2 * Depth);
    // Shallow levels keep one tab per level; deeper ones stop at the cap.
    EXPECT_EQ(pretty.substr(0, 8), "[\n\t[\n\t\t[");
    // Built by appending: GCC's -O3 overlap check misreads "\n" + std::string.
    std::string capped(1, '\n');
    capped.append(JsonUtility::MaxPrettyPrintIndent, '\t');
    // Copied before the bracket is added: capped must be found with its bracket right after the
    // last tab, while tooDeep, one tab longer, must not occur at all.
    std::string tooDeep = capped + '\t';
    capped += '[';
    EXPECT_NE(pretty.find(capped), std::string::npos);
    EXPECT_EQ(pretty.find(tooDeep), std::string::npos);
}

TEST(PrettyPrintTree, IsTheIndentedFormOfTheCompactText) {
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":{"b":1}})");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree, true), "{\n\t\"a\": {\n\t\t\"b\": 1\n\t}\n}");
}

class Escape : public ::testing::TestWithParam<TextCase> {};

TEST_P(Escape, WritesControlAndInvisibleCharactersAsEscapes) {
    EXPECT_EQ(Json::Escape(GetParam().input), GetParam().output);
}

// A C++ hex escape takes in as many hex digits as follow, so a case with a letter from a to f
// after one needs its literal split.
INSTANTIATE_TEST_SUITE_P(
    , Escape,
    ::testing::Values(TextCase{"line\nfeed", "line\\nfeed"}, TextCase{"\b\t\f\r", "\\b\\t\\f\\r"},
                      TextCase{"\"q\" \\", "\\\"q\\\" \\\\"},
                      TextCase{"\x0B\x01\x7F", "\\u000b\\u0001\\u007f"},
                      TextCase{"a\xE2\x80\xA8z", "a\\u2028z"},             // U+2028 line separator
                      TextCase{"soft\xC2\xADhyphen", "soft\\u00adhyphen"}, // U+00AD
                      TextCase{"\xEF\xBB\xBF", "\\ufeff"},                 // byte order mark
                      TextCase{"\xE2\x80\x8D", "\\u200d"},                 // zero-width joiner
                      TextCase{"a/b \xC3\xA9 \xF0\x9F\x98\x80", "a/b \xC3\xA9 \xF0\x9F\x98\x80"}, // kept
                      TextCase{"", ""}));

// Only the outer quotes are added; text with quotes inside has to go through Escape first to
// become valid JSON.
TEST(Enquote, PutsQuotesAroundTheUnchangedValue) {
    EXPECT_EQ(Json::Enquote("a\"b"), "\"a\"b\"");
    EXPECT_EQ(Json::Enquote(""), "\"\"");
}

class JsonNumber : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(JsonNumber, FollowsTheJsonGrammar) {
    EXPECT_EQ(JsonUtility::IsValidJsonNumber(GetParam().first), GetParam().second) << GetParam().first;
}

// A leading zero may only stand alone, and digits are required on both sides of a point and after
// an exponent sign. Surrounding space is refused too, since the whole text has to match.
INSTANTIATE_TEST_SUITE_P(
    , JsonNumber,
    ::testing::Values(std::pair{"0", true}, std::pair{"-0", true}, std::pair{"12", true},
                      std::pair{"1.5", true}, std::pair{"-1.5e10", true}, std::pair{"1E+2", true},
                      std::pair{"1e-2", true}, std::pair{"", false}, std::pair{"01", false},
                      std::pair{"+1", false}, std::pair{"1.", false}, std::pair{".5", false},
                      std::pair{"1e+", false}, std::pair{"-", false}, std::pair{" 1", false},
                      std::pair{"NaN", false}, std::pair{"Infinity", false}, std::pair{"0x10", false}));

} // namespace
