/*
 * Checks DateTime text forms, calendar fields and arithmetic, mostly from tables of cases. Parsing
 * and writing of Local values depend on the process-wide local time zone, so those tests first put
 * a known zone in through LocalZone and keep it for the whole body. Comparing two DateTime values
 * ignores their kind, so the kind is checked on its own or through text that shows it.
 */
#include "engine/core/DateTime.h"

#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/TimeZone.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Engine::TimeZone;

constexpr DateTimeKind Utc = DateTimeKind::Utc;
constexpr DateTimeKind Local = DateTimeKind::Local;
constexpr DateTimeKind Unspecified = DateTimeKind::Unspecified;

// Puts a local zone in for one test and the system's back after it.
class LocalZone {
public:
    // The zone set here is seen by the whole process, so the object must be named and live to the
    // end of the test. The destructor puts the system zone back, not whatever was set before, so
    // these objects are not for nesting.
    explicit LocalZone(TimeZone zone) { TimeZone::SetLocal(std::move(zone)); }
    ~LocalZone() { TimeZone::SetLocal(TimeZone::System()); }
};

// Offsets in these rules count hours west of UTC: CET-1 is one hour ahead of it and EST5 five
// hours behind.
TimeZone Rule(const char* rule) {
    return TimeZone::FromPosixRule(rule).value();
}

TEST(DateTime, SortableFormDropsTheFraction) {
    EXPECT_EQ(Engine::ToSortableString(MakeDateTime(2024, 3, 1, 12, 30, 45, 678)), "2024-03-01T12:30:45");
    EXPECT_EQ(Engine::ToSortableString(Engine::DateTimeMinValue()), "0001-01-01T00:00:00");
    EXPECT_EQ(Engine::ToSortableString(Engine::DateTimeMaxValue()), "9999-12-31T23:59:59");
}

// When valid is false, expected is not looked at, so those rows leave it empty.
struct ParseCase {
    const char* text;
    bool valid;
    DateTime expected;
};

// GoogleTest finds this by argument lookup and prints the text for a failing case instead of the
// bytes of the struct.
void PrintTo(const ParseCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class DateTimeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParse, AcceptsTheInvariantForms) {
    // Text with an offset is turned into local time, so the expected hour holds only in a fixed
    // zone. Under UTC, 12:30:45+02:00 becomes 10:30:45 Local.
    LocalZone utcHere(TimeZone::Utc());
    // A failed parse must leave its output alone, so parsed starts from a recognisable date and
    // has to keep it.
    const DateTime untouched = MakeDateTime(2000, 1, 1);
    DateTime parsed = untouched;
    EXPECT_EQ(Engine::TryParseDateTime(GetParam().text, parsed), GetParam().valid);
    EXPECT_EQ(parsed, GetParam().valid ? GetParam().expected : untouched);
    EXPECT_EQ(parsed.Kind(), GetParam().valid ? GetParam().expected.Kind() : untouched.Kind());
}

// The 12-hour rows cover both odd cases: 12:30:45 PM stays at hour 12, and 12:05 AM becomes 00:05.
// Among the refused rows, 2023 has no 29 February and year 0 lies below the smallest date.
INSTANTIATE_TEST_SUITE_P(
    , DateTimeParse,
    ::testing::Values(ParseCase{"2024-03-01T12:30:45", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"2024-03-01 12:30", true, MakeDateTime(2024, 3, 1, 12, 30)},
                      ParseCase{" 2024-03-01 ", true, MakeDateTime(2024, 3, 1)},
                      ParseCase{"2024-03-01T12:30:45.678", true, MakeDateTime(2024, 3, 1, 12, 30, 45, 678)},
                      ParseCase{"2024-03-01T12:30:45Z", true, MakeDateTime(2024, 3, 1, 12, 30, 45, 0, Utc)},
                      ParseCase{"2024-03-01T12:30:45+02:00", true, MakeDateTime(2024, 3, 1, 10, 30, 45, 0, Local)},
                      ParseCase{"03/01/2024 12:30:45", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"03/01/2024 12:30:45 PM", true, MakeDateTime(2024, 3, 1, 12, 30, 45)},
                      ParseCase{"03/01/2024 12:05 AM", true, MakeDateTime(2024, 3, 1, 0, 5)},
                      ParseCase{"2023-02-29", false, {}}, ParseCase{"2024-13-01", false, {}},
                      ParseCase{"2024-03-01T25:00", false, {}}, ParseCase{"2024-03-01X", false, {}},
                      ParseCase{"0000-01-01", false, {}}, ParseCase{"", false, {}},
                      ParseCase{"tomorrow", false, {}}));

// --- ISO text with the kind ---

struct IsoCase {
    const char* zone; // the local zone's rule
    DateTime value;
    // This form has seven fraction digits even when they are zero, one digit per tick of 100 ns.
    const char* roundTrip;
    // Trailing zeros of the fraction are dropped here, so .1200000 becomes .12, and a zero
    // fraction loses its point as well.
    const char* shortForm;
};

void PrintTo(const IsoCase& value, std::ostream* out) {
    *out << value.roundTrip << " in " << value.zone;
}

class DateTimeIso : public ::testing::TestWithParam<IsoCase> {};

TEST_P(DateTimeIso, WritesTheKindAndReadsItBack) {
    // The zone must be in place before any text is made, because a Local value takes its offset
    // from the zone's rule at that date: +02:00 in July and +01:00 in January for the CET rule.
    LocalZone here(Rule(GetParam().zone));
    const DateTime value = GetParam().value;
    EXPECT_EQ(Engine::ToRoundTripString(value), GetParam().roundTrip);
    EXPECT_EQ(Engine::ToIsoString(value), GetParam().shortForm);
    for (const char* text : {GetParam().roundTrip, GetParam().shortForm}) {
        DateTime back;
        ASSERT_TRUE(Engine::TryParseDateTime(text, back)) << text;
        // Both texts must give back the exact tick count, so the short form may lose no precision.
        EXPECT_EQ(back.time_since_epoch(), value.time_since_epoch()) << text;
        EXPECT_EQ(back.Kind(), value.Kind()) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , DateTimeIso,
    ::testing::Values(
        IsoCase{"UTC0", MakeDateTime(2024, 3, 1, 12, 30, 45, 0, Utc), "2024-03-01T12:30:45.0000000Z",
                "2024-03-01T12:30:45Z"},
        IsoCase{"UTC0", MakeDateTime(2024, 3, 1, 12, 30, 45, 0, Utc) + Engine::Ticks(1234567),
                "2024-03-01T12:30:45.1234567Z", "2024-03-01T12:30:45.1234567Z"},
        IsoCase{"UTC0", MakeDateTime(2024, 3, 1, 12, 30, 45, 120, Unspecified), "2024-03-01T12:30:45.1200000",
                "2024-03-01T12:30:45.12"},
        // Summer and winter offsets of the same local zone.
        IsoCase{"CET-1CEST,M3.5.0,M10.5.0/3", MakeDateTime(2024, 7, 1, 10, 0, 0, 0, Local),
                "2024-07-01T10:00:00.0000000+02:00", "2024-07-01T10:00:00+02:00"},
        IsoCase{"CET-1CEST,M3.5.0,M10.5.0/3", MakeDateTime(2024, 1, 15, 10, 0, 0, 0, Local),
                "2024-01-15T10:00:00.0000000+01:00", "2024-01-15T10:00:00+01:00"},
        IsoCase{"EST5EDT,M3.2.0,M11.1.0", MakeDateTime(2024, 12, 24, 23, 59, 59, 999, Local),
                "2024-12-24T23:59:59.9990000-05:00", "2024-12-24T23:59:59.999-05:00"},
        IsoCase{"<+0530>-5:30", MakeDateTime(2024, 12, 24, 8, 0, 0, 0, Local),
                "2024-12-24T08:00:00.0000000+05:30", "2024-12-24T08:00:00+05:30"}));

TEST(DateTimeOffsets, AnotherZonesOffsetReadsAsLocalTimeHere) {
    LocalZone here(Rule("CET-1CEST,M3.5.0,M10.5.0/3"));
    DateTime parsed;
    ASSERT_TRUE(Engine::TryParseDateTime("2024-07-01T10:00:00+09:00", parsed));
    EXPECT_EQ(parsed.Kind(), Local);
    // 10:00 at +09:00 is 01:00 UTC, and the summer offset of +02:00 here makes that 03:00 local
    // time.
    EXPECT_EQ(parsed, MakeDateTime(2024, 7, 1, 3, 0, 0));
    EXPECT_EQ(parsed.ToUniversalTime(), MakeDateTime(2024, 7, 1, 1, 0, 0));
    EXPECT_EQ(parsed.ToUniversalTime().Kind(), Utc);
}

// --- calendar fields and arithmetic ---

TEST(DateTimeCalendar, FieldsOfALeapDay) {
    const DateTime value = MakeDateTime(2024, 2, 29, 23, 59, 58, 765, Utc);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 59);
    EXPECT_EQ(value.Second(), 58);
    EXPECT_EQ(value.Millisecond(), 765);
    EXPECT_EQ(value.DayOfWeek(), Engine::DayOfWeek::Thursday);
    // 31 days of January plus 29 make 60, counting from 1.
    EXPECT_EQ(value.DayOfYear(), 60);
    EXPECT_EQ(value.Date(), MakeDateTime(2024, 2, 29));
    EXPECT_EQ(value.Date().Kind(), Utc);
    // This moment lies six hours before 1970. Were time counted from there, rounding the negative
    // day count toward zero would give Thursday instead of Wednesday.
    EXPECT_EQ(MakeDateTime(1969, 12, 31, 18).DayOfWeek(), Engine::DayOfWeek::Wednesday);
    EXPECT_EQ(MakeDateTime(1969, 12, 31, 18).Hour(), 18);
}

struct MonthCase {
    DateTime from;
    int months;
    DateTime expected;
};

class DateTimeAddMonths : public ::testing::TestWithParam<MonthCase> {};

// Comparing round-trip text rather than values brings the kind into the check, since a Utc value
// ends in Z.
TEST_P(DateTimeAddMonths, KeepsTheDayOrTakesTheMonthsLast) {
    const DateTime result = GetParam().from.AddMonths(GetParam().months);
    EXPECT_EQ(Engine::ToRoundTripString(result), Engine::ToRoundTripString(GetParam().expected));
}

// 31 January plus one month gives 29 February in 2024 but 28 February in 2023. Going back 13
// months from January 2024 crosses two year ends and lands in December 2022.
INSTANTIATE_TEST_SUITE_P(, DateTimeAddMonths,
                         ::testing::Values(MonthCase{MakeDateTime(2024, 1, 31, 7, 0, 0, 0, Utc), 1,
                                                     MakeDateTime(2024, 2, 29, 7, 0, 0, 0, Utc)},
                                           MonthCase{MakeDateTime(2023, 1, 31), 1, MakeDateTime(2023, 2, 28)},
                                           MonthCase{MakeDateTime(2024, 3, 31), -1, MakeDateTime(2024, 2, 29)},
                                           MonthCase{MakeDateTime(2024, 12, 15), 1, MakeDateTime(2025, 1, 15)},
                                           MonthCase{MakeDateTime(2024, 1, 15), -13, MakeDateTime(2022, 12, 15)},
                                           MonthCase{MakeDateTime(2024, 2, 29), 12, MakeDateTime(2025, 2, 28)}));

TEST(DateTimeCalendar, AddingKeepsTheKind) {
    const DateTime start = MakeDateTime(2024, 3, 1, 0, 0, 0, 0, Utc);
    // The half second is kept: 90.5 s is one minute, 30 seconds and 500 ms.
    EXPECT_EQ(start.AddSeconds(90.5), MakeDateTime(2024, 3, 1, 0, 1, 30, 500));
    EXPECT_EQ(start.AddSeconds(90.5).Kind(), Utc);
    EXPECT_EQ(start.AddDays(-1), MakeDateTime(2024, 2, 29));
    EXPECT_EQ((start + std::chrono::hours(3)).Kind(), Utc);
    // One minute before midnight falls on the previous day at 23:59, so the borrow has to run
    // through the hour and the date.
    EXPECT_EQ((start - std::chrono::minutes(1)).Minute(), 59);
    EXPECT_EQ(start.AddHours(1) - start, std::chrono::hours(1));
}

} // namespace
