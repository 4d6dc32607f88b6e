/*
 * Builds and stores the tournament board, starts its races and turns their results into coins,
 * stars and ladder rewards. The board, the played maps and the last granted ladder index are
 * storage properties that need a Save call after a change; the last raced index and the added
 * ghosts live only in process memory. The board's age, and whether it is empty, decide if it is
 * kept or rebuilt. Starting a race records its board index, and the result handler, called by the
 * match system through a hook, uses that index to find the tour that earns the stars.
 */
#include "game/progression/Tournament.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "framework/kernel/ExtensionMethods.h"
#include "game/core/ConfigSection.h"
#include "game/core/DateTimeManager.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/MatchGhosts.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/track/MapManager.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

ENGINE_REFLECT(Tournament::Tour, "Game.Tournament+Tour", FIELD(mode), FIELD(rule), FIELD(carType), FIELD(map),
               FIELD(track), FIELD(version), FIELD(potential), FIELD(stars));
ENGINE_REFLECT(Tournament::Reward, "Game.Tournament+Reward", FIELD(coins), FIELD(gems), FIELD(box), FIELD(minStars));
ENGINE_REFLECT(Tournament, "Game.Tournament", FIELD(opponentCount), FIELD(toursAmount), FIELD(refreshPeriod),
               FIELD(refreshGems), FIELD(potentialOffset), FIELD(tourExpLevels), FIELD(starRewards),
               FIELD(rewardCoins), FIELD(defaultTours), FIELD(ghosts), FIELD(baseSpeed));

namespace {

using Tamsol::Storage::Storage;

int s_lastTourIndex = -1;
std::vector<RaceGhost> s_addedGhosts;

auto CurrentToursProperty() {
    return Storage::GetProperty<std::vector<Tournament::Tour>>(Tournament::CurrentToursKey, {},
                                                               Tournament::DataContainerKey);
}

auto PlayedMapsProperty() {
    return Storage::GetProperty<std::vector<int>>(Tournament::PlayedMapsKey, {}, Tournament::DataContainerKey);
}

// The default is -1 because 0 already means that the first ladder step was granted.
auto GrantedRewardProperty() {
    return Storage::GetProperty<int>(Tournament::GrantedRewardKey, -1, Tournament::DataContainerKey);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The entry of a table by place, 0 past its end.
int Entry(const std::vector<int>& table, int place) {
    // Place 1 maps to index 0. Place 0 wraps to a huge unsigned index, so it fails the bounds test
    // and gives 0 as well.
    const auto index = static_cast<std::size_t>(place - 1);
    return index < table.size() ? table[index] : 0;
}

// The ladder index of a reward: its position in the configured ladder, found by identity first (the
// screen hands out the configured records), else by equal contents; -1 for a reward not on the ladder.
int RewardIndex(const Tournament::Reward& reward) {
    const auto& ladder = Tournament::Config().starRewards;
    for (std::size_t i = 0; i < ladder.size(); ++i)
        if (&ladder[i] == &reward) return static_cast<int>(i);
    // Copies of a configured record end up here; if two steps have equal contents, a copy resolves
    // to the lower one.
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        const auto& step = ladder[i];
        if (step.coins == reward.coins && step.gems == reward.gems && step.box == reward.box &&
            step.minStars == reward.minStars)
            return static_cast<int>(i);
    }
    return -1;
}

void PlaySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

} // namespace

const Tournament& Tournament::Config() {
    return ConfigSection<Tournament>::Active();
}

const std::vector<Match>& Tournament::Matches() {
    return MapManager::GetMatches(GameMode::Tournament);
}

std::vector<Tournament::Tour>& Tournament::CurrentTours() {
    return CurrentToursProperty()->Value();
}

void Tournament::SetCurrentTours(std::vector<Tour> tours) {
    // Replaces the whole board and saves it at once, whereas edits made through CurrentTours()
    // stay unsaved until SaveCurrentTours().
    auto property = CurrentToursProperty();
    property->SetValue(std::move(tours));
    property->Save();
}

void Tournament::SaveCurrentTours() {
    CurrentToursProperty()->Save();
}

std::vector<int> Tournament::PlayedMaps() {
    return PlayedMapsProperty()->Value();
}

int Tournament::GrantedReward() {
    return GrantedRewardProperty()->Value();
}

void Tournament::SetGrantedReward(int index) {
    auto property = GrantedRewardProperty();
    property->SetValue(index);
    property->Save();
}

int Tournament::UnlockedToursAmount() {
    const int level = ExpSystem::CurrentId();
    const auto& levels = Config().tourExpLevels;
    // Counts every slot whose needed level is reached, whatever the order: with levels 0, 0, 3, 5
    // and a player at 3, three slots are open.
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [level](int needed) { return needed <= level; }));
}

// Only tours now on the board count, so replacing the board takes the total back to 0.
int Tournament::TotalStars() {
    int total = 0;
    for (const Tour& tour : CurrentTours())
        total += tour.stars;
    return total;
}

float Tournament::TimeSinceLastRefresh() {
    // Infinity marks a board that was never built; callers test for it with isinf before comparing
    // times.
    if (!DateTimeManager::HasAction(RefreshTimeKey, DataContainerKey)) return std::numeric_limits<float>::infinity();
    const Engine::TimeSpan since = DateTimeManager::GetAction(RefreshTimeKey, DataContainerKey)->TimeSince();
    // The division is done in double and narrowed last, since a float cannot hold a large tick
    // count exactly.
    return static_cast<float>(static_cast<double>(since.count()) / static_cast<double>(Engine::TicksPerSecond));
}

float Tournament::TimeToNextRefresh() {
    const float since = TimeSinceLastRefresh();
    if (std::isinf(since)) return 0.0f;
    // With a period of 10800 and a board 10000 seconds old this gives 800; an overdue board gives
    // 0.
    return std::max(0.0f, static_cast<float>(Config().refreshPeriod) - since);
}

int Tournament::LastTourIndex() {
    return s_lastTourIndex;
}

void Tournament::SetLastTourIndex(int index) {
    s_lastTourIndex = index;
}

void Tournament::ResetLastTourIndex() {
    s_lastTourIndex = -1;
}

std::vector<Tournament::Tour>& Tournament::GetTours() {
    std::vector<Tour>& tours = CurrentTours();
    const float since = TimeSinceLastRefresh();
    // Infinity would also pass the age test below, so the first board has to be recognised before
    // it; otherwise the default tours would never be used.
    if (std::isinf(since))
        SetupDefaultTours();
    else if (tours.empty() || since > static_cast<float>(Config().refreshPeriod))
        RefreshTours();
    return CurrentTours();
}

void Tournament::SetupDefaultTours() {
    auto tours = CurrentToursProperty();
    auto played = PlayedMapsProperty();
    for (const Match& match : Config().defaultTours) {
        tours->Value().emplace_back(match);
        // Default maps count as played, so the first random board prefers maps the player has not
        // been offered yet.
        played->Value().push_back(match.map);
    }
    // Starts the refresh period; without this action the next GetTours() would set up the default
    // tours again.
    DateTimeManager::CreateAction(RefreshTimeKey, DataContainerKey);
    played->Save();
    tours->Save();
}

void Tournament::RefreshTours() {
    const int count = UnlockedToursAmount();
    auto tours = CurrentToursProperty();
    // Cleared before the loop because AddRandomTour appends to this same stored list and avoids
    // maps already on it.
    tours->Value().clear();
    // The old index would point at an unrelated tour of the new board, and the new board's stars
    // start at 0, so the raced tour and the granted step are reset together.
    s_lastTourIndex = -1;
    SetGrantedReward(-1);
    for (int i = 0; i < count; ++i)
        if (!AddRandomTour()) break;
    DateTimeManager::CreateAction(RefreshTimeKey, DataContainerKey);
    tours->Save();
}

// Leaves the refresh time and the granted step alone, so added tours expire together with the rest
// of the board. The loop ends because each pass either adds one tour or stops on failure.
void Tournament::FillTours() {
    auto tours = CurrentToursProperty();
    const auto count = static_cast<std::size_t>(std::max(0, UnlockedToursAmount()));
    while (tours->Value().size() < count)
        if (!AddRandomTour()) break;
    tours->Save();
}

// Appends to the stored board without saving it; the callers save once after their loop. The
// played maps, however, are saved here.
bool Tournament::AddRandomTour() {
    const std::vector<Match>& matches = Matches();
    if (matches.empty()) {
        // A configuration without tournament maps: the board stays shorter than its open slots.
        Engine::Debug::LogWarning("[tournament] The mode has no match; the board stays at " +
                                  std::to_string(CurrentTours().size()) + " tours");
        return false;
    }
    std::vector<Tour>& tours = CurrentTours();
    std::vector<int> inUse;
    for (const Tour& tour : tours)
        inUse.push_back(tour.map);
    const std::vector<int> played = PlayedMaps();
    std::vector<Match> fresh;
    std::vector<Match> offBoard;
    for (const Match& match : matches) {
        if (!Contains(played, match.map)) fresh.push_back(match);
        if (!Contains(inUse, match.map)) offBoard.push_back(match);
    }
    // Prefers maps never offered, then maps not on the board, then any match. With maps 1, 2 and
    // 3, of which 1 and 2 were played, only map 3 is drawn; once all three were played and 3 is on
    // the board, the draw is between 1 and 2. The last fallback lets a board have more tours than
    // there are maps.
    const std::vector<Match>& pool = !fresh.empty() ? fresh : !offBoard.empty() ? offBoard : matches;
    const Match picked = Vantrel::ExtensionMethods::PickRandom(pool);

    int carType = picked.carType;
    // A tour always names a class: an any-class match takes one from the next level's chances.
    if (carType == -1) {
        const ExpLevel* next = ExpSystem::NextLevel();
        // At the highest level there is no next one, so the current level's chances are used.
        carType = ExpSystem::GetRandomType(next ? next : ExpSystem::CurrentLevel());
    }
    const Tournament& config = Config();
    const int offset = Engine::Random::Range(-config.potentialOffset, config.potentialOffset);
    const int top = CarSystem::GetTopPotential(static_cast<CarType>(carType));
    auto playedProperty = PlayedMapsProperty();
    // Each map is recorded once here, since repeats fall back to the other pools and would
    // otherwise make the list grow with every refresh.
    if (!Contains(playedProperty->Value(), picked.map)) {
        playedProperty->Value().push_back(picked.map);
        playedProperty->Save();
    }
    Tour tour(picked);
    // The offset varies the difficulty around the class's top potential, and the floor keeps it
    // from going negative: a top of 10 with an offset of -15 gives 0.
    tour.potential = std::max(0, top + offset);
    tour.carType = carType;
    tours.push_back(tour);
    return true;
}

bool Tournament::CheckRewardGranted(const Reward& reward) {
    // One index stands for all steps up to it: a granted index of 2 covers steps 0, 1 and 2. A
    // reward off the ladder has index -1 and therefore counts as granted.
    return GrantedReward() >= RewardIndex(reward);
}

bool Tournament::CheckRewardAvailable(const Reward& reward) {
    return TotalStars() >= reward.minStars && !CheckRewardGranted(reward);
}

int Tournament::GetAvailableRewardId() {
    const auto& ladder = Config().starRewards;
    for (std::size_t i = 0; i < ladder.size(); ++i)
        if (CheckRewardAvailable(ladder[i])) return static_cast<int>(i);
    return -1;
}

void Tournament::GiveReward(const Reward& reward, Engine::Transform* cardTrans) {
    const int index = RewardIndex(reward);
    // Refuses a step that is off the ladder, already granted or short of stars, so a repeated call
    // pays nothing.
    if (index < 0 || !CheckRewardAvailable(reward)) return;
    if (reward.coins > 0) {
        ShopSystem::GiveCurrency(CurrencyType::Coin, reward.coins, GameMode::Tournament);
        PlaySound(SoundManager::Sound::Coins);
        UIRequests::FlyCounter(CounterType::Coins, reward.coins, 0.0f, cardTrans, nullptr, [] { UIRequests::UpdateCoins(); });
    } else if (reward.gems > 0) {
        ShopSystem::GiveCurrency(CurrencyType::Gem, reward.gems, GameMode::Tournament);
        PlaySound(SoundManager::Sound::Gems);
        UIRequests::FlyCounter(CounterType::Gems, reward.gems, 0.0f, cardTrans, nullptr, [] { UIRequests::UpdateGems(); });
    } else if (reward.box != BoxType::None) {
        // Box types count from 0: a Normal box is a box.
        BoxSystem::SaveBoxType(reward.box, GameMode::Tournament);
        PlaySound(SoundManager::Sound::BoxOpen);
        PlayBoxAnimation(reward.box, cardTrans);
    }
    // Saved before the event fires, so listeners that query the ladder already see this step as
    // granted.
    SetGrantedReward(index);
    OnRewardGranted.Invoke();
}

void Tournament::StartMatch(const Tour& tour) {
    const std::vector<Tour>& tours = CurrentTours();
    for (std::size_t i = 0; i < tours.size(); ++i)
        if (&tours[i] == &tour) return StartMatch(static_cast<int>(i));
    for (std::size_t i = 0; i < tours.size(); ++i) {
        const Tour& on = tours[i];
        // For a copied tour the contents decide. Stars are left out, because the board's tour may
        // have gained some since the copy was made.
        if (on.map == tour.map && on.track == tour.track && on.rule == tour.rule && on.carType == tour.carType &&
            on.potential == tour.potential)
            return StartMatch(static_cast<int>(i));
    }
    Engine::Debug::LogWarning("[tournament] The tour is not on the board");
}

void Tournament::StartMatch(int index) {
    // A start is ignored while the loading screen is up, so a second tap does not request
    // opponents again.
    if (RaceHooks::Loading.showingOrVisible()) return;
    const std::vector<Tour>& tours = CurrentTours();
    if (index < 0 || static_cast<std::size_t>(index) >= tours.size()) {
        Engine::Debug::LogWarning("[tournament] There is no tour " + std::to_string(index) + " on the board");
        return;
    }
    // Copied, since the error callback needs the match and the board may have changed by the time
    // it runs.
    const Match tour = tours[static_cast<std::size_t>(index)];
    const int count = Config().opponentCount;
    RaceHooks::Loading.showMatching(count);
    MatchClient::GetGhosts(
        tour, count, [index](const nlohmann::json& data) { StartMatch(index, RaceGhost::ParseList(data)); },
        [index, tour](const RequestError& error) {
            const bool reachable = Engine::Network::reachability() != Engine::NetworkReachability::NotReachable;
            // Prerecorded ghosts step in only for codes up to 399, with a network and at least one
            // ghost for this match. A 404, for example, goes to the error handler even if local
            // ghosts exist.
            if (error.code <= 399 && reachable && LocalGhostExists(tour)) {
                Engine::Debug::Log("[tournament] No opponents from the match service (" + std::to_string(error.code) +
                                   ": " + error.message + "); racing the prerecorded ones");
                StartMatch(index, {});
                return;
            }
            MatchSystem::HandleRequestError(error);
        });
}

void Tournament::StartMatch(int index, MatchSystem::Ghosts serverGhosts) {
    const std::vector<Tour>& tours = CurrentTours();
    // Checked again because this also runs from the service's reply, when the board may be shorter
    // than at the request.
    if (index < 0 || static_cast<std::size_t>(index) >= tours.size()) return;
    // HandleMatchResult reads this index after the race to find the tour to credit.
    s_lastTourIndex = index;
    // Copies only the Match part of the tour; the stars stay on the board.
    auto tour = std::make_shared<Match>(tours[static_cast<std::size_t>(index)]);
    MatchSystem::Ghosts opponents =
        MatchSystem::SetupGhosts(*tour, Config().opponentCount, std::move(serverGhosts), LocalGhosts());
    MatchSystem::StartMatch(tour, opponents, true);
    SetupGhostCars(*tour, opponents);
}

void Tournament::SetupGhostCars(const Match& tour, const MatchSystem::Ghosts& opponents) {
    MatchGhosts::SetupGhostCars(tour, opponents, Config().baseSpeed);
}

bool Tournament::LocalGhostExists(const Match& match) {
    return MatchGhosts::AnyFor(match, LocalGhosts());
}

void Tournament::AddLocalGhost(const RaceGhost& ghost) {
    s_addedGhosts.push_back(ghost);
}

std::vector<RaceGhost> Tournament::LocalGhosts() {
    // Works on a copy, so the added ghosts never enter the configuration.
    std::vector<RaceGhost> local = Config().ghosts;
    local.insert(local.end(), s_addedGhosts.begin(), s_addedGhosts.end());
    return local;
}

void Tournament::HandleMatchResult() {
    const std::shared_ptr<MatchSummaryData> summary = MatchSystem::SummaryData();
    if (!summary) return;
    const Tournament& config = Config();
    std::vector<Tour>& tours = CurrentTours();
    // Null if no tour was started or the board has since shrunk; coins are still paid then, but no
    // stars are given.
    Tour* tour = s_lastTourIndex >= 0 && static_cast<std::size_t>(s_lastTourIndex) < tours.size()
                     ? &tours[static_cast<std::size_t>(s_lastTourIndex)]
                     : nullptr;
    // With three opponents the place is kept within 1 to 4.
    const int place = std::clamp(summary->ranking, 1, config.opponentCount + 1);
    const int coins = summary->result == GameResult::Cancel
                          ? std::min(config.rewardCoins.empty() ? 0 : config.rewardCoins.back(), 0)
                          : Entry(config.rewardCoins, place);
    // Written back into the shared summary, so its other readers see the amount paid.
    summary->rewardCoins = coins;
    ShopSystem::GiveCurrency(CurrencyType::Coin, coins, GameMode::Tournament);
    if (tour && summary->result == GameResult::Win) {
        // First place gives 3 stars, second 2 and third 1. The maximum keeps an earlier better
        // result, and also stops fourth or lower places from reducing it.
        tour->stars = std::max(tour->stars, 4 - place);
        SaveCurrentTours();
    }
    PlayerCar* player = PlayerCar::Instance();
    if (player && player->FinishLineReached())
        if (RaceTimeManager* clock = Engine::FindObjectOfType<RaceTimeManager>())
            clock->UpdateEstimatedTime(MatchSystem::CurrentMatch().get(), *summary);
    // A quit posts nothing: its run is no result.
    if (summary->result != GameResult::Cancel)
        if (std::shared_ptr<RaceGhost> ghost = MatchSystem::PlayerGhost()) MatchClient::PostGhost(ghost, nullptr, nullptr);
}

void Tournament::ResetData() {
    SetCurrentTours({});
    // Without the action the board's age is infinite again, so the next GetTours() starts from the
    // default tours.
    DateTimeManager::DeleteAction(RefreshTimeKey, DataContainerKey);
}

// Clears only what lives in this process; the stored board, played maps and granted step are
// untouched.
void Tournament::ResetStaticState() {
    s_lastTourIndex = -1;
    s_addedGhosts.clear();
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The lambda runs for its side effect during static initialisation; the constant exists only to
// give it something to initialise.
[[maybe_unused]] const bool kTournamentHooksFilled = [] {
    MatchSystem::HandleTournamentResult = [] { Tournament::HandleMatchResult(); };
    return true;
}();
} // namespace

} // namespace Game
