#pragma once

#include <cstdint>

namespace Vantrel::FilteredLogger {

// Severity of a message (exactly one bit) or a filter mask of severities.
enum class Severity : std::int32_t { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };

// The default filter: every bit set, so it also passes severities added later.
inline constexpr Severity DefaultSeverityFilter = static_cast<Severity>(0x7FFFFFFF);

constexpr Severity operator|(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Severity operator&(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool Passes(Severity severity, Severity filter) {
    return (severity & filter) != Severity::None;
}

} // namespace Vantrel::FilteredLogger
