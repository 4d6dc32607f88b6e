#pragma once

#include <cstdint>

namespace Engine::Environment {

// Milliseconds since an arbitrary start on the monotonic clock, as a wrapping 32-bit count: after
// 2^31-1 it continues from -2^31, so compare readings by their difference.
std::int32_t TickCount() noexcept;

// Moves the arbitrary start: `milliseconds` are added to every later reading (tests use it to stand
// just before the wrap).
void SetTickCountBase(std::int64_t milliseconds) noexcept;

} // namespace Engine::Environment
