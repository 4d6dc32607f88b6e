/*
 * Checks that a UTC instant is mapped to the start of the next month as counted in the local zone,
 * and that the result comes back in UTC.
 */
#include "game/progression/SeasonTime.h"

#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/TimeZone.h"

namespace Game {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Engine::TimeZone;

struct SeasonCase {
    int offsetMinutes;
    DateTime now;
    DateTime end;
};

TEST(SeasonTime, TheSeasonEndsAtTheStartOfTheNextLocalMonth) {
    // In UTC-5 the first of April starts at 05:00 UTC; in UTC+2 it starts at 22:00 UTC the day
    // before.
    const SeasonCase cases[] = {
        {120, MakeDateTime(2023, 3, 15, 12, 0, 0, 0, DateTimeKind::Utc), MakeDateTime(2023, 3, 31, 22, 0, 0, 0, DateTimeKind::Utc)},
        {-300, MakeDateTime(2023, 3, 15, 12, 0, 0, 0, DateTimeKind::Utc), MakeDateTime(2023, 4, 1, 5, 0, 0, 0, DateTimeKind::Utc)},
        // Already April in UTC+2 while still March in UTC: the season is April's.
        {120, MakeDateTime(2023, 3, 31, 23, 0, 0, 0, DateTimeKind::Utc), MakeDateTime(2023, 4, 30, 22, 0, 0, 0, DateTimeKind::Utc)},
        // December rolls into the next year.
        {0, MakeDateTime(2023, 12, 31, 23, 59, 0, 0, DateTimeKind::Utc), MakeDateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
    };
    for (const SeasonCase& c : cases) {
        // StartOfNextLocalMonth takes the zone from this process-wide setting, so it is set before
        // each call and put back after the loop.
        TimeZone::SetLocal(TimeZone::Fixed(std::chrono::minutes(c.offsetMinutes)));
        DateTime end = StartOfNextLocalMonth(c.now);
        EXPECT_EQ(end, c.end) << "offset " << c.offsetMinutes << " now " << Engine::ToSortableString(c.now);
        EXPECT_EQ(end.Kind(), DateTimeKind::Utc);
    }
    TimeZone::SetLocal(TimeZone::System());
}

} // namespace
} // namespace Game
