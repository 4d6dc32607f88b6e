#include "engine/core/TimeSpan.h"

#include <cstdio>
#include <limits>

namespace Engine {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads up to `maxDigits` decimal digits (at least one) into `number`.
bool ReadNumber(std::string_view text, std::size_t& at, std::uint64_t& number, std::size_t maxDigits = 19) {
    const std::size_t start = at;
    number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < maxDigits) {
        number = number * 10 + static_cast<std::uint64_t>(text[at] - '0');
        ++at;
    }
    return at > start && !(at < text.size() && text[at] >= '0' && text[at] <= '9');
}

// Seven digits of ticks from "f", "ff", ... "fffffff".
bool ReadFraction(std::string_view text, std::size_t& at, std::uint64_t& ticks) {
    const std::size_t start = at;
    if (!ReadNumber(text, at, ticks, 7)) return false;
    for (std::size_t digits = at - start; digits < 7; ++digits)
        ticks *= 10;
    return true;
}

} // namespace

std::string ToConstantString(TimeSpan value) {
    const std::int64_t ticks = value.count();
    // The magnitude of the most negative tick count still fits an unsigned count.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::uint64_t perSecond = TicksPerSecond;
    const std::uint64_t fraction = magnitude % perSecond;
    const std::uint64_t seconds = magnitude / perSecond;
    const std::uint64_t days = seconds / 86400;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%s", ticks < 0 ? "-" : "");
    if (days > 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.",
                                static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(seconds / 3600 % 24),
                            static_cast<unsigned long long>(seconds / 60 % 60),
                            static_cast<unsigned long long>(seconds % 60));
    if (fraction > 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, ".%07llu",
                                static_cast<unsigned long long>(fraction));
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool TryParseTimeSpan(std::string_view text, TimeSpan& value) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    std::size_t end = text.size();
    while (end > at && IsBlank(text[end - 1]))
        --end;
    text = text.substr(0, end);

    bool negative = false;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    std::uint64_t first = 0;
    if (!ReadNumber(text, at, first)) return false;

    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (at == text.size()) {
        days = first; // a bare number counts days
    } else {
        // "d.hh:mm..." or "d:hh:mm:ss..." name days first; "hh:mm..." starts with the hours.
        bool dayPrefix = false;
        if (text[at] == '.') {
            days = first;
            dayPrefix = true;
            ++at;
            if (!ReadNumber(text, at, hours, 2)) return false;
        } else {
            hours = first;
        }
        if (at >= text.size() || text[at] != ':') return false;
        ++at;
        if (!ReadNumber(text, at, minutes, 2)) return false;
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!ReadNumber(text, at, seconds, 2)) return false;
            if (!dayPrefix && at < text.size() && text[at] == ':') {
                // d:hh:mm:ss
                days = hours;
                hours = minutes;
                minutes = seconds;
                ++at;
                if (!ReadNumber(text, at, seconds, 2)) return false;
            }
            if (at < text.size() && text[at] == '.') {
                ++at;
                if (!ReadFraction(text, at, fraction)) return false;
            }
        }
        if (at != text.size()) return false;
        if (hours > 23 || minutes > 59 || seconds > 59) return false;
    }
    constexpr std::uint64_t maxDays = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) /
                                      (static_cast<std::uint64_t>(TicksPerSecond) * 86400);
    if (days > maxDays) return false;
    const std::uint64_t total = ((days * 86400 + hours * 3600 + minutes * 60 + seconds) *
                                 static_cast<std::uint64_t>(TicksPerSecond)) +
                                fraction;
    if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    const auto ticks = static_cast<std::int64_t>(total);
    value = TimeSpan(negative ? -ticks : ticks);
    return true;
}

} // namespace Engine
