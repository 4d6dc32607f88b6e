/*
 * Checks a source of ids that count upwards like numbers in a 62-character alphabet: digits, then
 * upper case, then lower case. FirstGuid gives the lowest id of a length, NextGuid steps from one
 * id to its successor, and NextGuidOfLength joins the two. These calls are static and get the
 * previous id as an argument, so the caller has to keep the last one.
 */
#include "framework/kernel/Exception.h"
#include "framework/kernel/utility/SimpleGuid.h"

#include <gtest/gtest.h>

#include <string>

using Vantrel::Utility::SimpleGuid;

namespace {

struct SuccessorCase {
    const char* previous;
    const char* next;
};

class NextGuid : public ::testing::TestWithParam<SuccessorCase> {};

TEST_P(NextGuid, FollowsTheAlphabetThenGrows) {
    EXPECT_EQ(SimpleGuid::NextGuid(GetParam().previous), GetParam().next);
}

// Counting carries from the right: in "a9z" the z wraps to 0 and the 9 moves on to A, which gives
// "aA0". A character outside the alphabet becomes 0 and carries no further, so "a-z" gives "a00".
INSTANTIATE_TEST_SUITE_P(, NextGuid,
                         ::testing::Values(SuccessorCase{"", "0"}, SuccessorCase{"0", "1"},
                                           SuccessorCase{"9", "A"}, SuccessorCase{"Z", "a"},
                                           SuccessorCase{"z", "00"}, SuccessorCase{"0z", "10"},
                                           SuccessorCase{"zz", "000"}, SuccessorCase{"a9z", "aA0"},
                                           SuccessorCase{"a-", "a0"}, SuccessorCase{"a-z", "a00"}));

TEST(SimpleGuid, FirstGuidIsZerosOfTheLength) {
    EXPECT_EQ(SimpleGuid::FirstGuid(3), "000");
    EXPECT_EQ(SimpleGuid::FirstGuid(0), "");
}

TEST(SimpleGuid, CapStopsTheSuccessorAtTheMaximumLength) {
    try {
        SimpleGuid::NextGuid("zz", 2);
        FAIL() << "expected the cap to refuse";
    } catch (const Vantrel::Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to create next guid within provided length.");
    }
    EXPECT_EQ(SimpleGuid::NextGuid("zz", 3), "000");
    // A cap of 0 means no limit.
    EXPECT_EQ(SimpleGuid::NextGuid("zz", 0), "000");
    EXPECT_EQ(SimpleGuid::NextGuid("", 1), "0");
}

TEST(SimpleGuid, NextGuidOfLengthStartsTheLengthOrContinuesIt) {
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("zz", 3), "000");
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("", 2), "00");
    // An id already longer than the requested length is stepped on, not cut.
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("abc", 2), "abd");
    EXPECT_THROW(SimpleGuid::NextGuidOfLength("zzz", 3), Vantrel::Exception);
}

TEST(SimpleGuid, SuccessorsOfOneLengthCompareGreater) {
    std::string guid = SimpleGuid::FirstGuid(2);
    // Two places hold 3844 ids, so 3843 steps lead from "00" to "zz".
    for (int i = 0; i < 62 * 62 - 1; ++i) {
        std::string next = SimpleGuid::NextGuid(guid);
        ASSERT_EQ(next.size(), 2u);
        ASSERT_LT(guid, next);
        guid = next;
    }
    EXPECT_EQ(guid, "zz");
}

TEST(SimpleGuid, NewGuidDrawsFromTheAlphabet) {
    std::string guid = SimpleGuid::NewGuid(8);
    ASSERT_EQ(guid.size(), 8u);
    for (char c : guid)
        EXPECT_NE(SimpleGuid::Chars.find(c), std::string_view::npos) << c;
    EXPECT_EQ(SimpleGuid::NewGuid(0), "");
}

} // namespace
