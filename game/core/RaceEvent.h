#pragma once

namespace Game {

// One driving event of the player's race, created new for every report.
class RaceEvent {
public:
    enum class Type {
        Race = 0,
        EarlyStart = 1,
        PerfectStart = 2,
        LateStart = 3,
        Handbrake = 4,
        Drift = 5,
        SpeedyDrift = 6,
        ThrillingDrift = 7,
        Nitro = 8,
        FullNitro = 9,
        Jump = 10,
        SpeedyJump = 11,
        SpeedyLanding = 12,
        Loop = 13,
        Spin = 14,
        Roll = 15,
        UpsideDown = 16,
        UseBooster = 17,
        UseBouncer = 18,
        Crash = 19,
        Reset = 20,
        DirectionChange = 21,
        DestroyObstacle = 22,
        DestroyEnemy = 23,
        DestroyElite = 24,
        Beat = 25,
        NewLap = 26,
        CollectBuff = 27,
        Count = 28,
    };

    // Start, Progress and End describe an action that lasts; Complete an instant one.
    enum class State {
        Start = 0,
        Progress = 1,
        End = 2,
        Complete = 3,
    };

    Type type = Type::Race;
    State state = State::Start;
    int times = 0;
    int combos = 0;
    float duration = 0.0f;       // seconds
    float distance = 0.0f;       // metres driven
    float totalDuration = 0.0f;  // seconds
    float totalDistance = 0.0f;  // metres

    RaceEvent(Type type, State state) : type(type), state(state) {}
};

} // namespace Game
