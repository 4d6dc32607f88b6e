#pragma once
// A calendar date and time as the managed runtime keeps it: ticks of 100 nanoseconds, without a time
// zone, in the proleptic Gregorian calendar from 0001-01-01 to 9999-12-31. Configuration and stored
// data write it in the invariant sortable form "s", 2024-03-01T12:30:45.
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace Engine {

using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// 0001-01-01T00:00:00 and 9999-12-31T23:59:59.9999999.
DateTime DateTimeMinValue();
DateTime DateTimeMaxValue();

// A date and time of day; values outside their ranges are not checked.
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

// "yyyy-MM-ddTHH:mm:ss": the fraction of the second is not written.
std::string ToSortableString(DateTime value);

// The invariant culture's forms, with surrounding blanks allowed:
//   yyyy-MM-dd, optionally followed by "T" or a blank and HH:mm[:ss[.fffffff]],
//   MM/dd/yyyy, optionally followed by a blank and HH:mm[:ss[.fffffff]] and an optional AM or PM,
// either optionally ending in "Z" or an offset ±HH:mm / ±HHmm, which converts the time to UTC.
// False, with `value` unchanged, for anything else or a date that does not exist.
bool TryParseDateTime(std::string_view text, DateTime& value);

} // namespace Engine
