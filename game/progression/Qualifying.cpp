/*
 * Makes, keeps and races the player's qualifying offer and pays its result. RefreshMatch and
 * GetInitialMatch each build an offer, store it through SetCurrentMatch and stamp the refresh
 * time; GetMatch redraws once that stamp is older than the period. StartMatch() takes opponents
 * from the match client or the local ghosts and ends in the overload that hands them to the match
 * system. The result comes back through the hook set at the end, where a win draws the next offer.
 * Offer, maps and refresh time share one storage container; s_initialMatch and s_addedGhosts last
 * only as long as the process.
 */
#include "game/progression/Qualifying.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "framework/kernel/ExtensionMethods.h"
#include "game/core/ConfigSection.h"
#include "game/core/DateTimeManager.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/MatchGhosts.h"
#include "game/progression/RankSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/racing/RaceTimeManager.h"
#include "game/track/MapManager.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Game {

ENGINE_REFLECT(Qualifying, "Game.Qualifying", FIELD(opponentCount), FIELD(refreshPeriod), FIELD(potentialOffset),
               FIELD(rewardCoins), FIELD(initialMatches), FIELD(ghosts), FIELD(baseSpeed));

namespace {

using Tamsol::Storage::Storage;

// The offer GetInitialMatch made current, as that very object: once read back from storage (a new
// process) the offer is a copy and no longer counts as a first offer.
std::shared_ptr<const Match> s_initialMatch;
std::vector<RaceGhost> s_addedGhosts;

auto CurrentMatchProperty() {
    return Storage::GetProperty<std::shared_ptr<Match>>(Qualifying::CurrentMatchKey, nullptr,
                                                        Qualifying::DataContainerKey);
}

auto PlayedMapsProperty() {
    return Storage::GetProperty<std::vector<int>>(Qualifying::PlayedMapsKey, {}, Qualifying::DataContainerKey);
}

// A map is recorded once. Value() is changed in place, so Save has to follow for the new entry to
// reach storage.
void AddPlayedMap(int map) {
    auto property = PlayedMapsProperty();
    if (std::find(property->Value().begin(), property->Value().end(), map) != property->Value().end()) return;
    property->Value().push_back(map);
    property->Save();
}

// The player owns an unlocked car of the class.
bool OwnsCarOf(int carType) {
    for (const auto& car : CarSystem::Cars())
        if (car && car->unlocked && static_cast<int>(car->Type()) == carType) return true;
    return false;
}

// The entry of a table by place, 0 past its end.
int Entry(const std::vector<int>& table, int place) {
    // Places count from 1: place 1 reads index 0, and in a table of three, place 4 gives index 3
    // and so 0. Place 0 turns into a huge unsigned index and also yields 0.
    const auto index = static_cast<std::size_t>(place - 1);
    return index < table.size() ? table[index] : 0;
}

} // namespace

const Qualifying& Qualifying::Config() {
    return ConfigSection<Qualifying>::Active();
}

const std::vector<Match>& Qualifying::Matches() {
    return MapManager::GetMatches(GameMode::Qualifying);
}

std::shared_ptr<const Match> Qualifying::CurrentMatch() {
    return CurrentMatchProperty()->Value();
}

void Qualifying::SetCurrentMatch(std::shared_ptr<const Match> match) {
    auto property = CurrentMatchProperty();
    // Kept as the same object, so a first offer is known by its identity.
    property->SetValue(std::const_pointer_cast<Match>(std::move(match)));
    property->Save();
}

std::vector<int> Qualifying::PlayedMaps() {
    return PlayedMapsProperty()->Value();
}

float Qualifying::TimeSinceLastRefresh() {
    // Infinity makes an offer without a stamp count as run out: the period minus infinity lies
    // below 0, which TimeToNextRefresh raises to 0.
    if (!DateTimeManager::HasAction(RefreshTimeKey, DataContainerKey)) return std::numeric_limits<float>::infinity();
    const Engine::TimeSpan since = DateTimeManager::GetAction(RefreshTimeKey, DataContainerKey)->TimeSince();
    return static_cast<float>(static_cast<double>(since.count()) / static_cast<double>(Engine::TicksPerSecond));
}

float Qualifying::TimeToNextRefresh() {
    // With a period of 300 and 12.4 seconds gone, 287.6 becomes 288. A remaining fraction of a
    // second still reads 1, so GetMatch does not redraw early.
    const float left = std::ceil(static_cast<float>(Config().refreshPeriod) - TimeSinceLastRefresh());
    return std::isnan(left) ? 0.0f : std::max(0.0f, left);
}

void Qualifying::RefreshMatch() {
    const std::shared_ptr<const Match> current = CurrentMatch();
    std::vector<Match> candidates;
    for (const Match& match : Matches())
        if (!current || match.map != current->map) candidates.push_back(match);
    if (candidates.empty()) {
        // One map only: the offer stays for another period.
        Engine::Debug::LogWarning("[qualifying] No offer on another map; the current offer stays");
        // The new stamp gives the kept offer a full period; without it GetMatch would come back
        // here on each call. With no offer at all nothing is stamped, so the next GetMatch tries
        // again.
        if (current) DateTimeManager::CreateAction(RefreshTimeKey, DataContainerKey);
        return;
    }
    const std::vector<int> played = PlayedMaps();
    std::vector<Match> fresh;
    for (const Match& match : candidates)
        if (std::find(played.begin(), played.end(), match.map) == played.end()) fresh.push_back(match);
    // The list passed on has at least one entry: candidates was checked above, and it stands in
    // when no map in it is new.
    const Match picked = Vantrel::ExtensionMethods::PickRandom(fresh.empty() ? candidates : fresh);

    const Qualifying& config = Config();
    const int offset = Engine::Random::Range(-config.potentialOffset, config.potentialOffset);
    const int topPotential = CarSystem::GetTopPotential(static_cast<CarType>(picked.carType));
    int carType = picked.carType;
    // An entry of car type -1 has about an even chance of getting a definite type drawn for the
    // player's level. If the player has no unlocked car of that type, the offer goes back to -1,
    // so the draw cannot demand a car the player lacks.
    if (carType == -1 && Engine::Random::value() < 0.5f) {
        carType = ExpSystem::GetRandomType(ExpSystem::CurrentLevel());
        if (!OwnsCarOf(carType)) carType = -1;
    }
    AddPlayedMap(picked.map);

    auto offer = std::make_shared<Match>();
    offer->mode = picked.mode;
    offer->rule = picked.rule;
    offer->map = picked.map;
    offer->track = picked.track;
    offer->version = picked.version;
    offer->carType = carType;
    // The offset can push a low value under 0: a top potential of 12 with an offset of -20 gives
    // 0.
    offer->potential = std::max(0, topPotential + offset);
    SetCurrentMatch(offer);
    DateTimeManager::CreateAction(RefreshTimeKey, DataContainerKey);
}

std::shared_ptr<const Match> Qualifying::GetInitialMatch(int index) {
    const std::vector<Match>& initial = Config().initialMatches;
    if (initial.empty()) {
        Engine::Debug::LogWarning("[qualifying] There are no initial matches");
        return nullptr;
    }
    // Index 0 leaves the choice to the A/B test: group 0 takes the third entry, another group the
    // first. A failed lookup leaves the group at 0 and so also leads to index 2.
    if (index == 0) {
        int group = 0;
        try {
            group = AbVersion(FirstRaceTest);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("[qualifying] The A/B test \"") + FirstRaceTest +
                                      "\" is unknown (" + e.what() + "); group 0 is used");
        }
        index = group == 0 ? 2 : 0;
    }
    // With two entries configured, index 2 falls back to the first, which exists because an empty
    // list has already returned.
    if (index < 0 || static_cast<std::size_t>(index) >= initial.size()) index = 0;
    auto match = std::make_shared<Match>(initial[static_cast<std::size_t>(index)]);
    AddPlayedMap(match->map);
    DateTimeManager::CreateAction(RefreshTimeKey, DataContainerKey);
    SetCurrentMatch(match);
    // This is the very pointer just stored, since StartMatch compares addresses and not contents.
    s_initialMatch = match;
    return match;
}

std::shared_ptr<const Match> Qualifying::GetMatch(bool forceRefresh) {
    if (forceRefresh || TimeToNextRefresh() <= 0.0f) RefreshMatch();
    return CurrentMatch();
}

void Qualifying::StartMatch() {
    if (RaceHooks::Loading.showingOrVisible()) return;
    std::shared_ptr<const Match> match = CurrentMatch();
    if (!match) {
        Engine::Debug::LogWarning("[qualifying] There is no offer to race");
        return;
    }
    const int count = Config().opponentCount;
    RaceHooks::Loading.showMatching(count);
    // The first offer skips the service when a local ghost fits it. An offer with the same
    // contents read back from storage is another object and takes the request below.
    if (match == s_initialMatch && LocalGhostExists(*match)) {
        StartMatch(match, {});
        return;
    }
    // The callbacks hold their own reference to the match, so the race uses the offer that was
    // asked for even if the current one is replaced meanwhile.
    MatchClient::GetGhosts(
        *match, count,
        [match](const nlohmann::json& data) { StartMatch(match, RaceGhost::ParseList(data)); },
        [match](const RequestError& error) {
            const bool reachable = Engine::Network::reachability() != Engine::NetworkReachability::NotReachable;
            // The fallback needs a code below 400, a network and a fitting local ghost. A 404, for
            // instance, goes to HandleRequestError even when local ghosts exist.
            if (error.code <= 399 && reachable && LocalGhostExists(*match)) {
                Engine::Debug::Log("[qualifying] No opponents from the match service (" + std::to_string(error.code) +
                                   ": " + error.message + "); racing the prerecorded ones");
                StartMatch(match, {});
                return;
            }
            MatchSystem::HandleRequestError(error);
        });
}

void Qualifying::StartMatch(std::shared_ptr<const Match> match, MatchSystem::Ghosts serverGhosts) {
    if (!match) return;
    // One opponents list serves both the match system and the ghost car setup, so the two work
    // from the same set.
    MatchSystem::Ghosts opponents =
        MatchSystem::SetupGhosts(*match, Config().opponentCount, std::move(serverGhosts), LocalGhosts());
    MatchSystem::StartMatch(match, opponents, false);
    SetupGhostCars(*match, opponents);
}

void Qualifying::SetupGhostCars(const Match& match, const MatchSystem::Ghosts& opponents) {
    MatchGhosts::SetupGhostCars(match, opponents, Config().baseSpeed);
}

bool Qualifying::LocalGhostExists(const Match& match) {
    return MatchGhosts::AnyFor(match, LocalGhosts());
}

void Qualifying::AddLocalGhost(const RaceGhost& ghost) {
    s_addedGhosts.push_back(ghost);
}

std::vector<RaceGhost> Qualifying::LocalGhosts() {
    std::vector<RaceGhost> local = Config().ghosts;
    local.insert(local.end(), s_addedGhosts.begin(), s_addedGhosts.end());
    return local;
}

void Qualifying::HandleMatchResult() {
    const std::shared_ptr<MatchSummaryData> summary = MatchSystem::SummaryData();
    if (!summary) return;
    const Qualifying& config = Config();
    // With three opponents the place is held within 1 to 4. opponentCount must not be negative, as
    // clamp needs a lower bound no higher than the upper one.
    const int place = std::clamp(summary->ranking, 1, config.opponentCount + 1);
    const RankConfig* rank = RankSystem::CurrentRank();
    const std::vector<int> cupTable = rank ? rank->rewardCups : std::vector<int>{};
    int coins = 0;
    int cups = 0;
    if (summary->result == GameResult::Cancel) {
        // A quit never pays; it costs the last place's loss where that is one.
        coins = std::min(config.rewardCoins.empty() ? 0 : config.rewardCoins.back(), 0);
        // The minimum with 0 keeps a loss and drops a gain: a last entry of -5 stays -5, one of 10
        // becomes 0.
        cups = std::min(cupTable.empty() ? 0 : cupTable.back(), 0);
    } else {
        coins = Entry(config.rewardCoins, place);
        cups = Entry(cupTable, place);
    }
    // The adjusted number replaces the table's before it is recorded, so the summary shows what
    // AddCups receives.
    cups = RankSystem::GetRewardCups(cups);
    summary->rewardCups = cups;
    summary->rewardCoins = coins;
    ShopSystem::GiveCurrency(CurrencyType::Coin, coins, GameMode::Qualifying);
    RankSystem::AddCups(cups);
    if (place == 1 && summary->result != GameResult::Cancel) RefreshMatch();
    PlayerCar* player = PlayerCar::Instance();
    // The match is asked of MatchSystem, as the offer kept here may just have been replaced by
    // RefreshMatch.
    if (player && player->FinishLineReached())
        if (RaceTimeManager* clock = Engine::FindObjectOfType<RaceTimeManager>())
            clock->UpdateEstimatedTime(MatchSystem::CurrentMatch().get(), *summary);
    if (summary->result != GameResult::Cancel && player) MatchClient::PostGhost(player->Ghost(), nullptr, nullptr);
}

// With the stamp gone TimeToNextRefresh gives 0, so the next GetMatch draws a new offer.
void Qualifying::ResetData() {
    auto property = CurrentMatchProperty();
    property->SetValue(nullptr);
    property->Save();
    DateTimeManager::DeleteAction(RefreshTimeKey, DataContainerKey);
    s_initialMatch.reset();
}

// Clears memory only: a stored offer stays but, with s_initialMatch gone, no longer counts as a
// first offer.
void Qualifying::ResetStaticState() {
    s_initialMatch.reset();
    s_addedGhosts.clear();
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The lambda runs while this constant is initialized; the assignment inside it is the purpose, and
// the value goes unread.
[[maybe_unused]] const bool kQualifyingHooksFilled = [] {
    MatchSystem::HandleQualifyingResult = [] { Qualifying::HandleMatchResult(); };
    return true;
}();
} // namespace

} // namespace Game
