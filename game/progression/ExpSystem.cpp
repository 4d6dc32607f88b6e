/*
 * Keeps the player's experience total in storage and works the level out from it on each call, so
 * no level index is stored. Gains go through AddExp, which compares the level before and after
 * and, on a change, stores the flag and then raises the event. SetExp and SetCurrentId write the
 * total alone, with neither flag nor event. Map, part and match code reach these functions through
 * hooks assigned at start-up.
 */
#include "game/progression/ExpSystem.h"

#include "game/online/MatchSystem.h"

#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "game/core/ConfigSection.h"
#include "game/core/storage/Storage.h"
#include "game/garage/PartSystem.h"
#include "game/track/MapManager.h"

#include <algorithm>
#include <climits>

namespace Game {

ENGINE_REFLECT(ExpLevel, "Game.ExpLevel", FIELD(exp), FIELD(typeChances), FIELD(partChances));

namespace {

using Tamsol::Storage::Storage;

auto ExpProperty() {
    return Storage::GetProperty<int>(ExpSystem::PlayerExpKey, 0, ExpSystem::DataContainerKey);
}
auto FlagProperty() {
    return Storage::GetProperty<bool>(ExpSystem::NewLevelReachedKey, false, ExpSystem::DataContainerKey);
}

// The first index whose running sum reaches the draw, over at most `count` chances; 0 when none does.
int CumulativeDraw(const std::vector<float>& chances, std::size_t count) {
    // With chances 0.5, 0.3 and 0.2, a draw of 0.6 passes the first sum (0.5) and stops at the
    // second (0.8), giving index 1.
    const float draw = Engine::Random::value();
    float sum = 0.0f;
    const std::size_t n = std::min(count, chances.size());
    for (std::size_t i = 0; i < n; ++i) {
        sum += chances[i];
        if (draw <= sum) return static_cast<int>(i);
    }
    return 0;
}

} // namespace

const std::vector<ExpLevel>& ExpSystem::ExpLevels() {
    return ConfigSection<std::vector<ExpLevel>>::Active();
}

int ExpSystem::Exp() {
    return ExpProperty()->Value();
}

void ExpSystem::SetExp(int exp) {
    auto property = ExpProperty();
    property->SetValue(exp);
    property->Save();
}

bool ExpSystem::NewLevelReached() {
    // A flag never stored reads false without being kept: the check after every race stores nothing.
    if (!Storage::GetContainer(DataContainerKey).StoredText(NewLevelReachedKey)) return false;
    return FlagProperty()->Value();
}

void ExpSystem::SetNewLevelReached(bool reached) {
    auto property = FlagProperty();
    property->SetValue(reached);
    property->Save();
}

int ExpSystem::CurrentId() {
    const std::vector<ExpLevel>& levels = ExpLevels();
    const int exp = Exp();
    // Stays -1 when the list is empty or its first threshold lies above the total.
    int id = -1;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].exp <= exp) id = static_cast<int>(i);
    return id;
}

const ExpLevel* ExpSystem::CurrentLevel() {
    const int id = CurrentId();
    return id < 0 ? nullptr : &ExpLevels()[static_cast<std::size_t>(id)];
}

const ExpLevel* ExpSystem::NextLevel() {
    const int exp = Exp();
    for (const ExpLevel& level : ExpLevels())
        if (level.exp > exp) return &level;
    return nullptr;
}

float ExpSystem::Progress() {
    const int id = CurrentId();
    const ExpLevel* current = CurrentLevel();
    const ExpLevel* next = NextLevel();
    // At the top, 0.999 keeps the whole part equal to the level index instead of reaching the next
    // one.
    if (current == nullptr || next == nullptr) return static_cast<float>(id) + 0.999f;
    // The current start is at or below the total and the next one above it, so the span is
    // positive. Thresholds 100 and 300 at index 2 with a total of 150 give 2 + 50/200 = 2.25.
    const float span = static_cast<float>(next->exp - current->exp);
    return static_cast<float>(id) + static_cast<float>(Exp() - current->exp) / span;
}

void ExpSystem::AddExp(int exp) {
    const int before = CurrentId();
    // A total never wraps round: it stops at the ends of the int range.
    const long long total = static_cast<long long>(Exp()) + exp;
    SetExp(static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
    // Any change of index counts, a drop included. With thresholds 0, 100 and 300, adding 300 to
    // 50 goes from index 0 to 2 and raises one event.
    if (CurrentId() == before) return;
    SetNewLevelReached(true);
    OnLevelChange.Invoke();
}

int ExpSystem::GetRandomType(const ExpLevel* level) {
    // A level without type chances also falls back to the current one; with no current level the
    // class is 0.
    if (level == nullptr || level->typeChances.empty()) level = CurrentLevel();
    if (level == nullptr) return 0;
    return CumulativeDraw(level->typeChances, 4);
}

int ExpSystem::GetLevelByType(int carType) {
    if (carType < 0) return -1;
    const std::vector<ExpLevel>& levels = ExpLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::vector<float>& chances = levels[i].typeChances;
        if (static_cast<std::size_t>(carType) < chances.size() && chances[static_cast<std::size_t>(carType)] > 0.0f)
            return static_cast<int>(i);
    }
    return -1;
}

void ExpSystem::ResetData() {
    AddExp(-Exp());
    // Has to follow AddExp, which sets the flag again when the reset changes the level.
    SetNewLevelReached(false);
    OnLevelChange.Invoke();
}

void ExpSystem::SetCurrentId(int id) {
    const std::vector<ExpLevel>& levels = ExpLevels();
    if (id < 0 || id >= static_cast<int>(levels.size())) return;
    SetExp(levels[static_cast<std::size_t>(id)].exp);
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The bool exists only so that its initializer runs and assigns the hooks.
[[maybe_unused]] const bool kExpSystemHooksFilled = [] {
    MapManager::PlayerLevel = [] { return ExpSystem::CurrentId(); };
    PartSystem::RandomCarType = [] { return ExpSystem::GetRandomType(nullptr); };
    MatchSystem::AddExp = [](int exp) { ExpSystem::AddExp(exp); };
    return true;
}();
} // namespace

} // namespace Game
