/*
 * Checks conversion between UTC and wall time through POSIX zone rules, fixed offsets and zone
 * files. Two helper functions compute calendar boundaries by converting an instant to local time,
 * building the boundary there and converting back. They go through the process-wide local zone, so
 * the boundary test first installs a zone with a scope guard, while the wall-time tests call a
 * TimeZone object directly. Text, names or files that cannot describe a zone must give an empty
 * result.
 */
#include "engine/core/TimeZone.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Engine::TimeZone;

constexpr DateTimeKind Utc = DateTimeKind::Utc;

// POSIX states the offset to add to local time to reach UTC, so CET-1 is one hour ahead of UTC.
// M3.5.0 is the last Sunday of March, at 02:00 when no time is given; M10.5.0/3 changes at 03:00
// wall time.
constexpr const char* Paris = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* Sydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";
constexpr const char* Kolkata = "<+0530>-5:30";

// Sets the local zone for one scope. The destructor puts back the system zone, not the one in
// force before, so guards must not be nested where the outer zone is still needed.
class LocalZone {
public:
    explicit LocalZone(TimeZone zone) { TimeZone::SetLocal(std::move(zone)); }
    ~LocalZone() { TimeZone::SetLocal(TimeZone::System()); }
};

// The season end: the first day of the month after `utc`'s local month, 00:00 local, in UTC.
DateTime FirstOfNextMonth(DateTime utc) {
    const DateTime local = utc.ToLocalTime();
    // Starting from day 1 keeps AddMonths clear of short months, and it carries December into the
    // next year. Conversion comes last, so the offset is the one in force at the boundary, not at
    // `utc`.
    return MakeDateTime(local.Year(), static_cast<unsigned>(local.Month()), 1, 0, 0, 0, 0, DateTimeKind::Local)
        .AddMonths(1)
        .ToUniversalTime();
}

// The daily reset: today's 03:00 local before 03:00, else tomorrow's, in UTC.
DateTime NextThreeOClock(DateTime utc) {
    DateTime local = utc.ToLocalTime();
    // Only the date of the shifted value is used below. Kolkata at 20:00 UTC on 31 December is
    // already at 01:30 on 1 January, so no day is added and the reset is that day's 03:00, or
    // 21:30 UTC.
    if (local.Hour() >= 3) local = local.AddDays(1);
    return MakeDateTime(local.Year(), static_cast<unsigned>(local.Month()), static_cast<unsigned>(local.Day()), 3,
                        0, 0, 0, DateTimeKind::Local)
        .ToUniversalTime();
}

struct BoundaryCase {
    const char* zone;
    DateTime instant;
    DateTime firstOfNextMonth;
    DateTime threeOClock;
};

void PrintTo(const BoundaryCase& value, std::ostream* out) {
    *out << Engine::ToRoundTripString(value.instant) << " in " << value.zone;
}

class LocalBoundaries : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(LocalBoundaries, FallInLocalTimeAndComeBackAsUtc) {
    LocalZone here(TimeZone::FromPosixRule(GetParam().zone).value());
    const DateTime month = FirstOfNextMonth(GetParam().instant);
    const DateTime three = NextThreeOClock(GetParam().instant);
    EXPECT_EQ(Engine::ToRoundTripString(month), Engine::ToRoundTripString(GetParam().firstOfNextMonth));
    EXPECT_EQ(Engine::ToRoundTripString(three), Engine::ToRoundTripString(GetParam().threeOClock));
    EXPECT_EQ(month.ToLocalTime().Hour(), 0);
    EXPECT_EQ(three.ToLocalTime().Hour(), 3);
}

DateTime U(int y, unsigned mo, unsigned d, int h, int mi = 0) {
    return MakeDateTime(y, mo, d, h, mi, 0, 0, Utc);
}

INSTANTIATE_TEST_SUITE_P(
    , LocalBoundaries,
    ::testing::Values(
        BoundaryCase{"UTC0", U(2024, 1, 31, 12), U(2024, 2, 1, 0), U(2024, 2, 1, 3)},
        // The night clocks go forward (02:00 CET -> 03:00 CEST): the month ends in summer time.
        BoundaryCase{Paris, U(2024, 3, 30, 23, 30), U(2024, 3, 31, 22), U(2024, 3, 31, 1)},
        // The night clocks go back (03:00 CEST -> 02:00 CET): 03:00 happens once, in winter time.
        BoundaryCase{Paris, U(2024, 10, 26, 23, 30), U(2024, 10, 31, 23), U(2024, 10, 27, 2)},
        BoundaryCase{NewYork, U(2024, 3, 10, 6, 30), U(2024, 4, 1, 4), U(2024, 3, 10, 7)},
        BoundaryCase{NewYork, U(2024, 11, 3, 12), U(2024, 12, 1, 5), U(2024, 11, 4, 8)},
        // Southern summer across the new year.
        BoundaryCase{Sydney, U(2024, 12, 31, 14, 30), U(2025, 1, 31, 13), U(2024, 12, 31, 16)},
        BoundaryCase{Kolkata, U(2024, 12, 31, 20), U(2025, 1, 31, 18, 30), U(2024, 12, 31, 21, 30)}));

struct WallCase {
    const char* zone;
    DateTime wall;
    DateTime utc;
};

void PrintTo(const WallCase& value, std::ostream* out) {
    *out << Engine::ToRoundTripString(value.wall) << " in " << value.zone;
}

class WallTimes : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallTimes, ConvertToUtc) {
    const TimeZone zone = TimeZone::FromPosixRule(GetParam().zone).value();
    EXPECT_EQ(Engine::ToRoundTripString(zone.ToUtc(GetParam().wall)), Engine::ToRoundTripString(GetParam().utc));
}

// Sydney mirrors Paris: 02:30 on 7 April occurs twice and 02:30 on 6 October not at all. Both are
// read with the standard offset of 10 h, giving 16:30 UTC of the day before.
INSTANTIATE_TEST_SUITE_P(
    , WallTimes,
    ::testing::Values(
        WallCase{Paris, MakeDateTime(2024, 3, 31, 1, 59), U(2024, 3, 31, 0, 59)},
        // Skipped by the change: read with the winter offset, so it lands after the change.
        WallCase{Paris, MakeDateTime(2024, 3, 31, 2, 30), U(2024, 3, 31, 1, 30)},
        WallCase{Paris, MakeDateTime(2024, 3, 31, 3, 0), U(2024, 3, 31, 1, 0)},
        // Happens twice: taken as standard time.
        WallCase{Paris, MakeDateTime(2024, 10, 27, 2, 30), U(2024, 10, 27, 1, 30)},
        WallCase{Paris, MakeDateTime(2024, 10, 27, 1, 59), U(2024, 10, 26, 23, 59)},
        WallCase{Sydney, MakeDateTime(2024, 4, 7, 2, 30), U(2024, 4, 6, 16, 30)},
        WallCase{Sydney, MakeDateTime(2024, 10, 6, 2, 30), U(2024, 10, 5, 16, 30)}));

TEST(TimeZone, OffsetsAndDaylightSavingAtInstants) {
    const TimeZone paris = TimeZone::FromPosixRule(Paris).value();
    // The change falls at 01:00 UTC, so 00:59 is the last minute with the winter offset.
    EXPECT_EQ(paris.GetUtcOffset(U(2024, 3, 31, 0, 59)), std::chrono::hours(1));
    EXPECT_FALSE(paris.IsDaylightSavingTime(U(2024, 3, 31, 0, 59)));
    EXPECT_EQ(paris.GetUtcOffset(U(2024, 3, 31, 1, 0)), std::chrono::hours(2));
    EXPECT_TRUE(paris.IsDaylightSavingTime(U(2024, 3, 31, 1, 0)));
    EXPECT_EQ(paris.GetUtcOffset(U(2024, 10, 27, 1, 0)), std::chrono::hours(1));
    const TimeZone sydney = TimeZone::FromPosixRule(Sydney).value();
    EXPECT_EQ(sydney.GetUtcOffset(U(2025, 1, 1, 0)), std::chrono::hours(11));
    EXPECT_EQ(sydney.GetUtcOffset(U(2025, 7, 1, 0)), std::chrono::hours(10));
    EXPECT_EQ(TimeZone::Fixed(std::chrono::minutes(-150)).GetUtcOffset(U(2025, 7, 1, 0)), std::chrono::minutes(-150));
}

TEST(TimeZone, FromUtcGivesLocalKindOnlyForTheLocalZone) {
    const TimeZone paris = TimeZone::FromPosixRule(Paris).value();
    // Equality does not tell kinds apart, as the checks below compare local times with unspecified
    // ones, so Kind needs its own check.
    EXPECT_EQ(paris.FromUtc(U(2024, 7, 1, 8)), MakeDateTime(2024, 7, 1, 10));
    EXPECT_EQ(paris.FromUtc(U(2024, 7, 1, 8)).Kind(), DateTimeKind::Unspecified);
    LocalZone here(paris);
    EXPECT_EQ(TimeZone::Local().FromUtc(U(2024, 7, 1, 8)).Kind(), DateTimeKind::Local);
    EXPECT_EQ(U(2024, 7, 1, 8).ToLocalTime(), MakeDateTime(2024, 7, 1, 10));
    // Unspecified wall times are local to ToUniversalTime and UTC to ToLocalTime.
    EXPECT_EQ(MakeDateTime(2024, 7, 1, 10).ToUniversalTime(), U(2024, 7, 1, 8));
    EXPECT_EQ(MakeDateTime(2024, 7, 1, 8).ToLocalTime(), MakeDateTime(2024, 7, 1, 10));
}

TEST(TimeZone, RejectsTextThatIsNoRule) {
    // Among the refused texts are a name without an offset, a daylight rule with only one change
    // date, month 13, a two-letter name and a complete rule with a trailing space.
    for (const char* text : {"", "CET", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0", "XX1", "CET-1 ", "Europe/../etc"})
        EXPECT_FALSE(TimeZone::FromPosixRule(text).has_value()) << text;
}

// The system database's file for a zone agrees with the zone's rule, before and after its changes.
TEST(TimeZone, ReadsTheSystemZoneDatabase) {
    const auto file = TimeZone::FindSystemZone("Europe/Paris");
    if (!file) GTEST_SKIP() << "no zone database on this machine";
    EXPECT_EQ(file->Id(), "Europe/Paris");
    const TimeZone rule = TimeZone::FromPosixRule(Paris).value();
    // The 2060 instant is two days before that year's last Sunday of March, so winter time still
    // applies.
    for (const DateTime instant : {U(2024, 3, 31, 0, 59), U(2024, 3, 31, 1), U(2024, 10, 27, 0, 59),
                                   U(2024, 10, 27, 1), U(2010, 7, 1, 0), U(2060, 3, 26, 1)})
        EXPECT_EQ(file->GetUtcOffset(instant), rule.GetUtcOffset(instant)) << Engine::ToRoundTripString(instant);
    // Before the rules: Paris mean time in the 19th century.
    EXPECT_EQ(file->GetUtcOffset(U(1880, 1, 1, 0)), std::chrono::seconds(561));
    EXPECT_FALSE(TimeZone::FindSystemZone("../../etc/passwd").has_value());
}

TEST(TimeZone, MalformedZoneFileIsRefused) {
    const auto path = std::filesystem::temp_directory_path() / "engine-tests-bad-zone";
    {
        // The inner scope closes the stream, so the bytes are written out before FromFile reads
        // them.
        std::ofstream out(path, std::ios::binary);
        // Magic, version and 15 reserved bytes are followed by six four-byte counts with all bits
        // set. The file ends with this 44-byte header, so there is no data to match the counts.
        out << "TZif2" << std::string(15, '\0') << std::string(24, '\xff');
    }
    EXPECT_FALSE(TimeZone::FromFile(path.string()).has_value());
    std::filesystem::remove(path);
    EXPECT_FALSE(TimeZone::FromFile("/nonexistent/zone").has_value());
}

} // namespace
