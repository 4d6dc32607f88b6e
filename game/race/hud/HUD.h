#pragma once

namespace Game {

// The race HUD, as the race flow and the race clock reach it until it is drawn: the seconds tip of a
// time limit and the race-result tip. It keeps what it was asked to show.
class HUD {
public:
    // Shows the remaining seconds of a time limit (in the danger colour below 11).
    static void ShowRestSeconds(int seconds) {
        _restSeconds = seconds;
        ++_restSecondsShown;
    }
    // Shows the seconds a buff or a checkpoint added to the time limit.
    static void ShowOffsetSeconds(int seconds) {
        _offsetSeconds = seconds;
        ++_offsetSecondsShown;
    }
    static int LastOffsetSeconds() { return _offsetSeconds; }
    static int OffsetSecondsShown() { return _offsetSecondsShown; }
    // Shows "NEW_RECORD" when the race clock reports a new best time.
    static void ShowRaceResultTip() { ++_raceResultTips; }

    static int LastRestSeconds() { return _restSeconds; }
    static int RestSecondsShown() { return _restSecondsShown; }
    static int RaceResultTips() { return _raceResultTips; }
    // Forgets what was shown (tests).
    static void Reset() {
        _restSeconds = -1;
        _restSecondsShown = 0;
        _raceResultTips = 0;
        _offsetSeconds = 0;
        _offsetSecondsShown = 0;
    }

private:
    static inline int _restSeconds = -1;
    static inline int _restSecondsShown = 0;
    static inline int _raceResultTips = 0;
    static inline int _offsetSeconds = 0;
    static inline int _offsetSecondsShown = 0;
};

} // namespace Game
