/*
 * Checks the text form of time spans in both directions. One case table drives a round trip: a
 * tick count must print as the given text, and that text must parse back to the same ticks. A
 * second table feeds looser or malformed spellings to the parser alone, because the writer does
 * not produce them.
 */
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using Engine::TicksPerSecond;
using Engine::TimeSpan;

constexpr std::int64_t Seconds(std::int64_t seconds) {
    return seconds * TicksPerSecond;
}

struct SpanCase {
    std::int64_t ticks;
    const char* text;
};

void PrintTo(const SpanCase& value, std::ostream* out) {
    *out << value.text;
}

class TimeSpanConstantForm : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TimeSpanConstantForm, WritesAndReadsBack) {
    EXPECT_EQ(Engine::ToConstantString(TimeSpan(GetParam().ticks)), GetParam().text);
    TimeSpan parsed{};
    ASSERT_TRUE(Engine::TryParseTimeSpan(GetParam().text, parsed));
    EXPECT_EQ(parsed.count(), GetParam().ticks);
}

// 7384 seconds are 2 h 3 min 4 s, so with one day and 5'000'000 ticks the text is
// 1.02:03:04.5000000, whose seven decimals reach down to a single tick.
INSTANTIATE_TEST_SUITE_P(, TimeSpanConstantForm,
                         ::testing::Values(SpanCase{0, "00:00:00"}, SpanCase{Seconds(3723), "01:02:03"},
                                           SpanCase{Seconds(86400 + 7384) + 5'000'000, "1.02:03:04.5000000"},
                                           SpanCase{-Seconds(90), "-00:01:30"},
                                           SpanCase{1, "00:00:00.0000001"},
                                           SpanCase{Seconds(86400 * 12), "12.00:00:00"}));

struct ParseCase {
    const char* text;
    bool valid;
    std::int64_t ticks;
};

void PrintTo(const ParseCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class TimeSpanParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TimeSpanParse, AcceptsTheInvariantFormsOnly) {
    // 42 is a marker that no case expects as a result: refused text must leave the output
    // untouched, neither zeroed nor half filled.
    TimeSpan parsed(42);
    EXPECT_EQ(Engine::TryParseTimeSpan(GetParam().text, parsed), GetParam().valid);
    EXPECT_EQ(parsed.count(), GetParam().valid ? GetParam().ticks : 42);
}

// A bare number counts days. Hour 24 and minute 60 are refused, not carried into the next unit.
INSTANTIATE_TEST_SUITE_P(
    , TimeSpanParse,
    ::testing::Values(ParseCase{"3", true, Seconds(3 * 86400)}, ParseCase{" 10:30 ", true, Seconds(37800)},
                      ParseCase{"1:2:3:4", true, Seconds(86400 + 7200 + 180 + 4)},
                      ParseCase{"00:00:01.25", true, Seconds(1) + 2'500'000}, ParseCase{"24:00:00", false, 0},
                      ParseCase{"00:60:00", false, 0}, ParseCase{"00:00:00.12345678", false, 0},
                      ParseCase{"1.", false, 0}, ParseCase{"", false, 0}, ParseCase{"abc", false, 0},
                      ParseCase{"99999999999:00:00", false, 0}));

} // namespace
