#pragma once
// A length of time as the managed runtime counts it: whole ticks of 100 nanoseconds. Configuration
// and stored data write it in the invariant "c" form, [-][d.]hh:mm:ss[.fffffff].
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>
#include <string_view>

namespace Engine {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using TimeSpan = Ticks;

inline constexpr std::int64_t TicksPerSecond = 10'000'000;

// "1.02:03:04.5000000" for one day, 2 h 3 min 4.5 s; "00:00:00" for zero. Days and the fraction
// appear only when they are not zero; the fraction always has seven digits.
std::string ToConstantString(TimeSpan value);

// The invariant forms: [ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] | d:hh:mm:ss[.fffffff] }[ws], hours
// 0-23, minutes and seconds 0-59, up to seven fraction digits. False, with `value` unchanged, for
// anything else or a length outside the tick range.
bool TryParseTimeSpan(std::string_view text, TimeSpan& value);

} // namespace Engine
