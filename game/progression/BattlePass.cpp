#include "game/progression/BattlePass.h"

#include <algorithm>

namespace Game {

namespace {
int s_currentId = 0;
int s_season = 0;
} // namespace

int BattlePass::CurrentId() {
    return s_currentId;
}
int BattlePass::CurrentSeason() {
    return s_season;
}
void BattlePass::SetCurrent(int id, int season) {
    s_currentId = id;
    s_season = std::max(season, 0);
}

} // namespace Game
