/*
 * Keeps race time estimates in a process-wide map keyed by mode, map and track, so matches that
 * differ only in other fields, such as car type, share one estimate.
 */
#include "game/race/RaceTimeManager.h"

#include <map>
#include <tuple>

namespace Game {

namespace {
using Key = std::tuple<int, int, int>;
std::map<Key, float> s_estimates;
Key KeyOf(const Match& match) {
    return {static_cast<int>(match.mode), match.map, match.track};
}
} // namespace

float RaceTimeManager::GetEstimatedTime(const Match* match) {
    if (!match) return -1.0f;
    const auto it = s_estimates.find(KeyOf(*match));
    return it == s_estimates.end() ? -1.0f : it->second;
}

void RaceTimeManager::SetEstimatedTime(const Match& match, float seconds) {
    // Overwrites any earlier estimate for the key.
    s_estimates[KeyOf(match)] = seconds;
}

void RaceTimeManager::ClearEstimates() {
    s_estimates.clear();
}

} // namespace Game
