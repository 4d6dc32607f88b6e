#include "engine/core/DateTime.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Engine::MakeDateTime;

TEST(DateTime, SortableFormDropsTheFraction) {
    EXPECT_EQ(Engine::ToSortableString(MakeDateTime(2024, 3, 1, 12, 30, 45, 678)), "2024-03-01T12:30:45");
    EXPECT_EQ(Engine::ToSortableString(Engine::DateTimeMinValue()), "0001-01-01T00:00:00");
    EXPECT_EQ(Engine::ToSortableString(Engine::DateTimeMaxValue()), "9999-12-31T23:59:59");
}

struct ParseCase {
    const char* text;
    bool valid;
    DateTime expected;
};

void PrintTo(const ParseCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class DateTimeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParse, AcceptsTheInvariantForms) {
    const DateTime untouched = MakeDateTime(2000, 1, 1);
    DateTime parsed = untouched;
    EXPECT_EQ(Engine::TryParseDateTime(GetParam().text, parsed), GetParam().valid);
    EXPECT_EQ(parsed, GetParam().valid ? GetParam().expected : untouched);
}

INSTANTIATE_TEST_SUITE_P(
    , DateTimeParse,
    ::testing::Values(ParseCase{"2024-03-01T12:30:45", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"2024-03-01 12:30", true, MakeDateTime(2024, 3, 1, 12, 30)},
                      ParseCase{" 2024-03-01 ", true, MakeDateTime(2024, 3, 1)},
                      ParseCase{"2024-03-01T12:30:45.678", true, MakeDateTime(2024, 3, 1, 12, 30, 45, 678)},
                      ParseCase{"2024-03-01T12:30:45Z", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"2024-03-01T12:30:45+02:00", true, MakeDateTime(2024, 3, 1, 10, 30, 45)},
                      ParseCase{"03/01/2024 12:30:45", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"03/01/2024 12:30:45 PM", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"03/01/2024 12:05 AM", true, MakeDateTime(2024, 3, 1, 0, 5)},
                      ParseCase{"2023-02-29", false, {}}, ParseCase{"2024-13-01", false, {}},
                      ParseCase{"2024-03-01T25:00", false, {}}, ParseCase{"2024-03-01X", false, {}},
                      ParseCase{"0000-01-01", false, {}}, ParseCase{"", false, {}},
                      ParseCase{"tomorrow", false, {}}));

} // namespace
