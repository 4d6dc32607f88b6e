#include "game/online/MatchSystem.h"

namespace Game {

namespace {
std::shared_ptr<const MatchSystem::Summary> s_summary;
std::shared_ptr<const Match> s_match;
} // namespace

std::shared_ptr<const MatchSystem::Summary> MatchSystem::SummaryData() {
    return s_summary;
}
std::shared_ptr<const Match> MatchSystem::CurrentMatch() {
    return s_match;
}
void MatchSystem::SetSummaryData(std::shared_ptr<const Summary> summary) {
    s_summary = std::move(summary);
}
void MatchSystem::SetCurrentMatch(std::shared_ptr<const Match> match) {
    s_match = std::move(match);
}

} // namespace Game
