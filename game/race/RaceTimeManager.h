#pragma once

#include "game/track/Match.h"

namespace Game {

// The race clock's stored estimates. For now only what the analytics read: the estimate of a match,
// which is whatever was last set for its mode, map and track.
class RaceTimeManager {
public:
    // Seconds; -1 when the match is null or no estimate is stored.
    static float GetEstimatedTime(const Match* match);
    static void SetEstimatedTime(const Match& match, float seconds);
    static void ClearEstimates();
};

} // namespace Game
