/*
 * Splits tick-based date-times into calendar and clock fields, does calendar arithmetic on them,
 * and converts them to and from text. The getters and formatters rest on two helpers, one giving
 * the calendar day and one the ticks since midnight, and both round down so that times before the
 * epoch work too. Parsing goes the other way: small readers advance a shared position through the
 * text, and TryParseDateTime joins their results and checks the range. Zone rules come from
 * TimeZone::Local().
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/TimeZone.h"

namespace Engine {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Exactly `digits` decimal digits.
bool ReadFixed(std::string_view text, std::size_t& at, std::size_t digits, int& number) {
    // The position moves only on success, but number may hold a partial value after a failure.
    if (at + digits > text.size()) return false;
    number = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    at += digits;
    return true;
}

// One or two decimal digits.
bool ReadShort(std::string_view text, std::size_t& at, int& number) {
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    number = text[at++] - '0';
    // A third digit is left unread, so in "123:00" this yields 12 and the caller's Skip for ':'
    // then fails on the 3.
    if (at < text.size() && text[at] >= '0' && text[at] <= '9') number = number * 10 + (text[at++] - '0');
    return true;
}

// Leaves the position alone on a mismatch, which lets callers use it both for required characters
// and for optional ones.
bool Skip(std::string_view text, std::size_t& at, char expected) {
    if (at < text.size() && text[at] == expected) {
        ++at;
        return true;
    }
    return false;
}

// HH:mm[:ss[.fffffff]] into ticks since midnight.
bool ReadTime(std::string_view text, std::size_t& at, std::int64_t& ticks) {
    int hour = 0, minute = 0, second = 0;
    if (!ReadShort(text, at, hour) || !Skip(text, at, ':') || !ReadShort(text, at, minute)) return false;
    std::int64_t fraction = 0;
    if (Skip(text, at, ':')) {
        if (!ReadShort(text, at, second)) return false;
        if (Skip(text, at, '.')) {
            int digits = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                // Seven digits are whole ticks. Further digits are read past but dropped, so the
                // fraction is cut off, not rounded.
                if (digits < 7) {
                    fraction = fraction * 10 + (text[at] - '0');
                    ++digits;
                }
                ++at;
            }
            if (digits == 0) return false;
            // Scales a short fraction up to ticks: ".5" gives 5 after one digit, and six more
            // zeros make it 5,000,000.
            for (; digits < 7; ++digits)
                fraction *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    ticks = (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond + fraction;
    return true;
}

// "Z", "+HH:mm", "-HHmm" into ticks to subtract for UTC, and the kind the suffix gives.
bool ReadZone(std::string_view text, std::size_t& at, std::int64_t& offset, DateTimeKind& kind) {
    offset = 0;
    kind = DateTimeKind::Unspecified;
    if (Skip(text, at, 'Z')) {
        kind = DateTimeKind::Utc;
        return true;
    }
    // No suffix is a success with kind Unspecified. Other trailing text also passes here and is
    // refused by the caller, which requires the position to be at the end.
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return true;
    kind = DateTimeKind::Local;
    const bool negative = text[at++] == '-';
    int hours = 0, minutes = 0;
    if (!ReadFixed(text, at, 2, hours)) return false;
    // The result is ignored because the colon is optional: "+0530" and "+05:30" both give 19,800
    // seconds' worth of ticks.
    Skip(text, at, ':');
    if (!ReadFixed(text, at, 2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    offset = (static_cast<std::int64_t>(hours) * 3600 + minutes * 60) * TicksPerSecond;
    if (negative) offset = -offset;
    return true;
}

using Days = std::chrono::days;

year_month_day CalendarOf(DateTime value) {
    // Floor, not truncation: one tick before the epoch belongs to 1969-12-31, while truncating
    // toward zero would give 1970-01-01.
    return year_month_day(sys_days(std::chrono::floor<Days>(value.time_since_epoch())));
}

std::int64_t TicksOfDay(DateTime value) {
    const auto since = value.time_since_epoch();
    // Subtracting the floored day keeps the result between 0 and one tick short of a day, also for
    // negative times. One tick before the epoch gives 863,999,999,999.
    return (since - std::chrono::floor<Days>(since)).count();
}

// yyyy-MM-ddTHH:mm:ss, then the fraction (seven digits, or trimmed), then the kind's suffix.
std::string IsoString(DateTime value, bool trimFraction) {
    const year_month_day calendar = CalendarOf(value);
    const std::int64_t ofDay = TicksOfDay(value);
    const std::int64_t seconds = ofDay / TicksPerSecond;
    std::int64_t fraction = ofDay % TicksPerSecond;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d",
                               static_cast<int>(calendar.year()), static_cast<unsigned>(calendar.month()),
                               static_cast<unsigned>(calendar.day()), static_cast<int>(seconds / 3600),
                               static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    if (!trimFraction || fraction != 0) {
        int digits = 7;
        // Drops trailing zeros and narrows the width to match: 1,200 ticks become 12 at width 5,
        // printed as ".00012". A zero fraction never gets here when trimming, which matters
        // because this loop would not end on it.
        if (trimFraction)
            while (fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), ".%0*lld",
                                digits, static_cast<long long>(fraction));
    }
    std::string text(buffer, static_cast<std::size_t>(length));
    if (value.Kind() == DateTimeKind::Utc) {
        text += 'Z';
    } else if (value.Kind() == DateTimeKind::Local) {
        const TimeZone local = TimeZone::Local();
        // The offset is looked up for the UTC instant of this value, so it is the one in force at
        // that date, not today's.
        const std::int64_t offset =
            std::chrono::floor<std::chrono::minutes>(local.GetUtcOffset(local.ToUtc(value))).count();
        // Hours and minutes are split from the magnitude, because dividing a negative number would
        // put a sign on both parts. An offset of -210 minutes prints as "-03:30".
        const std::int64_t magnitude = offset < 0 ? -offset : offset;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+',
                      static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
        text += buffer;
    }
    return text;
}

} // namespace

// An Unspecified value is handled like a Local one here, but like a Utc one in ToLocalTime, so the
// direction of the call decides how it is read.
DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return TimeZone::Local().ToUtc(*this);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return TimeZone::Local().FromUtc(*this).WithKind(DateTimeKind::Local);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarOf(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(*this) / (3600 * TicksPerSecond));
}

int DateTime::Minute() const {
    // Whole minutes since midnight, then the part within the hour: 13:45 is minute 825, and 825 %
    // 60 is 45.
    return static_cast<int>(TicksOfDay(*this) / (60 * TicksPerSecond) % 60);
}

int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(*this) / TicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    // One millisecond is 10,000 ticks; anything finer is cut off.
    return static_cast<int>(TicksOfDay(*this) % TicksPerSecond / 10'000);
}

Engine::DayOfWeek DateTime::DayOfWeek() const {
    const std::chrono::weekday day{sys_days(std::chrono::floor<Days>(time_since_epoch()))};
    // c_encoding counts from Sunday as 0 to Saturday as 6, and the cast relies on the enum using
    // the same numbers.
    return static_cast<Engine::DayOfWeek>(day.c_encoding());
}

int DateTime::DayOfYear() const {
    const year_month_day calendar = CalendarOf(*this);
    const sys_days first{calendar.year() / std::chrono::January / 1};
    // January 1 is day 1, hence the added one: February 1 lies 31 days after it and gives 32.
    return static_cast<int>((sys_days(calendar) - first).count()) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(std::chrono::floor<Days>(time_since_epoch()), _kind);
}

TimeSpan DateTime::TimeOfDay() const {
    return Ticks(TicksOfDay(*this));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, where a plain cast would cut toward zero and could lose a tick
    // to floating-point error.
    return DateTime(time_since_epoch() + Ticks(std::llround(seconds * static_cast<double>(TicksPerSecond))),
                    _kind);
}

DateTime DateTime::AddMonths(int months) const {
    const year_month_day calendar = CalendarOf(*this);
    // Counts months from January of year 0, so carrying into another year is plain division.
    // January 2024 plus one month is 24,289, which splits into year 2024 and month 2.
    const int index = static_cast<int>(calendar.year()) * 12 + static_cast<int>(static_cast<unsigned>(calendar.month())) - 1 + months;
    // Rounds down for negative indexes as well, which keeps the month between 1 and 12: index -1
    // gives year -1 and month 12.
    const int y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const unsigned m = static_cast<unsigned>(index - y * 12) + 1;
    const unsigned last = static_cast<unsigned>(std::chrono::year_month_day_last(year(y), std::chrono::month_day_last(month(m))).day());
    // A day the target month lacks becomes its last day, so January 31, 2024 plus one month is
    // February 29. Adding a month and taking it away again may therefore not return to the same
    // day.
    const unsigned d = std::min(static_cast<unsigned>(calendar.day()), last);
    return DateTime(sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch() + TimeOfDay(), _kind);
}

DateTime DateTimeMinValue() {
    return DateTime(Ticks(sys_days(year_month_day(year(1), month(1), day(1))).time_since_epoch()));
}

DateTime DateTimeMaxValue() {
    // The last tick of that day, one short of the next midnight.
    return DateTime(Ticks(sys_days(year_month_day(year(9999), month(12), day(31))).time_since_epoch()) +
                    Ticks(86400 * TicksPerSecond - 1));
}

DateTime MakeDateTime(int yearNumber, unsigned monthNumber, unsigned dayNumber, int hour, int minute,
                      int second, int millisecond, DateTimeKind kind) {
    // The fields are not checked, so callers pass a real date. The time parts are simply added up:
    // hour 24 lands on the next midnight.
    const sys_days date{year_month_day(year(yearNumber), month(monthNumber), day(dayNumber))};
    return DateTime(Ticks(date.time_since_epoch()) +
                        Ticks((static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond +
                              static_cast<std::int64_t>(millisecond) * 10'000),
                    kind);
}

std::string ToRoundTripString(DateTime value) {
    return IsoString(value, false);
}

std::string ToIsoString(DateTime value) {
    return IsoString(value, true);
}

// Drops the fraction and the kind. With zero-padded fields, largest first, four-digit years sort
// as text in time order.
std::string ToSortableString(DateTime value) {
    const year_month_day calendar = CalendarOf(value);
    const std::int64_t seconds = TicksOfDay(value) / TicksPerSecond;
    char buffer[40];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d",
                      static_cast<int>(calendar.year()), static_cast<unsigned>(calendar.month()),
                      static_cast<unsigned>(calendar.day()), static_cast<int>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Writes value only on success, so a caller's default survives a failed parse.
bool TryParseDateTime(std::string_view text, DateTime& value) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);

    std::size_t at = 0;
    int yearNumber = 0, monthNumber = 0, dayNumber = 0;
    bool usDate = false;
    // A dash in fifth place selects year-month-day; otherwise the text must be month/day/year, so
    // "3/5/2024" is March 5.
    if (text.size() >= 5 && text[4] == '-') {
        if (!ReadFixed(text, at, 4, yearNumber) || !Skip(text, at, '-') ||
            !ReadShort(text, at, monthNumber) || !Skip(text, at, '-') || !ReadShort(text, at, dayNumber)) {
            return false;
        }
    } else {
        usDate = true;
        if (!ReadShort(text, at, monthNumber) || !Skip(text, at, '/') || !ReadShort(text, at, dayNumber) ||
            !Skip(text, at, '/') || !ReadFixed(text, at, 4, yearNumber)) {
            return false;
        }
    }
    const year_month_day calendar(year(yearNumber), month(static_cast<unsigned>(monthNumber)),
                                  day(static_cast<unsigned>(dayNumber)));
    // ok() refuses days such as February 30 but accepts year 0 and below, so the year needs its
    // own test.
    if (yearNumber < 1 || !calendar.ok()) return false;

    std::int64_t timeOfDay = 0;
    std::int64_t offset = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (at < text.size()) {
        const char separator = text[at];
        if (!(separator == ' ' || (separator == 'T' && !usDate))) return false;
        ++at;
        if (!ReadTime(text, at, timeOfDay)) return false;
        if (usDate && at < text.size() && text[at] == ' ') {
            const std::string_view marker = text.substr(at + 1);
            if (marker == "AM" || marker == "PM") {
                const std::int64_t hour = timeOfDay / (3600 * TicksPerSecond);
                // With a marker the hour must be on the 12-hour clock, so "13:00 PM" is refused.
                if (hour < 1 || hour > 12) return false;
                // Twelve is the special hour: 12:30 AM becomes 00:30, while 12:30 PM stays as it
                // is and 1:30 PM becomes 13:30.
                if (marker == "AM" && hour == 12) timeOfDay -= 12 * 3600 * TicksPerSecond;
                if (marker == "PM" && hour != 12) timeOfDay += 12 * 3600 * TicksPerSecond;
                // Marks the text as used up, so ReadZone finds no suffix and the kind stays
                // Unspecified.
                at = text.size();
            }
        }
        if (!ReadZone(text, at, offset, kind)) return false;
        if (at != text.size()) return false;
    }
    const Ticks wall = Ticks(sys_days(calendar).time_since_epoch()) + Ticks(timeOfDay);
    DateTime parsed(wall, kind);
    if (kind != DateTimeKind::Unspecified) {
        // A local time minus its offset is UTC: 10:00+02:00 becomes 08:00. With a numeric offset
        // it is then shown in this machine's zone, so the offset in the text is not kept.
        parsed = DateTime(wall - Ticks(offset), DateTimeKind::Utc);
        if (kind == DateTimeKind::Local) parsed = parsed.ToLocalTime();
    }
    // Checked after the conversion, because an offset can push a valid date over the edge:
    // 0001-01-01T00:00+01:00 falls before the minimum in UTC.
    if (parsed < DateTimeMinValue() || parsed > DateTimeMaxValue()) return false;
    value = parsed;
    return true;
}

} // namespace Engine
