#include "game/online/MatchSystem.h"

#include "engine/core/Reflect.h"
#include "game/core/RaceFlow.h"

namespace Game {

ENGINE_REFLECT_ENUM(GameResult, "Game.GameResult", VALUE(Win), VALUE(Lose), VALUE(Cancel));

namespace {
std::shared_ptr<MatchSummaryData> s_summary;
std::shared_ptr<const Match> s_match;
} // namespace

bool MatchSystem::Restartable() {
    // Until the match modes keep a rule of their own, the mode decides.
    const GameMode mode = RaceFlow::CurrentMode();
    return mode != GameMode::Realtime && mode != GameMode::Tournament;
}

std::shared_ptr<MatchSummaryData> MatchSystem::SummaryData() {
    return s_summary;
}
std::shared_ptr<const Match> MatchSystem::CurrentMatch() {
    return s_match;
}
void MatchSystem::SetSummaryData(std::shared_ptr<MatchSummaryData> summary) {
    s_summary = std::move(summary);
}
void MatchSystem::SetCurrentMatch(std::shared_ptr<const Match> match) {
    s_match = std::move(match);
}

} // namespace Game
