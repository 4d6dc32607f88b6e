#include "game/progression/LevelSystem.h"

#include "game/online/RaceGhost.h"

namespace Game {

namespace {
std::shared_ptr<const LevelSystem::Level> s_level;
std::shared_ptr<const LevelSystem::Summary> s_summary;
} // namespace

std::shared_ptr<const LevelSystem::Level> LevelSystem::CurrentLevel() {
    return s_level;
}
std::shared_ptr<const LevelSystem::Summary> LevelSystem::SummaryData() {
    return s_summary;
}
void LevelSystem::SetCurrentLevel(std::shared_ptr<const Level> level) {
    s_level = std::move(level);
}
// What the lower layers ask of this part: filled when the program starts.
namespace {
[[maybe_unused]] const bool kLevelSystemHooksFilled = [] {
    RaceGhost::CurrentLevelId = []() -> std::optional<int> {
        const auto level = LevelSystem::CurrentLevel();
        return level ? std::optional<int>(level->id) : std::nullopt;
    };
    return true;
}();
} // namespace

void LevelSystem::SetSummaryData(std::shared_ptr<const Summary> summary) {
    s_summary = std::move(summary);
}

} // namespace Game
