/*
 * Accumulates time over start/stop runs: finished runs are summed in _elapsed, and a run in
 * progress is added from _started when read.
 */
#include "engine/core/Stopwatch.h"

#include <chrono>

namespace Engine {

std::int64_t Stopwatch::GetTimestamp() noexcept {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, Frequency>>;
    return std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Stopwatch Stopwatch::StartNew() noexcept {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start() noexcept {
    // A repeated Start must not move _started, or the current run would lose its time.
    if (_running) return;
    _started = GetTimestamp();
    _running = true;
}

void Stopwatch::Stop() noexcept {
    if (!_running) return;
    _elapsed += GetTimestamp() - _started;
    _running = false;
}

void Stopwatch::Reset() noexcept {
    _elapsed = 0;
    // _started may stay stale, as it is read while running.
    _running = false;
}

void Stopwatch::Restart() noexcept {
    _elapsed = 0;
    _started = GetTimestamp();
    _running = true;
}

std::int64_t Stopwatch::ElapsedTicks() const noexcept {
    return _running ? _elapsed + (GetTimestamp() - _started) : _elapsed;
}

} // namespace Engine
