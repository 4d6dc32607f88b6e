/*
 * Tells the time from a replaceable source, or from the system clock when there is none. Changes
 * to the sources take the mutex and then publish the winner in `current`, which readers load
 * without locking. Sources are held by plain pointer, so each must outlive its use here.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Sources {
    std::mutex mutex;
    const IWallClockSource* base = nullptr;
    std::vector<const IWallClockSource*> overrides;
    std::atomic<const IWallClockSource*> current{nullptr};

    // The latest override wins over the base. Call it with the mutex held.
    void Refresh() { current.store(overrides.empty() ? base : overrides.back()); }
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}

} // namespace

ManualWallClock::ManualWallClock(DateTime utc) : _ticks(utc.time_since_epoch().count()) {}

DateTime ManualWallClock::UtcNow() const {
    return DateTime(Ticks(_ticks.load()), DateTimeKind::Utc);
}

void ManualWallClock::Set(DateTime utc) {
    _ticks.store(utc.time_since_epoch().count());
}

void ManualWallClock::Advance(TimeSpan by) {
    // One atomic step, so concurrent advances all count; a negative span goes back.
    _ticks.fetch_add(by.count());
}

DateTime WallClock::UtcNow() {
    // Loaded once, so the null test and the call see the same source.
    if (const IWallClockSource* source = TheSources().current.load())
        return source->UtcNow().WithKind(DateTimeKind::Utc);
    // floor rounds down before the epoch too.
    return DateTime(std::chrono::floor<Ticks>(std::chrono::system_clock::now()), DateTimeKind::Utc);
}

DateTime WallClock::Now() {
    return UtcNow().ToLocalTime();
}

void WallClock::SetSource(const IWallClockSource* source) {
    Sources& sources = TheSources();
    std::lock_guard lock(sources.mutex);
    sources.base = source;
    // With an override active, the new base waits until it ends.
    sources.Refresh();
}

const IWallClockSource* WallClock::Source() {
    return TheSources().current.load();
}

WallClockOverride::WallClockOverride(const IWallClockSource& source) : _source(&source) {
    Sources& sources = TheSources();
    std::lock_guard lock(sources.mutex);
    sources.overrides.push_back(_source);
    sources.Refresh();
}

WallClockOverride::~WallClockOverride() {
    Sources& sources = TheSources();
    std::lock_guard lock(sources.mutex);
    // Overrides may end in any order; the search from the back removes this source's latest entry.
    const auto found = std::find(sources.overrides.rbegin(), sources.overrides.rend(), _source);
    if (found != sources.overrides.rend()) sources.overrides.erase(std::next(found).base());
    sources.Refresh();
}

} // namespace Engine
