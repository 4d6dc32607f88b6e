#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace Game {

// When a named action happened, kept in the game storage: the device's UTC time, and once the match
// service's clock is known the same moment on that clock. A record stamped before the server answered
// is moved onto the server clock the first time it is used afterwards.
class ActionTime {
public:
    Engine::DateTime localTime;  // the device's UTC time of the action
    Engine::DateTime serverTime; // the same moment on the server clock, valid once `online`
    bool online = false;

    // Now.
    ActionTime();
    // `time` converted to UTC; it is carried onto the server clock by the device clock's difference.
    explicit ActionTime(Engine::DateTime time);

    // The server-clock time when it is known, else the device time.
    Engine::DateTime GetTime();
    // From the action to the trusted current time.
    Engine::TimeSpan TimeSince();
    // Once the server has answered, moves a device-time record onto the server clock: by the real time
    // elapsed since it was stamped when that was in this run, else by the device clock's difference.
    void UpdateTime();

private:
    void Stamp();

    // The real time since start-up when this record was stamped as now in this run, and the time it
    // stamped; a record read from storage has another local time, so it was stamped in an earlier run.
    double _stampedRealtime = -1.0;
    Engine::DateTime _stampedLocalTime;
};

} // namespace Game
