#pragma once
// The calendar clock: what time it is in the world outside the game. Everything that dates saved data
// or works out daily resets and seasons reads it here, so tests can put in a clock of their own.
//
//   DateTime utc = WallClock::UtcNow();        // Kind() == DateTimeKind::Utc
//   DateTime local = WallClock::Now();         // Kind() == DateTimeKind::Local, via TimeZone::Local()
//
//   ManualWallClock clock(MakeDateTime(2024, 3, 31, 0, 30, 0, 0, DateTimeKind::Utc));
//   WallClockOverride use(clock);              // until `use` goes out of scope
//   clock.Advance(std::chrono::hours(2));
//
// The frame clock (Time) is separate: it measures game time, not the date.
#include <atomic>
#include <cstdint>

#include "engine/core/DateTime.h"

namespace Engine {

class IWallClockSource {
public:
    virtual ~IWallClockSource() = default;
    virtual DateTime UtcNow() const = 0;
};

// A clock that stands still until it is set or moved; safe to read from any thread.
class ManualWallClock final : public IWallClockSource {
public:
    explicit ManualWallClock(DateTime utc = MakeDateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    DateTime UtcNow() const override;
    void Set(DateTime utc);
    void Advance(TimeSpan by);

private:
    std::atomic<std::int64_t> _ticks;
};

class WallClock {
public:
    static DateTime UtcNow();
    static DateTime Now();
    // The source the clock reads when no override is in place; nullptr is the system clock. The
    // source must outlive its use.
    static void SetSource(const IWallClockSource* source);
    // The source read now: the newest override, else the one set, else nullptr (the system clock).
    static const IWallClockSource* Source();
};

// Puts a source in for the life of the scope. Overrides nest: the newest living one is read, and one
// that ends out of order takes only itself away.
class WallClockOverride {
public:
    explicit WallClockOverride(const IWallClockSource& source);
    ~WallClockOverride();
    WallClockOverride(const WallClockOverride&) = delete;
    WallClockOverride& operator=(const WallClockOverride&) = delete;

private:
    const IWallClockSource* _source;
};

} // namespace Engine
