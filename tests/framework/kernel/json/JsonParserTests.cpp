/*
 * Pins down how JSON text becomes a PropertyTree and how a tree becomes compact text again, mostly
 * through the static calls on Json. One table lists input that must parse with the text it gives
 * back, another lists input that must fail with its exact message. Further tests look at the tree
 * itself, at the nesting and size limits, and at text that ends too early. The fixture tests
 * depend on a shared exception policy, which SetUp sets to throwing before a test and TearDown
 * clears after it.
 */
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/InvalidJsonFormatException.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/json/JsonProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vantrel::PropertyTree;
using Vantrel::Serialization::Json::InvalidJsonFormatException;
using Vantrel::Serialization::Json::Json;
using Vantrel::Serialization::Json::JsonObjectType;
using Vantrel::Serialization::Json::JsonParser;
using Vantrel::Serialization::Json::JsonProperty;

namespace {

class JsonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        _diagnostics.AddProperty("throwExceptions", "true");
        Vantrel::Exceptions::Initialize(&_diagnostics);
    }
    void TearDown() override {
        // Detaches the policy while _diagnostics still exists, since gtest runs TearDown before it
        // destroys the fixture. This also undoes a policy that a test body installed for itself.
        Vantrel::Exceptions::Initialize(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }
    Vantrel::Testing::LogCapture log;

private:
    PropertyTree _diagnostics;
};

// Text in, compact text out.
struct RoundTrip {
    std::string input;
    // Compared as a whole string, so member order and number spelling count too.
    std::string output;
};

class JsonRoundTrip : public JsonFixture, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(JsonRoundTrip, ParsesAndWritesBack) {
    auto tree = Json::GetPropertyTreeFromJson(GetParam().input);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), GetParam().output);
}

// Numbers keep their spelling, so -0.5e+10 comes back unchanged, while an escaped slash returns as
// a plain one. In [1,{"x":2},3] the leaves 0 and 2 are written ahead of sub-tree 1, giving
// [1,3,{"x":2}]. Text after the root closes is ignored, and empty input yields an empty object.
// The literal with the ideographic space is split in two because a C++ hex escape takes in all hex
// digits that follow, so \x80 would swallow the 1.
INSTANTIATE_TEST_SUITE_P(
    , JsonRoundTrip,
    ::testing::Values(
        RoundTrip{R"({"a":1,"b":"x","c":true,"d":null})", R"({"a":1,"b":"x","c":true,"d":null})"},
        RoundTrip{R"({"a":[1,2],"b":3})", R"({"b":3,"a":[1,2]})"}, // leaves before sub-trees
        RoundTrip{R"([1,{"x":2},3])", R"([1,3,{"x":2}])"}, RoundTrip{"[]", "[]"}, RoundTrip{"[ ]", "[]"},
        RoundTrip{"{}", "{}"}, RoundTrip{R"({"a":1,})", R"({"a":1})"}, // trailing comma in an object
        RoundTrip{"[1,2,]", "[1,2]"},                                  // and in an array
        RoundTrip{R"({"a":1} trailing text)", R"({"a":1})"},
        RoundTrip{"  {\n\t\"a\" : [ 1 , 2 ] ,\r\n \"b\" : { } }  ", R"({"a":[1,2],"b":{}})"},
        RoundTrip{"{\xC2\xA0\"a\":\xE3\x80\x80"
                  "1}",
                  R"({"a":1})"}, // no-break and ideographic spaces are blanks
        RoundTrip{R"({"a":-0.5e+10,"b":0,"c":-12})", R"({"a":-0.5e+10,"b":0,"c":-12})"},
        RoundTrip{R"({"a\"b":"line\nfeed \\ \/ \t"})", R"({"a\"b":"line\nfeed \\ / \t"})"},
        RoundTrip{R"({"e":"\u00e9\u00E9"})", "{\"e\":\"\xC3\xA9\xC3\xA9\"}"},
        RoundTrip{R"({"s":"\ud83d\ude00"})", "{\"s\":\"\xF0\x9F\x98\x80\"}"}, // a surrogate pair joins
        RoundTrip{R"({"s":"\ud83dx"})", R"({"s":"\ufffdx"})"}, // an unpaired half is U+FFFD, written escaped
        RoundTrip{R"({"a":TRUE})", R"({"a":"TRUE"})"},         // not a JSON word: kept as text
        RoundTrip{R"({"a":1e+})", R"({"a":"1e+"})"},
        RoundTrip{R"({"a":{"b":{"c":[[],[{}]]}}})", R"({"a":{"b":{"c":[[],[{}]]}}})"}, RoundTrip{"", "{}"}));

TEST_F(JsonFixture, LeavesKeepTheirTextAndKind) {
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":1,"b":"x","c":true,"d":null,"e":"1"})");
    // The cast gives null for a leaf that is not a JsonProperty, so the dereferences below rely on
    // the parser creating that type.
    auto kind = [&](const char* key) {
        return std::dynamic_pointer_cast<JsonProperty>(tree->GetProperty(key));
    };

    EXPECT_EQ(kind("a")->ObjectType, JsonObjectType::Number);
    EXPECT_EQ(kind("a")->Value(), "1");
    EXPECT_EQ(kind("b")->ObjectType, JsonObjectType::String);
    EXPECT_EQ(kind("c")->ObjectType, JsonObjectType::Boolean);
    EXPECT_EQ(kind("d")->ObjectType, JsonObjectType::Null);
    EXPECT_EQ(kind("d")->Value(), "null");
    // Both e and a hold the text 1; this flag is what keeps the string apart from the number.
    EXPECT_TRUE(kind("e")->EnquoteValue);
    EXPECT_FALSE(kind("a")->EnquoteValue);
}

TEST_F(JsonFixture, ArraysAreTreesKeyedByIndex) {
    auto tree = Json::GetPropertyTreeFromJson(R"([1,{"x":2},3])");
    // This mark is what separates an array from an object once both are trees. Without it the
    // array would be written as an object with the keys 0, 1 and 2.
    EXPECT_TRUE(tree->HasSequentialLayout());
    EXPECT_EQ(tree->GetProperty("0")->Value(), "1");
    EXPECT_EQ(tree->GetProperty("2")->Value(), "3");
    EXPECT_EQ(tree->GetProperty("1/x")->Value(), "2");
    EXPECT_FALSE(Json::GetPropertyTreeFromJson("{}")->HasSequentialLayout());
}

TEST_F(JsonFixture, UnquotedWordsThatAreNoJsonValueAreLogged) {
    Json::GetPropertyTreeFromJson(R"({"a":TRUE})");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"The value TRUE is not a proper unescaped value in JSON. "
                                                    "This will throw exceptions in future updates"});
}

// With throwExceptions on, the second a raises ArgumentException rather than the JSON error type.
// With it off, parsing goes on and the first value stays, so 1 is written back and 2 is dropped.
TEST_F(JsonFixture, DuplicateMemberFollowsTheExceptionsPolicy) {
    EXPECT_THROW(Json::GetPropertyTreeFromJson(R"({"a":1,"a":2})"), Vantrel::ArgumentException);

    PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", "false");
    Vantrel::Exceptions::Initialize(&diagnostics);
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":1,"a":2})");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"a":1})");
}

// Text that must fail, and the message it fails with.
struct Refused {
    std::string input;
    std::string message;
};

class JsonRefused : public JsonFixture, public ::testing::WithParamInterface<Refused> {};

// An exception of another type would escape the catch and fail the test, so the type is checked
// along with the message.
TEST_P(JsonRefused, FailsWithItsMessage) {
    try {
        Json::GetPropertyTreeFromJson(GetParam().input);
        FAIL() << "parsed " << GetParam().input;
    } catch (const InvalidJsonFormatException& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Errors about a misplaced character give its zero-based position and an excerpt. In the long row
// x stands at 22 and the excerpt runs from 12 to 41, which is ten characters before it and 30 in
// total; shorter input is quoted whole. An empty key counts as no key, hence the error at the
// colon of {"":1}, position 3. Errors inside an escape carry no position, and an escape cut off by
// the end of the text is reported with the digits it had, 0x12.
INSTANTIATE_TEST_SUITE_P(
    , JsonRefused,
    ::testing::Values(
        Refused{"{a:1}", "JSON error at '1' '{a:1}': Read a 'a' character, but because currently not parsing "
                         "neither key, nor value, this is not allowed."},
        Refused{
            R"({"k":1, "a":2, "b":3, x:4, "c":5, "d":6, "e":7})",
            "JSON error at '22' '2, \"b\":3, x:4, \"c\":5, \"d\":6, \"': Read a 'x' character, but because "
            "currently not parsing neither key, nor value, this is not allowed."},
        // positions count UTF-16 code units: the emoji counts two
        Refused{"{\"\xF0\x9F\x98\x80\":1,x}",
                "JSON error at '8' '{\"\xF0\x9F\x98\x80\":1,x}': Read a 'x' character, "
                "but because currently not parsing neither key, nor value, this is not allowed."},
        Refused{"\xEF\xBB\xBF{}",
                "JSON error at '0' '\xEF\xBB\xBF{}': Read a '\xEF\xBB\xBF' character, but because "
                "currently not parsing neither key, nor value, this is not allowed."},
        Refused{R"({:1})", "JSON error at '1' '{:1}': Read a ':' character, but there is no key before it."},
        Refused{R"({"":1})",
                "JSON error at '3' '{\"\":1}': Read a ':' character, but there is no key before it."},
        Refused{R"({"a":1"b"})", "JSON error at '6' '{\"a\":1\"b\"}': Read a '\"' character, but currently "
                                 "parsing unenquoted value, "
                                 "this is not allowed!"},
        Refused{R"({"a":"\q"})", "The incoming character 'q' (113) is not a valid escaped character!"},
        Refused{R"({"a":"\u00zz"})",
                "The incoming unicode sequence '0x00zz' can not be parsed to an integer!"},
        Refused{R"({"a":"\u12)", "The incoming unicode sequence '0x12' can not be parsed to an integer!"},
        Refused{R"({"a":\n1})",
                "JSON error at '5' '{\"a\":\\n1}': Read a '\\' character, but because currently "
                "not parsing neither key, nor value, this is not allowed."},
        Refused{R"({"a":})",
                "JSON error at '5' '{\"a\":}': Read a '}' character, but there is no value before it."},
        Refused{R"([1,,2])",
                "JSON error at '3' '[1,,2]': Read a ',' character, but there is no value before it."},
        Refused{"word",
                "JSON error at '0' 'word': Read a 'w' character, but because currently not parsing neither "
                "key, nor value, this is not allowed."}));

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The limit is inclusive: 512 levels still parse and are written back in full.
TEST_F(JsonFixture, NestingUpToTheLimitParses) {
    auto tree = Json::GetPropertyTreeFromJson(Nested(JsonParser::MaximumDepth));
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), Nested(JsonParser::MaximumDepth));
}

TEST_F(JsonFixture, NestingPastTheLimitFailsCleanly) {
    // 513 levels check the boundary; 100000 would risk exhausting the stack in a parser that
    // recursed without a limit.
    for (std::size_t depth : {JsonParser::MaximumDepth + 1, std::size_t{100000}}) {
        std::string text = std::string(depth, '[') + std::string(depth, ']');
        try {
            Json::GetPropertyTreeFromJson(text);
            FAIL() << depth;
        } catch (const InvalidJsonFormatException& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 512 levels"), std::string::npos)
                << e.what();
        }
        // Objects count toward the limit too. These are never closed, yet they give an error and
        // not a partial tree, because the limit is reached before the text ends.
        std::string objects;
        for (std::size_t i = 0; i < depth; ++i)
            objects += "{\"a\":";
        EXPECT_THROW(Json::GetPropertyTreeFromJson(objects), InvalidJsonFormatException);
    }
}

TEST_F(JsonFixture, UnterminatedTextKeepsWhatWasReadAndStaysLinear) {
    // The comma commits 1 as entry 0, but 2 has neither a comma nor a bracket after it and is
    // dropped.
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":{"b":1},"c":[1,2)");
    // The array never closed, so nothing marked it as one.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"a":{"b":1},"c":{"0":1}})");
    // Hundreds of open levels end at once rather than being read again level by level.
    std::string open(JsonParser::MaximumDepth, '[');
    auto deep = Json::GetPropertyTreeFromJson(open);
    EXPECT_TRUE(deep->PropertyTrees().ContainsKey("0"));
    EXPECT_EQ(Json::GetPropertyTreeFromJson(R"("just a string")")->Properties().Count(), 0u);
}

TEST_F(JsonFixture, ParsingALevelReportsItsClosingBracket) {
    std::string text = R"(xx{"a":1} tail)";
    std::size_t end = 0;
    // The start index 3 lies just past the opening brace at 2. The closing brace of this level is
    // at 8, and end receives that position, so a caller can go on from there.
    auto level = JsonParser::ParseJsonToPropertyTree(text, 3, end);
    EXPECT_EQ(end, 8u);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*level), R"({"a":1})");

    // Without a closing bracket, end comes back as the start index, here 1.
    auto unterminated = JsonParser::ParseJsonToPropertyTree(R"({"a":1)", 1, end);
    EXPECT_EQ(end, 1u);
}

TEST_F(JsonFixture, ContainerFormsAreNotSupported) {
    std::size_t end = 0;
    EXPECT_THROW(Json::GetContainerFromJson("{}"), Vantrel::NotSupportedException);
    EXPECT_THROW(JsonParser::ParseJsonToContainer("{}", 0, end), Vantrel::NotSupportedException);
}

TEST_F(JsonFixture, TreesBuiltInCodeWriteTheirLeavesQuotedAndTheirDepthWithoutLimit) {
    PropertyTree tree;
    tree.AddProperty("n", "1"); // a plain leaf, not read from JSON
    // A JsonProperty carries its kind, so a Number is written bare, while the plain leaf above is
    // quoted.
    tree.AddProperty("j", std::make_shared<JsonProperty>("2", JsonObjectType::Number));
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), R"({"n":"1","j":2})");

    PropertyTree deep;
    std::string path = "k";
    std::string expected = R"({"k":)";
    // One k plus 1000 times /k makes 1001 levels, so the writer goes past the 512 that the parser
    // accepts.
    for (int i = 0; i < 1000; ++i) {
        path += "/k";
        expected += R"({"k":)";
    }
    deep.GetProperty(path, "v");
    // Takes off the last colon, because the next line writes it again in front of the value.
    expected.resize(expected.size() - 1);
    expected += ":\"v\"" + std::string(1001, '}');
    EXPECT_EQ(Json::GetJsonFromPropertyTree(deep), expected);
}

} // namespace

namespace {

// Hostile text: random mixes of the codec's structural characters, escapes, blanks and broken UTF-8.
TEST_F(JsonFixture, ArbitraryTextEitherParsesOrFailsWithAnError) {
    const std::string pieces[] = {"{",    "}",       "[",        "]",        ",",    ":",     "\"", "\\",
                                  "\\u",  "\\ud83d", "00e9",     "a",        "1",    "-",     "e",  "true",
                                  "null", " ",       "\xC2\xA0", "\xF0\x9F", "\x80", "\"k\":"};
    Engine::Random::Generator random(1234);
    PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", "false"); // duplicate keys are only logged
    Vantrel::Exceptions::Initialize(&diagnostics);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int length = random.Range(0, 40);
        // The index needs an upper bound that Range excludes, as the 22 pieces end at index 21.
        for (int k = 0; k < length; ++k)
            text += pieces[random.Range(0, static_cast<int>(std::size(pieces)))];
        try {
            auto tree = Json::GetPropertyTreeFromJson(text);
            ASSERT_NE(tree, nullptr);
            Json::GetJsonFromPropertyTree(*tree, true);
        } catch (const InvalidJsonFormatException&) {
        }
    }
}

} // namespace

namespace {

TEST(JsonSizeLimit, ADocumentLongerThanTheLimitIsRefusedWithTheSizes) {
    const std::string json = R"({"a":"12345"})";
    // The text has 13 bytes. A limit of 13 accepts it and 12 refuses it, so the limit is
    // inclusive.
    EXPECT_EQ(Json::GetPropertyTreeFromJson(json, json.size())->GetProperty("a")->Value(), "12345");
    try {
        Json::GetPropertyTreeFromJson(json, json.size() - 1);
        FAIL() << "no error";
    } catch (const InvalidJsonFormatException& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The JSON document has 13 bytes, more than the 12 allowed; it is not read.");
    }
    EXPECT_THROW(Json::DeserializeFromString<PropertyTree>(json, {}, 4), InvalidJsonFormatException);
}

} // namespace
