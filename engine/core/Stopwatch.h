#pragma once

#include <cstdint>

namespace Engine {

// Measures elapsed time on the monotonic clock, in ticks of 100 nanoseconds.
class Stopwatch {
public:
    static constexpr std::int64_t Frequency = 10'000'000; // ticks per second

    // The monotonic clock's current reading in ticks.
    static std::int64_t GetTimestamp() noexcept;
    static Stopwatch StartNew() noexcept;

    void Start() noexcept;
    void Stop() noexcept;
    // Stops and clears the elapsed time.
    void Reset() noexcept;
    // Clears the elapsed time and starts again.
    void Restart() noexcept;

    bool IsRunning() const noexcept { return _running; }
    std::int64_t ElapsedTicks() const noexcept;
    std::int64_t ElapsedMilliseconds() const noexcept { return ElapsedTicks() / (Frequency / 1000); }
    // In seconds.
    double Elapsed() const noexcept { return static_cast<double>(ElapsedTicks()) / Frequency; }

private:
    std::int64_t _elapsed = 0; // ticks of the finished runs
    std::int64_t _started = 0; // timestamp of the current run
    bool _running = false;
};

} // namespace Engine
