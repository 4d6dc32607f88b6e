#pragma once
// A calendar date and time as the managed runtime keeps it: ticks of 100 nanoseconds in the proleptic
// Gregorian calendar from 0001-01-01 to 9999-12-31, and what the ticks are: UTC, the local time zone's
// wall time, or unspecified. Comparisons and differences look at the ticks alone, as the runtime does.
//
//   DateTime now = WallClock::UtcNow();                    // Kind() == DateTimeKind::Utc
//   DateTime local = now.ToLocalTime();                    // through TimeZone::Local()
//   DateTime reset = MakeDateTime(local.Year(), local.Month(), local.Day(), 3, 0, 0, 0,
//                                 DateTimeKind::Local).AddDays(1).ToUniversalTime();
//   std::string text = ToRoundTripString(now);              // "2024-03-01T12:30:45.0000000Z"
//   TryParseDateTime(text, back);                          // back == now, back.Kind() == Utc
//
// Configuration and scene data write it in the invariant sortable form "s", 2024-03-01T12:30:45.
// The date-time is a std::chrono time point on the system clock's epoch, so chrono arithmetic works.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/TimeSpan.h"

namespace Engine {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// Sunday is 0, as the runtime numbers the days of the week.
enum class DayOfWeek : std::uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime : public std::chrono::time_point<std::chrono::system_clock, Ticks> {
public:
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    constexpr DateTime() = default;
    constexpr explicit DateTime(Ticks sinceUnixEpoch, DateTimeKind kind = DateTimeKind::Unspecified)
        : TimePoint(sinceUnixEpoch), _kind(kind) {}
    constexpr DateTime(TimePoint point, DateTimeKind kind = DateTimeKind::Unspecified)
        : TimePoint(point), _kind(kind) {}

    DateTimeKind Kind() const { return _kind; }
    // The same ticks marked as another kind; nothing is converted.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(time_since_epoch(), kind); }

    // UTC as is; local through TimeZone::Local(); unspecified is taken as local, as the runtime does.
    DateTime ToUniversalTime() const;
    // Local as is; UTC and unspecified (taken as UTC) through TimeZone::Local().
    DateTime ToLocalTime() const;

    // Calendar fields of the ticks as they stand (no zone conversion).
    int Year() const;
    int Month() const; // 1-12
    int Day() const;   // 1-31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const; // 1-366
    DateTime Date() const; // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // Calendar arithmetic on the ticks, keeping the kind. AddMonths keeps the day of the month, or
    // takes the month's last day when it is shorter (January 31 + 1 month = February 28 or 29).
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Durations that convert to ticks without loss keep the kind.
    template <class R, class P>
    requires std::is_convertible_v<std::chrono::duration<R, P>, Ticks>
    friend DateTime operator+(const DateTime& a, std::chrono::duration<R, P> d) {
        return DateTime(a.time_since_epoch() + Ticks(d), a._kind);
    }
    template <class R, class P>
    requires std::is_convertible_v<std::chrono::duration<R, P>, Ticks>
    friend DateTime operator-(const DateTime& a, std::chrono::duration<R, P> d) {
        return DateTime(a.time_since_epoch() - Ticks(d), a._kind);
    }
    friend Ticks operator-(const DateTime& a, const DateTime& b) {
        return a.time_since_epoch() - b.time_since_epoch();
    }
    template <class R, class P>
    requires std::is_convertible_v<std::chrono::duration<R, P>, Ticks> DateTime& operator+=(std::chrono::duration<R, P> d) {
        return *this = *this + d;
    }
    template <class R, class P>
    requires std::is_convertible_v<std::chrono::duration<R, P>, Ticks> DateTime& operator-=(std::chrono::duration<R, P> d) {
        return *this = *this - d;
    }
    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.time_since_epoch() == b.time_since_epoch();
    }
    friend auto operator<=>(const DateTime& a, const DateTime& b) {
        return a.time_since_epoch() <=> b.time_since_epoch();
    }

private:
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// 0001-01-01T00:00:00 and 9999-12-31T23:59:59.9999999, unspecified.
DateTime DateTimeMinValue();
DateTime DateTimeMaxValue();

// A date and time of day; values outside their ranges are not checked.
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

// "yyyy-MM-ddTHH:mm:ss": the fraction of the second and the kind are not written.
std::string ToSortableString(DateTime value);

// ISO 8601 that keeps the kind: "2024-03-01T12:30:45.1200000Z" for UTC, "...+02:00" for local (the
// local zone's offset at that moment), nothing for unspecified. The round-trip form always writes
// seven fraction digits; the short form writes only the digits up to the last one that is not zero,
// and no point when the second is whole ("2024-03-01T12:30:45Z").
std::string ToRoundTripString(DateTime value);
std::string ToIsoString(DateTime value);

// The invariant culture's forms, with surrounding blanks allowed:
//   yyyy-MM-dd, optionally followed by "T" or a blank and HH:mm[:ss[.fffffff]],
//   MM/dd/yyyy, optionally followed by a blank and HH:mm[:ss[.fffffff]] and an optional AM or PM,
// either optionally ending in "Z" (a UTC value) or an offset ±HH:mm / ±HHmm (converted to a local
// value through TimeZone::Local()); without either the value is unspecified. Every text the two ISO
// writers above produce reads back as the same ticks and kind. False, with `value` unchanged, for
// anything else or a date that does not exist.
bool TryParseDateTime(std::string_view text, DateTime& value);

} // namespace Engine
