/*
 * Places the player on the rank ladder by a stored cup count, pays rank rewards against a single
 * claim mark and ends the season when the stored month end passes. Cups and rank are not cached
 * here: queries read the stored values and scan the configured ladder again. AddCups is the path
 * that raises the cup and rank events, while ResetSeason writes through SetCups and raises the
 * season event instead. The code treats a rank's id and its index as the same number and relies on
 * minCups rising along the ladder.
 */
#include "game/progression/RankSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "game/core/ConfigSection.h"
#include "game/core/DateTimeManager.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/garage/CarType.h"
#include "game/garage/PartSystem.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/RewardPopup.h"
#include "game/progression/SeasonTime.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

namespace Game {

ENGINE_REFLECT(RankConfig, "Game.RankConfig", FIELD(id), FIELD(minCups), FIELD(tier), FIELD(box), FIELD(coins),
               FIELD(gems), FIELD(car), FIELD(part), FIELD(rewardCups), FIELD(resetFactor));
ENGINE_REFLECT(RankSystem::Settings, "Game.RankSystem", FIELD(protectedTier), FIELD(ranks));

namespace {

using Tamsol::Storage::Storage;

auto RankCupsProperty() {
    return Storage::GetProperty<int>(RankSystem::RankCupsKey, 0, RankSystem::DataContainerKey);
}
auto RankMaxCupsProperty() {
    return Storage::GetProperty<int>(RankSystem::PlayerMaxCupsKey, 0, RankSystem::DataContainerKey);
}
// The default is -1 rather than 0 because 0 is the id of the first rank, whose reward would
// otherwise count as claimed from the start.
auto RankGrantedProperty() {
    return Storage::GetProperty<int>(RankSystem::GrantedRewardsKey, -1, RankSystem::DataContainerKey);
}
auto RankRefreshTimeProperty() {
    return Storage::GetProperty<Engine::DateTime>(RankSystem::RefreshTimeKey, RankSystem::GetRefreshTime(),
                                                  RankSystem::DataContainerKey);
}
// A season end was saved (by this run or an earlier one), not only the default of a first read.
bool RankRefreshTimeStored() {
    return Storage::GetContainer(RankSystem::DataContainerKey).StoredText(RankSystem::RefreshTimeKey).has_value();
}

void PlayRankSound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

} // namespace

const RankSystem::Settings& RankSystem::Config() {
    return ConfigSection<Settings>::Active();
}

const std::vector<RankConfig>& RankSystem::Ranks() {
    return Config().ranks;
}

int RankSystem::Cups() {
    return RankCupsProperty()->Value();
}

int RankSystem::MaxCups() {
    return RankMaxCupsProperty()->Value();
}

int RankSystem::GrantedRewardId() {
    return RankGrantedProperty()->Value();
}

void RankSystem::SetGrantedRewardId(int id) {
    auto property = RankGrantedProperty();
    property->SetValue(id);
    property->Save();
}

Engine::DateTime RankSystem::RefreshTime() {
    return RankRefreshTimeProperty()->Value();
}

// The scan does not stop at the first rank reached, so the last match wins. With minCups of 0, 100
// and 300, a count of 250 gives 1. The result is an index, which CurrentRank uses to address the
// vector directly.
int RankSystem::RankIdForCups(int cups) {
    int id = -1;
    const std::vector<RankConfig>& ranks = Ranks();
    for (std::size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i].minCups <= cups) id = static_cast<int>(i);
    return id;
}

const RankConfig* RankSystem::CurrentRank() {
    const int id = RankIdForCups(Cups());
    return id < 0 ? nullptr : &Ranks()[static_cast<std::size_t>(id)];
}

int RankSystem::CurrentId() {
    const RankConfig* rank = CurrentRank();
    return rank ? rank->id : -1;
}

const RankConfig* RankSystem::NextRank() {
    const int cups = Cups();
    for (const RankConfig& rank : Ranks())
        if (rank.minCups > cups) return &rank;
    return nullptr;
}

// Intermediate ranks are skipped, so the tier carries over them: with tiers 0, -1, -1, 1, a player
// on the third rank is still in tier 0.
int RankSystem::CurrentTier() {
    const int cups = Cups();
    int tier = -1;
    for (const RankConfig& rank : Ranks())
        if (rank.tier >= 0 && rank.minCups <= cups) tier = rank.tier;
    return tier;
}

float RankSystem::Progress() {
    const RankConfig* current = CurrentRank();
    if (current == nullptr) return 0.0f;
    const RankConfig* next = NextRank();
    // The fraction stays below 1 so that the whole part still reads as the top rank's id.
    if (next == nullptr) return static_cast<float>(current->id) + 0.999f;
    const float span = static_cast<float>(next->minCups - current->minCups);
    if (span <= 0.0f) return static_cast<float>(current->id);
    // With rank 3 at 300 cups and the next at 400, a count of 350 gives 3.5.
    return static_cast<float>(current->id) + static_cast<float>(Cups() - current->minCups) / span;
}

// Raises no events; callers do that themselves. With `saveContainer` false the new values are set
// but the container is not saved here.
void RankSystem::SetCups(int cups, bool saveContainer) {
    RankCupsProperty()->SetValue(cups);
    auto max = RankMaxCupsProperty();
    // The maximum can rise but not fall here, so a loss or a season reset leaves the player's
    // record alone.
    max->SetValue(std::max(max->Value(), cups));
    if (saveContainer) Storage::Save(DataContainerKey);
}

void RankSystem::AddCups(int cups) {
    if (cups == 0) return;
    // The rank is read before the cups change, because afterwards the old one can no longer be
    // derived.
    const int before = CurrentId();
    // The count never wraps round and never goes below 0.
    const long long total = static_cast<long long>(Cups()) + cups;
    SetCups(static_cast<int>(std::clamp<long long>(total, 0, INT_MAX)), true);
    OnCupsChange.Invoke();
    if (CurrentId() != before) OnLevelChange.Invoke();
}

// Gains pass unchanged. A loss depends on where the current rank stands relative to the first rank
// of the protected tier: below it the loss becomes 0, above it the loss counts in full, and on it
// the loss is limited.
int RankSystem::GetRewardCups(int cups) {
    if (cups >= 0) return cups;
    const std::vector<RankConfig>& ranks = Ranks();
    // If no rank has the protected tier this stays -1, every id of 0 or more lies above it, and
    // losses count in full.
    int protectedIndex = -1;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i].tier == Config().protectedTier) {
            protectedIndex = static_cast<int>(i);
            break;
        }
    const RankConfig* current = CurrentRank();
    if (current == nullptr) return cups;
    if (current->id > protectedIndex) return cups;
    if (current->id < protectedIndex) return 0;
    // The loss stops at the rank's own minimum: with 105 cups, a minCups of 100 and a change of
    // -12, the larger of -12 and -5 is taken, so 5 cups are lost.
    return std::max(cups, current->minCups - Cups());
}

// The thresholds match those GiveReward tests. Keep the two in step, or a rank could be offered as
// claimable and then pay nothing.
bool RankSystem::CheckRewardExists(const RankConfig& rank) {
    return rank.box >= BoxType::Normal || rank.gems >= 1 || rank.coins >= 1 || static_cast<int>(rank.car) >= 0 ||
           static_cast<int>(rank.part) >= 0;
}

bool RankSystem::CheckRewardGranted(const RankConfig& rank) {
    return GrantedRewardId() >= rank.id;
}

// Ranks without a reward are passed over and do not block later ones. With rank 2 claimed, rank 3
// empty and rank 5 held, the result is 4 if that rank has a reward.
int RankSystem::GetFirstAvailableId() {
    const int current = CurrentId();
    const int granted = GrantedRewardId();
    for (const RankConfig& rank : Ranks())
        if (rank.id <= current && rank.id > granted && CheckRewardExists(rank)) return rank.id;
    return -1;
}

// The branches are exclusive and tried in the order box, coins, gems, car, part: a rank configured
// with both coins and gems pays just the coins. The claim is one highest id, so granting rank 5
// also marks ranks 0 to 4 as claimed; pass the rank found by GetFirstAvailableId to keep the
// order.
void RankSystem::GiveReward(const RankConfig& rank, Engine::Transform* cardTrans) {
    if (GrantedRewardId() >= rank.id) return;
    if (rank.box >= BoxType::Normal) {
        BoxSystem::GiveBox(rank.box, BoxSource::Ranks);
    } else if (rank.coins >= 1) {
        ShopSystem::GiveCurrency(CurrencyType::Coin, rank.coins, CurrencySource::Ranks);
        PlayRankSound(SoundManager::Sound::Coins);
        UIRequests::FlyCounter(CounterType::Coins, rank.coins, 0.0f, cardTrans, nullptr,
                               [] { UIRequests::UpdateCoins(); });
    } else if (rank.gems >= 1) {
        ShopSystem::GiveCurrency(CurrencyType::Gem, rank.gems, CurrencySource::Ranks);
        PlayRankSound(SoundManager::Sound::Gems);
        UIRequests::FlyCounter(CounterType::Gems, rank.gems, 0.0f, cardTrans, nullptr,
                               [] { UIRequests::UpdateGems(); });
    } else if (static_cast<int>(rank.car) >= 0) {
        const auto type = static_cast<CarType>(ExpSystem::GetRandomType());
        if (auto car = CarSystem::GiveRandomBlueprint(type, rank.car, CarStatusSource::Ranks)) {
            // The popup just displays the result; without one the claim is still recorded below.
            if (RewardPopup* popup = RewardPopup::Instance()) popup->Show(car);
        } else {
            Engine::Debug::LogWarning("Rank " + std::to_string(rank.id) + ": no " +
                                      std::string(Engine::EnumName(type)) + " car of rarity " +
                                      std::to_string(static_cast<int>(rank.car)) + "; nothing is given");
        }
    } else if (static_cast<int>(rank.part) >= 0) {
        if (auto part = PartSystem::GiveRandomPart(rank.part, PartStatusSource::Ranks)) {
            if (RewardPopup* popup = RewardPopup::Instance()) popup->Show(part);
        } else {
            Engine::Debug::LogWarning("Rank " + std::to_string(rank.id) + ": no part of rarity " +
                                      std::to_string(static_cast<int>(rank.part)) + "; nothing is given");
        }
    }
    // Recorded even when a draw found nothing, so the ladder stays claimable in order.
    SetGrantedRewardId(rank.id);
    OnRewardGranted.Invoke();
}

Engine::DateTime RankSystem::GetRefreshTime() {
    return StartOfNextLocalMonth(DateTimeManager::CurrentTime());
}

float RankSystem::TimeToNextRefresh() {
    const auto left = RefreshTime() - DateTimeManager::CurrentTime();
    // A season end already passed gives exactly 0, which CheckSeasonTime takes as the signal to
    // reset.
    return std::max(std::chrono::duration<float>(left).count(), 0.0f);
}

void RankSystem::UpdateRefreshTime() {
    auto property = RankRefreshTimeProperty();
    property->SetValue(GetRefreshTime());
    property->Save();
    // Without a server answer the end just saved rests on an unconfirmed clock, so the flag is
    // false and CheckSeasonTime derives the end again later.
    s_refreshTimeTrustable = DateTimeManager::ServerResponded();
}

// Does nothing until the server has answered, so a wrong device clock alone cannot end a season
// through this check.
void RankSystem::CheckSeasonTime() {
    if (!DateTimeManager::ServerResponded()) return;
    if (!s_refreshTimeTrustable) {
        // A season that ended while the game was closed ends now, once; otherwise the stored end is
        // derived afresh from the server's time.
        if (RankRefreshTimeStored() && RefreshTime() <= DateTimeManager::CurrentTime()) {
            // ResetSeason itself calls UpdateRefreshTime, so the flag is set and the end moved on;
            // returning here keeps the reset to one, however many months went by.
            ResetSeason();
            return;
        }
        UpdateRefreshTime();
    }
    if (TimeToNextRefresh() <= 0.0f) ResetSeason();
}

// Shrinks the part of the cups above a floor, which is the minCups of the first rank with a
// positive reset factor. With a floor of 400, 1000 cups and a factor of 0.5, the result is 400 +
// 300 = 700.
int RankSystem::GetResetCups() {
    const int cups = Cups();
    const RankConfig* current = CurrentRank();
    const float factor = current ? current->resetFactor : 0.0f;
    // An empty ladder ends here too, as its factor is taken as 0.
    if (factor <= 0.0f) return cups;
    int floor = 0;
    for (const RankConfig& rank : Ranks())
        if (rank.resetFactor > 0.0f) {
            floor = rank.minCups;
            break;
        }
    if (cups < floor) return cups;
    const float kept = static_cast<float>(floor) + factor * static_cast<float>(cups - floor);
    // An exact half goes to the even neighbour: 401 cups in the same example give 400.5, which
    // becomes 400.
    return static_cast<int>(Engine::Mathf::RoundHalfToEven(kept));
}

// The order matters. The new cups must be stored before the claim mark is derived from them, and
// the season end must move on or the next check would reset again. The event comes last, so
// listeners see the finished state.
void RankSystem::ResetSeason() {
    SetCups(GetResetCups(), true);
    // This can also lower the mark: a player dropped from rank 7 to rank 4 gets mark 4, and can
    // claim ranks 5 and up again on regaining them.
    SetGrantedRewardId(RankIdForCups(Cups()));
    UpdateRefreshTime();
    OnSeasonChange.Invoke();
}

void RankSystem::ResetData() {
    // Goes through AddCups so that listeners hear of the drop; with 0 cups already, no cup event
    // is raised.
    AddCups(-Cups());
    // AddCups keeps the old maximum, so it is cleared separately and needs its own save. The
    // season end is left as it was.
    RankMaxCupsProperty()->SetValue(0);
    Storage::Save(DataContainerKey);
    SetGrantedRewardId(-1);
}

} // namespace Game
