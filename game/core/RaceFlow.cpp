/*
 * Stores the race flow's shared state and brackets a game state change with two events: handlers
 * of the first still read the old state, those of the second the new one.
 */
#include "game/core/RaceFlow.h"

namespace Game {

RaceFlow::StaticState RaceFlow::s;

void RaceFlow::SetFeatureEnabled(GameFeature feature, bool enabled) {
    s.gameFeatures[feature] = enabled;
}

bool RaceFlow::FeatureEnabled(GameFeature feature) {
    // Uses find because operator[] would insert an entry for a feature that was only asked about.
    auto it = s.gameFeatures.find(feature);
    return it != s.gameFeatures.end() && it->second;
}

void RaceFlow::ChangeGameState(GameState state) {
    PreGameStateChange.Invoke();
    s.currentState = state;
    PostGameStateChange.Invoke();
}

const char* RaceFlow::GetLocaleString(GameRule rule) {
    switch (rule) {
    case GameRule::Standard: return "RULE_STANDARD";
    case GameRule::Autopilot: return "RULE_AUTOPILOT";
    }
    return nullptr;
}

} // namespace Game
