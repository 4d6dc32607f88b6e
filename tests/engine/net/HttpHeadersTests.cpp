/*
 * Checks that HttpHeaders finds fields without regard to case while keeping their order and
 * spelling, and that its validity checks turn down text that could break out of a header line. The
 * first three tests fill a list of their own with Add, then change or read it; the validity cases
 * need no list, as those checks are static.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpHeaders.h"

namespace Engine {
namespace {

TEST(HttpHeaders, LookupIgnoresCase) {
    HttpHeaders headers;
    headers.Add("Content-Type", "text/plain");
    EXPECT_EQ(headers.Get("content-type"), "text/plain");
    EXPECT_EQ(headers.Get("CONTENT-TYPE"), "text/plain");
    EXPECT_TRUE(headers.Contains("Content-type"));
    EXPECT_FALSE(headers.Get("Content-Length").has_value());
}

TEST(HttpHeaders, SetReplacesEveryFieldOfTheNameInPlace) {
    HttpHeaders headers;
    headers.Add("A", "1");
    headers.Add("x-tag", "one");
    headers.Add("B", "2");
    headers.Add("X-Tag", "two");
    headers.Set("X-TAG", "three");
    ASSERT_EQ(headers.Size(), 3u);
    std::vector<HttpHeaders::Field> fields(headers.begin(), headers.end());
    // Of A, x-tag, B, X-Tag the first match keeps its place and spelling and takes the new value,
    // and the fourth field goes, so B stays at index 2.
    EXPECT_EQ(fields[1], (HttpHeaders::Field{"x-tag", "three"}));
    EXPECT_EQ(fields[2].first, "B");
}

TEST(HttpHeaders, RepeatedFieldsJoinWithCommas) {
    HttpHeaders headers;
    headers.Add("Cache-Control", "no-cache");
    headers.Add("cache-control", "no-store");
    EXPECT_EQ(headers.Get("Cache-Control"), "no-cache, no-store");
    headers.Remove("CACHE-CONTROL");
    EXPECT_TRUE(headers.Empty());
}

struct ValidityCase {
    const char* name;
    const char* value;
    bool valid;
};

class HeaderValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(HeaderValidity, RejectsWhatCouldSplitTheHeader) {
    const ValidityCase& c = GetParam();
    // A case counts as valid when both halves pass, so a bad row should break just one of them.
    EXPECT_EQ(HttpHeaders::IsValidName(c.name) && HttpHeaders::IsValidValue(c.value), c.valid);
}

INSTANTIATE_TEST_SUITE_P(, HeaderValidity,
                         ::testing::Values(ValidityCase{"X-Token", "abc", true},
                                           ValidityCase{"X-Empty", "", true}, ValidityCase{"", "abc", false},
                                           ValidityCase{"X Token", "abc", false},
                                           ValidityCase{"X-Token:", "abc", false},
                                           ValidityCase{"X-Token", "a\r\nX-Evil: 1", false},
                                           ValidityCase{"X-Token", "a\nb", false}));

} // namespace
} // namespace Engine
