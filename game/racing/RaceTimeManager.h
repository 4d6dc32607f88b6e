#pragma once

#include "engine/core/Component.h"
#include "game/online/MatchSummaryData.h"
#include "game/track/Match.h"

#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace Game {

// The race clock: the race time every gameplay component reads, slowed to the bullet-time rate while
// the player car is in the air, with an optional time limit and its ten-second count-down, the
// finished race's time and whether it beat the stored best run, and the estimates of how long a race
// on a track takes. One clock per process; the component in the scene drives it.
class RaceTimeManager final : public Engine::Component {
public:
    static constexpr std::string_view EstimatedTimesKey = "EstimatedTimes";

    // The weight of the old estimate when an estimate is updated.
    int oldTimeFactor = 3;

    static float CurrentTime() { return _currentTime; }
    static void SetCurrentTime(float time) { _currentTime = time; }
    static float LastRaceTime() { return _lastRaceTime; }
    static float TimeLimit() { return _timeLimit; }
    static float BulletTimeScale() { return _bulletTimeScale; }

    // A limit above 10 s stops the Tick sound.
    static void SetTimeLimit(float time);
    // Limit = the current race time + `time`.
    static void SetCurrentTimeLimit(float time);
    // Limit = the limit + `time`.
    static void AddTimeLimit(float time);
    static void SetBulletTimeScale(float scale) { _bulletTimeScale = scale; }

    // Whether the finished race beat the stored best run (the race-end step runs first when it has not).
    static bool CheckNewBest();
    // The stored run's time for the match's race, or -1 when there is none.
    static float GetBestTime(const Match& match);
    // The engine's scaled game time, or the real time since start-up in a realtime race outside replays.
    static float GetTime();

    // "Time_<mode>_<map>_<track>".
    static std::string GetTimeKey(const Match& match);
    // The stored estimate, or -1 when the match is null or has none.
    static float GetEstimatedTime(const Match* match);
    void UpdateEstimatedTime(const Match* match, const MatchSummaryData& summary);
    static std::map<std::string, float>& EstimatedTimes();

    // Zeroes the clock as a countdown start does (tests).
    static void ResetClock();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void OnCountdownStart() { ResetClock(); }
    static void OnRaceEnd();
    static void OnReplay() { _currentTime = 0.0f; }

    static inline float _currentTime = 0.0f;
    static inline float _lastRaceTime = 0.0f;
    static inline float _timeLimit = std::numeric_limits<float>::infinity();
    static inline float _bulletTimeScale = 1.0f;
    static inline float _lastRate = 1.0f;
    static inline double _lastRealtime = 0.0;
    static inline bool _raceEnded = false;
    static inline bool _newBest = false;
    static inline int _lastShownSeconds = -1;
};

} // namespace Game
