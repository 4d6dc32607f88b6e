/*
 * Keeps the moment of an action on the device clock and converts it at most once to the server
 * clock. Construction, GetTime and TimeSince all go through UpdateTime, which does nothing until
 * DateTimeManager has a server time and nothing again once the online flag is set.
 */
#include "game/core/ActionTime.h"

#include "engine/core/Reflect.h"
#include "engine/core/WallClock.h"
#include "game/core/DateTimeManager.h"

#include <chrono>

namespace Game {

namespace {
Engine::Ticks Seconds(double seconds) {
    return std::chrono::round<Engine::Ticks>(std::chrono::duration<double>(seconds));
}
} // namespace

ActionTime::ActionTime() : localTime(Engine::WallClock::UtcNow()) {
    Stamp();
}

ActionTime::ActionTime(Engine::DateTime time) : localTime(time.ToUniversalTime()) {
    UpdateTime();
}

void ActionTime::Stamp() {
    _stampedRealtime = DateTimeManager::RealtimeSinceStartup();
    _stampedLocalTime = localTime;
    UpdateTime();
}

void ActionTime::UpdateTime() {
    if (!DateTimeManager::ServerResponded() || online) return;
    online = true;
    // Loading a stored record over a new one changes localTime but not the private stamp, so the
    // mismatch rules out a counter reading that belongs to another moment.
    const bool stampedThisRun = _stampedRealtime >= 0.0 && _stampedLocalTime == localTime &&
                                _stampedLocalTime.Kind() == localTime.Kind();
    const Engine::Ticks elapsed = stampedThisRun
                                      ? Seconds(DateTimeManager::RealtimeSinceStartup() - _stampedRealtime)
                                      : Engine::WallClock::UtcNow() - localTime;
    // Used 30 s of real time after its stamp, a record becomes the server's current time minus 30
    // s.
    serverTime = (DateTimeManager::CurrentTime() - elapsed).WithKind(Engine::DateTimeKind::Utc);
}

Engine::DateTime ActionTime::GetTime() {
    UpdateTime();
    return online ? serverTime : localTime;
}

Engine::TimeSpan ActionTime::TimeSince() {
    const Engine::DateTime now = DateTimeManager::CurrentTime();
    UpdateTime();
    return Engine::TimeSpan(now - (online ? serverTime : localTime));
}

ENGINE_REFLECT(ActionTime, "Game.ActionTime", FIELD(localTime), FIELD(serverTime), FIELD(online));

} // namespace Game
