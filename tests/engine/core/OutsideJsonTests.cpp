/*
 * Tests a JSON parser that limits nesting depth and reports refusals through an optional error
 * string. Depth counts brackets in the raw text, and Parse is checked far beyond the limit,
 * exactly at it and one level above it.
 */
#include "engine/core/OutsideJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::OutsideJson;

// Nested(2) gives "[[]]", a valid document of exactly that depth.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(OutsideJson, ADocumentNestedTwentyThousandDeepIsRefusedBeforeItIsBuilt) {
    std::string error;
    EXPECT_FALSE(OutsideJson::Parse(Nested(20000), &error));
    EXPECT_NE(error.find("deeper than 512 levels"), std::string::npos) << error;
    // Objects count as arrays do, and a document cut short after its opening brackets as well.
    std::string objects;
    for (int i = 0; i < 20000; ++i)
        objects += "{\"a\":";
    EXPECT_FALSE(OutsideJson::Parse(objects, &error));
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;
}

TEST(OutsideJson, TheDeepestAllowedDocumentReadsAndWritesBack) {
    const auto document = OutsideJson::Parse(Nested(OutsideJson::MaxDepth));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->dump(), Nested(OutsideJson::MaxDepth));
    EXPECT_FALSE(OutsideJson::Parse(Nested(OutsideJson::MaxDepth + 1)));
}

struct DepthCase {
    const char* text;
    std::size_t depth;
};

class OutsideJsonDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(OutsideJsonDepth, CountsOnlyBracketsOutsideStrings) {
    EXPECT_EQ(OutsideJson::Depth(GetParam().text), GetParam().depth) << GetParam().text;
}

// In the fourth case the escaped quote does not end the string, so its brackets are skipped and
// object, array, object make 3. In the fifth the escaped backslash does let the string end, so the
// brackets after it count. In "]]][[" the unmatched closing brackets do not push the count below
// zero, and the result is 2.
INSTANTIATE_TEST_SUITE_P(, OutsideJsonDepth,
                         ::testing::Values(DepthCase{"5", 0}, DepthCase{"\"[[[[\"", 0}, DepthCase{"[1,[2],[3]]", 2},
                                           DepthCase{R"({"a": "\"[[", "b": [{}]})", 3},
                                           DepthCase{R"(["\\", [[]]])", 3}, DepthCase{"]]][[", 2}));

TEST(OutsideJson, TextThatIsNotJsonIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(OutsideJson::Parse("{", &error));
    EXPECT_EQ(error, "not valid JSON");
    EXPECT_FALSE(OutsideJson::Parse("", &error));
    // A bare number at depth 0 is a complete document.
    const auto number = OutsideJson::Parse("42", &error);
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, 42);
}

} // namespace
