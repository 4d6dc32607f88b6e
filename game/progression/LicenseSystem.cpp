/*
 * Turns the configured levels into shared level objects grouped by chapter and ties each to its
 * saved state. Init must run first: it fills the one static record that the lookups, StartLevel
 * and UpdateStates read. A race then goes out through LevelSystem, and HandleLevelResult stores
 * the state it changed and moves the latest level on. Grants of licences and boxes are kept apart
 * from this, as lists of ids in the same storage container.
 */
#include "game/progression/LicenseSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "game/core/ConfigSection.h"
#include "game/core/GameMode.h"
#include "game/core/RaceFlow.h"
#include "game/core/storage/Storage.h"
#include "game/progression/BoxSystem.h"

#include <algorithm>
#include <set>

namespace Game {

ENGINE_REFLECT(LicenseSystem::Settings, "Game.LicenseSystem", FIELD(levels), FIELD(ghosts));

namespace {

using Tamsol::Storage::Storage;
using Level = LevelSystem::Level;

// The levels here are the same objects the chapters hold, so a change made through one is seen
// through the other. The latest level is null or one of them.
struct LicenseStatics {
    LicenseSystem::Settings config;
    std::vector<std::shared_ptr<Level>> levels;
    std::vector<std::shared_ptr<LevelSystem::Chapter>> chapters;
    std::shared_ptr<Level> latest;
};

LicenseStatics& LicenseS() {
    static LicenseStatics statics;
    return statics;
}

// The list holds shared pointers, so a level attached to a saved state edits the stored object
// itself; Save is still needed to write it out.
auto LicenseStatesProperty() {
    return Storage::GetProperty<std::vector<std::shared_ptr<LevelSystem::LevelState>>>(
        LicenseSystem::LicenseStatesKey, {}, LicenseSystem::DataContainerKey);
}

auto LicenseGrants(std::string_view key) {
    return Storage::GetProperty<std::vector<int>>(key, {}, LicenseSystem::DataContainerKey);
}

bool HasId(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Adds the id and saves only when it is not in the list yet. With 1 and 2 stored, 2 returns false
// and changes nothing, while 3 stores 1, 2, 3 and returns true.
bool GrantOnce(std::string_view key, int id) {
    auto granted = LicenseGrants(key);
    if (HasId(granted->Value(), id)) return false;
    std::vector<int> ids = granted->Value();
    ids.push_back(id);
    granted->SetValue(std::move(ids));
    granted->Save();
    return true;
}

// The levels that can be raced: each has three goals, an id of its own and a chapter index that the
// chapter build can reach. The others are left out, each named in the log.
std::vector<Level> CheckedLevels(const std::vector<Level>& configured) {
    std::vector<Level> kept;
    std::set<int> ids;
    // Counted before anything is dropped, so it bounds the chapter index by the configured list:
    // with 10 levels, chapter 10 is kept and chapter 11 is not.
    const int count = static_cast<int>(configured.size());
    for (const Level& level : configured) {
        const std::string name = "Licence level " + std::to_string(level.id);
        if (level.goals.size() != 3) {
            Engine::Debug::LogError(name + " is left out: it has " + std::to_string(level.goals.size()) +
                                    " goals, not 3");
            continue;
        }
        // Runs after the goal check, so a level dropped for its goals does not use up its id. Of
        // two levels with one id, the earlier stays.
        if (!ids.insert(level.id).second) {
            Engine::Debug::LogError(name + " is left out: another level has its id");
            continue;
        }
        // Init creates chapters up to this index and then indexes with it, so a negative value
        // would become a huge subscript and a very large one would build needless chapters.
        if (level.chapter < 0 || level.chapter > count) {
            Engine::Debug::LogError(name + " is left out: its chapter " + std::to_string(level.chapter) +
                                    " is outside 0.." + std::to_string(count));
            continue;
        }
        // Only warns; the level is still kept.
        for (const LevelGoal& goal : level.goals)
            if (LevelGoal::ConditionOf(goal.type) == GoalCondition::Equal && goal.type != GoalType::CarType &&
                goal.target != 1.0f)
                Engine::Debug::LogWarning(name + ": goal " +
                                          std::string(Engine::EnumName(goal.type)) +
                                          " is judged by equality with 1, its target is not 1");
        kept.push_back(level);
    }
    return kept;
}

} // namespace

const LicenseSystem::Settings& LicenseSystem::Config() {
    return LicenseS().config;
}

void LicenseSystem::Init() {
    LicenseStatics& s = LicenseS();
    LevelSystem::Init();
    s.config = ConfigSection<LicenseSystem::Settings>::Active();
    s.config.levels = CheckedLevels(s.config.levels);
    s.levels.clear();
    s.chapters.clear();
    for (const Level& configured : s.config.levels) {
        auto level = std::make_shared<Level>(configured);
        // Fills gaps so that a chapter's id equals its position: if the first level names chapter
        // 2, chapters 0 and 1 are created empty before it.
        while (static_cast<int>(s.chapters.size()) <= level->chapter) {
            auto chapter = std::make_shared<LevelSystem::Chapter>();
            chapter->id = static_cast<int>(s.chapters.size());
            s.chapters.push_back(std::move(chapter));
        }
        // A level never raced gets a fresh state here, which joins the saved list only in
        // HandleLevelResult.
        level->SetState(GetLevelState(level->id));
        s.chapters[static_cast<std::size_t>(level->chapter)]->levels.push_back(level);
        s.levels.push_back(std::move(level));
    }
    UpdateStates();
}

// Takes the first unpassed level in play order: with levels 1 and 3 passed and 2 not, the latest
// is 2.
void LicenseSystem::UpdateStates() {
    LicenseStatics& s = LicenseS();
    s.latest.reset();
    for (const auto& level : s.levels)
        if (!level->Finished()) {
            s.latest = level;
            return;
        }
    if (!s.levels.empty()) s.latest = s.levels.back();
}

const std::vector<std::shared_ptr<LevelSystem::Chapter>>& LicenseSystem::Chapters() {
    return LicenseS().chapters;
}

const std::vector<std::shared_ptr<LevelSystem::Level>>& LicenseSystem::Levels() {
    return LicenseS().levels;
}

std::shared_ptr<LevelSystem::Level> LicenseSystem::GetLevel(int id) {
    for (const auto& level : LicenseS().levels)
        if (level->id == id) return level;
    return nullptr;
}

std::shared_ptr<LevelSystem::Level> LicenseSystem::LatestLevel() {
    return LicenseS().latest;
}

std::vector<std::shared_ptr<LevelSystem::LevelState>>& LicenseSystem::LevelStates() {
    return LicenseStatesProperty()->Value();
}

std::shared_ptr<LevelSystem::LevelState> LicenseSystem::GetLevelState(int id) {
    // Null entries are skipped, and a match is brought to three goal states before anyone indexes
    // it.
    for (const auto& state : LevelStates())
        if (state && state->configId == id) {
            LevelSystem::NormalizeState(*state);
            return state;
        }
    return LevelSystem::GetLevelState(id);
}

bool LicenseSystem::StartLevel(std::shared_ptr<LevelSystem::Level> level, bool showGoals) {
    if (!level) level = LicenseS().latest;
    if (!level) return false;
    std::shared_ptr<RaceGhost> ghost;
    const auto& ghosts = LicenseS().config.ghosts;
    // An index outside the list, -1 included, leaves the ghost null and the level starts without
    // an opponent.
    if (level->ghost >= 0 && level->ghost < static_cast<int>(ghosts.size()))
        ghost = std::make_shared<RaceGhost>(ghosts[static_cast<std::size_t>(level->ghost)]);
    return LevelSystem::StartLevel(GameMode::License, std::move(level), std::move(ghost), showGoals);
}

void LicenseSystem::HandleLevelResult() {
    const std::shared_ptr<Level> level = LevelSystem::CurrentLevel();
    if (!level) return;
    auto property = LicenseStatesProperty();
    auto& states = property->Value();
    // Compares pointers, not ids, so a state attached from storage is not added twice.
    if (std::none_of(states.begin(), states.end(), [&](const auto& state) { return state == level->_state; }))
        states.push_back(level->_state);
    property->Save();
    // A cancelled race is still saved but does not move the latest level. Passing any other level
    // cannot change which unpassed one comes first.
    if (!RaceFlow::GameCanceled() && level == LicenseS().latest) UpdateStates();
}

bool LicenseSystem::CheckLicenseLevelGranted(int id) {
    return HasId(LicenseGrants(GrantedLevelsKey)->Value(), id);
}

bool LicenseSystem::CheckLicenseBoxGranted(int id) {
    return HasId(LicenseGrants(GrantedBoxesKey)->Value(), id);
}

bool LicenseSystem::GiveLicenseLevel(int id) {
    return GrantOnce(GrantedLevelsKey, id);
}

bool LicenseSystem::GiveLicenseBox(int id) {
    // The grant and the box land together.
    const Storage::SaveBatch grant;
    // Leaves before a box is saved when the id was granted earlier, so a repeated call gives no
    // second box.
    if (!GrantOnce(GrantedBoxesKey, id)) return false;
    BoxSystem::SaveBoxType(BoxType::Advanced, GameMode::License);
    return true;
}

std::string LicenseSystem::GetLocaleString(int license) {
    return "LICENSE_" + std::to_string(license);
}

// Appended at the end, so the ghost indices of existing levels stay valid. The next Init replaces
// the list with the configured one.
void LicenseSystem::AddGhost(const RaceGhost& ghost) {
    LicenseS().config.ghosts.push_back(ghost);
}

void LicenseSystem::ResetData() {
    auto property = LicenseStatesProperty();
    // Edits the states in place, so levels attached to them show the reset at once. The grant
    // lists are untouched: a chapter granted before is not granted again.
    for (const auto& state : property->Value()) {
        if (!state) continue;
        state->attempts = 0;
        state->failures = 0;
        state->goalStates = {false, false, false};
    }
    property->Save();
    UpdateStates();
}

} // namespace Game
