#include "game/online/MatchSystem.h"

#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "framework/kernel/ExtensionMethods.h"
#include "game/core/RaceFlow.h"
#include "game/core/storage/Storage.h"

#include <random>

namespace Game {

ENGINE_REFLECT_ENUM(GameResult, "Game.GameResult", VALUE(Win), VALUE(Lose), VALUE(Cancel));

namespace {
std::shared_ptr<MatchSummaryData> s_summary;
std::shared_ptr<const Match> s_match;
std::shared_ptr<const std::vector<RaceGhost>> s_ghosts;

// Made-up names are no part of a race: they come from a stream of their own, so that naming the player
// or a ghost never moves the race's random numbers (a seeded race draws the same offers and enemy
// shots whether or not its first countdown had a player name to make up).
Engine::Random::Generator& NameRandom() {
    static Engine::Random::Generator generator(static_cast<int>(std::random_device{}()));
    return generator;
}

auto UserProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::shared_ptr<UserData>>(MatchSystem::UserKey, nullptr,
                                                                           MatchSystem::DataContainerKey);
}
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
std::shared_ptr<const std::vector<RaceGhost>> MatchSystem::CurrentGhosts() {
    return s_ghosts;
}
void MatchSystem::SetCurrentGhosts(std::shared_ptr<const std::vector<RaceGhost>> ghosts) {
    s_ghosts = std::move(ghosts);
}

UserData MatchSystem::User() {
    auto property = UserProperty();
    // Kept in the cached property without a save: stored once something sets it.
    if (!property->Value()) property->SetValue(std::make_shared<UserData>(UserData::Random()));
    return *property->Value();
}

void MatchSystem::SetUser(const UserData& user) {
    auto property = UserProperty();
    property->SetValue(std::make_shared<UserData>(user));
    property->Save();
}

const std::vector<std::string>& MatchSystem::DefaultNames() {
    static const std::vector<std::string> names{"Racer", "Speedster", "Drifter", "Roadrunner", "Nitro",
                                                "Outlaw", "Maverick", "Blaze"};
    return names;
}

std::string MatchSystem::GetRandomName() {
    return Vantrel::ExtensionMethods::PickRandom(DefaultNames(), NameRandom());
}

std::string MatchSystem::GetRandomName(int seed) {
    const auto& names = DefaultNames();
    if (names.empty() || seed < 0) return {};
    return names[static_cast<std::size_t>(seed) % names.size()];
}

} // namespace Game
