#include "game/progression/BattlePass.h"

#include <algorithm>
#include <chrono>

#include "game/core/DateTimeManager.h"
#include "game/progression/SeasonTime.h"

namespace Game {

namespace {
int s_currentId = 0;
int s_season = 0;
int s_flags = 0;
} // namespace

int BattlePass::CurrentId() {
    return s_currentId;
}
int BattlePass::CurrentSeason() {
    return s_season;
}
void BattlePass::AddFlags(int flags) {
    s_flags += flags;
}
int BattlePass::Flags() {
    return s_flags;
}
float BattlePass::TimeToNextRefresh() {
    Engine::DateTime now = DateTimeManager::CurrentTime();
    auto left = StartOfNextLocalMonth(now) - now;
    return std::max(std::chrono::duration<float>(left).count(), 0.0f);
}
void BattlePass::SetCurrent(int id, int season) {
    s_currentId = id;
    s_season = std::max(season, 0);
}

} // namespace Game
