/*
 * Runs the monthly battle pass: flags collected in a season raise the player's level, and each
 * level can pay a reward on a free and on a premium track. All progress lives in stored properties
 * that are looked up on every access, while the levels come from the active configuration. For
 * each track only the highest claimed level id is kept, so claims must go upward, and GiveReward
 * enforces that. Adding flags or activating premium first runs CheckSeasonTime, which resets a
 * season that is over once the server's time is known.
 */
#include "game/progression/BattlePass.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "game/core/ConfigSection.h"
#include "game/core/DateTimeManager.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/RewardPopup.h"
#include "game/progression/SeasonTime.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

namespace Game {

ENGINE_REFLECT(BattlePass::Reward, "Game.BattlePass+Reward", FIELD(id), FIELD(minFlags), FIELD(box), FIELD(coins),
               FIELD(gems), FIELD(car), FIELD(part));
ENGINE_REFLECT(BattlePass, "Game.BattlePass", FIELD(rewards));

namespace {

using Tamsol::Storage::Storage;

template <class T> auto Property(std::string_view key, T defaultValue) {
    return Storage::GetProperty<T>(key, std::move(defaultValue), BattlePass::DataContainerKey);
}
auto FlagsProperty() {
    return Property<int>(BattlePass::FlagsKey, 0);
}
auto PremiumProperty() {
    return Property<bool>(BattlePass::PremiumActivatedKey, false);
}
auto GrantedProperty(bool premium) {
    return Property<int>(premium ? BattlePass::GrantedPremiumRewardIdKey : BattlePass::GrantedFreeRewardIdKey, -1);
}
auto RefreshTimeProperty() {
    // The default is worked out from the current time on each call, so reading the property with
    // nothing stored gives the coming refresh and not an empty date.
    return Property<Engine::DateTime>(BattlePass::RefreshTimeKey, BattlePass::GetRefreshTime());
}

template <class T> void Store(std::shared_ptr<Tamsol::Storage::StorageProperty<T>> property, T value) {
    property->SetValue(std::move(value));
    // Saved with every change, so each setter of the pass is persistent on its own.
    property->Save();
}

const char* TrackName(bool premium) {
    return premium ? "premium" : "free";
}

void PlaySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

// Pays a track's reward at a level: the first of box, coins, gems, car and part that is set.
void Pay(const BattlePass::Reward& reward, bool premium, Engine::Transform* cardTrans) {
    if (const BoxType box = reward.Box(premium); box != BoxType::None) {
        BoxSystem::GiveBox(box, BoxSource::BattlePass);
        return;
    }
    if (const int coins = reward.Coins(premium); coins >= 1) {
        // The currency is given before the counter animation is requested, so the balance does not
        // depend on the animation; the callback only refreshes the display.
        ShopSystem::GiveCurrency(CurrencyType::Coin, coins, CurrencySource::BattlePass);
        PlaySound(SoundManager::Sound::Coins);
        UIRequests::FlyCounter(CounterType::Coins, coins, 0.0f, cardTrans, nullptr,
                               [] { UIRequests::UpdateCoins(); });
        return;
    }
    if (const int gems = reward.Gems(premium); gems >= 1) {
        ShopSystem::GiveCurrency(CurrencyType::Gem, gems, CurrencySource::BattlePass);
        PlaySound(SoundManager::Sound::Gems);
        UIRequests::FlyCounter(CounterType::Gems, gems, 0.0f, cardTrans, nullptr,
                               [] { UIRequests::UpdateGems(); });
        return;
    }
    const std::string where = "Battle pass level " + std::to_string(reward.id) + " (" + TrackName(premium) + ")";
    if (const int car = reward.Car(premium); car >= 0) {
        // The configured car value is a rarity, not a particular car; the type is drawn
        // separately. The pair may match no blueprint, and then only the warning below is left of
        // the reward.
        const auto type = static_cast<CarType>(ExpSystem::GetRandomType());
        const auto rarity = static_cast<CarRarity>(car);
        if (auto model = CarSystem::GiveRandomBlueprint(type, rarity, CarStatusSource::BattlePass)) {
            if (RewardPopup* popup = RewardPopup::Instance()) popup->Show(model);
        } else {
            Engine::Debug::LogWarning(where + ": no " + std::string(Engine::EnumName(type)) + " car of rarity " +
                                      std::string(Engine::EnumName(rarity)) + "; the blueprint is lost");
        }
        return;
    }
    if (const int part = reward.Part(premium); part >= 0) {
        const auto rarity = static_cast<PartRarity>(part);
        if (auto given = PartSystem::GiveRandomPart(rarity, PartStatusSource::BattlePass)) {
            if (RewardPopup* popup = RewardPopup::Instance()) popup->Show(given);
        } else {
            Engine::Debug::LogWarning(where + ": no part of rarity " + std::string(Engine::EnumName(rarity)) +
                                      "; the part is lost");
        }
    }
}

} // namespace

// ---- a level ----------------------------------------------------------------------------------------

int BattlePass::Reward::At(const std::vector<int>& list, bool premium, int none) {
    // Position 0 of each list is the free track and position 1 the premium one. A shorter list is
    // allowed: {50} gives 50 for free and `none` for premium.
    const std::size_t index = premium ? 1 : 0;
    return index < list.size() ? list[index] : none;
}

BoxType BattlePass::Reward::Box(bool premium) const {
    const std::size_t index = premium ? 1 : 0;
    return index < box.size() ? box[index] : BoxType::None;
}

// ---- configuration and stored values ----------------------------------------------------------------

const BattlePass& BattlePass::Config() {
    return ConfigSection<BattlePass>::Active();
}

int BattlePass::Flags() {
    return FlagsProperty()->Value();
}
void BattlePass::SetFlags(int flags) {
    Store(FlagsProperty(), flags);
}
bool BattlePass::PremiumActivated() {
    return PremiumProperty()->Value();
}
void BattlePass::SetPremiumActivated(bool activated) {
    Store(PremiumProperty(), activated);
}
int BattlePass::GrantedFreeRewardId() {
    return GrantedProperty(false)->Value();
}
void BattlePass::SetGrantedFreeRewardId(int id) {
    Store(GrantedProperty(false), id);
}
int BattlePass::GrantedPremiumRewardId() {
    return GrantedProperty(true)->Value();
}
void BattlePass::SetGrantedPremiumRewardId(int id) {
    Store(GrantedProperty(true), id);
}
Engine::DateTime BattlePass::RefreshTime() {
    return RefreshTimeProperty()->Value();
}
void BattlePass::SetRefreshTime(Engine::DateTime time) {
    // Kept in UTC, so a later change of the device's time zone does not shift the stored end.
    Store(RefreshTimeProperty(), time.ToUniversalTime());
}

// ---- levels -----------------------------------------------------------------------------------------

const BattlePass::Reward* BattlePass::CurrentReward() {
    const std::vector<Reward>& levels = Rewards();
    if (levels.empty()) return nullptr;
    const int flags = Flags();
    const Reward* current = &levels.front();
    // The last level that the flags reach wins, which needs the list in ascending minFlags. With
    // levels at 0, 10 and 30, 15 flags give the second.
    for (const Reward& reward : levels)
        if (reward.minFlags <= flags) current = &reward;
    return current;
}

const BattlePass::Reward* BattlePass::NextReward() {
    const int flags = Flags();
    for (const Reward& reward : Rewards())
        if (reward.minFlags > flags) return &reward;
    return nullptr;
}

int BattlePass::CurrentId() {
    const Reward* current = CurrentReward();
    return current ? current->id : 0;
}

float BattlePass::Progress() {
    const Reward* current = CurrentReward();
    if (!current) return 0.0f;
    const Reward* next = NextReward();
    // On the last level there is nothing to measure against, so the fraction stays just under 1
    // and the whole part still equals the level's id.
    if (!next) return static_cast<float>(current->id) + 0.999f;
    const int span = next->minFlags - current->minFlags;
    // Below the first level's flags (a configuration whose first level asks for some) counts as its start.
    const int into = std::max(Flags() - current->minFlags, 0);
    // The whole part is the level id and the fraction the way to the next. With id 1 at 10 flags,
    // the next level at 30 and 15 flags collected, this is 1 + 5 / 20 = 1.25. Below the first
    // level's flags, current and next are the same record, span is 0 and the fraction is left out.
    return static_cast<float>(current->id) + (span > 0 ? static_cast<float>(into) / static_cast<float>(span) : 0.0f);
}

// ---- seasons ----------------------------------------------------------------------------------------

int BattlePass::CurrentSeason() {
    const Engine::DateTime end = RefreshTime().ToUniversalTime();
    // Counts months, so the number goes up by one for each month, also from December to January:
    // (y + 1) * 12 + 1 is one more than y * 12 + 12. Results below zero become 0.
    return std::max(end.Year() * 12 + end.Month() - 24264, 0);
}

float BattlePass::TimeToNextRefresh() {
    const auto left = RefreshTime() - DateTimeManager::CurrentTime();
    return std::max(std::chrono::duration<float>(left).count(), 0.0f);
}

Engine::DateTime BattlePass::GetRefreshTime() {
    return StartOfNextLocalMonth(DateTimeManager::CurrentTime());
}

void BattlePass::UpdateRefreshTime() {
    SetRefreshTime(GetRefreshTime());
    // The end is only as good as the clock it came from: worked out before the server has
    // answered, it is replaced or checked again by CheckSeasonTime.
    _refreshTimeTrustable = DateTimeManager::ServerResponded();
}

void BattlePass::CheckSeasonTime() {
    if (!DateTimeManager::ServerResponded()) return;
    if (!_refreshTimeTrustable) {
        // The first check with the server's time: a season that ended while the game was closed is
        // over, however many months went by; one still running gets its end from the trusted now.
        const bool stored = Storage::GetContainer(DataContainerKey).StoredText(RefreshTimeKey).has_value();
        if (stored && RefreshTime() <= DateTimeManager::CurrentTime()) {
            ResetSeason();
            return;
        }
        UpdateRefreshTime();
    }
    if (TimeToNextRefresh() <= 0.0f) ResetSeason();
}

void BattlePass::ResetSeason() {
    SetGrantedFreeRewardId(-1);
    SetGrantedPremiumRewardId(-1);
    SetFlags(0);
    SetPremiumActivated(false);
    UpdateRefreshTime();
    // Raised last, so listeners read the cleared progress and the new season's end.
    OnSeasonChange.Invoke();
}

void BattlePass::ResetRunState() {
    // Makes the next CheckSeasonTime with a server time act as the first one of a run.
    _refreshTimeTrustable = false;
}

// ---- flags, the premium track and claims ------------------------------------------------------------

void BattlePass::AddFlags(int flags) {
    CheckSeasonTime();
    // Read after the season check, so a reset there does not count as a level change. Passing
    // several levels at once raises the event once.
    const int before = CurrentId();
    SetFlags(Flags() + flags);
    if (CurrentId() != before) OnLevelChange.Invoke();
}

void BattlePass::ActivatePremiumPass() {
    // Comes first so that a reset already due clears the old season and not the premium pass being
    // activated.
    CheckSeasonTime();
    SetPremiumActivated(true);
    OnPremiumActivated.Invoke();
}

bool BattlePass::CheckRewardExists(const Reward& reward, bool premium) {
    // These thresholds have to match those in Pay: a reward that counts as existing here but is
    // not paid there would be claimed for nothing.
    return reward.Box(premium) != BoxType::None || reward.Coins(premium) >= 1 || reward.Gems(premium) >= 1 ||
           reward.Car(premium) >= 0 || reward.Part(premium) >= 0;
}

bool BattlePass::CheckRewardGranted(const Reward& reward, bool premium) {
    // One id stands for all levels up to it: with 3 stored, levels 0 to 3 count as claimed. The
    // starting value -1 leaves level 0 open.
    return (premium ? GrantedPremiumRewardId() : GrantedFreeRewardId()) >= reward.id;
}

int BattlePass::GetFirstAvailableId(bool premium) {
    const int current = CurrentId();
    for (const Reward& reward : Rewards()) {
        // Relies on ascending ids: the first level above the current one ends the search.
        if (reward.id > current) return -1;
        // Levels without a reward on this track are passed over, so they never block a claim. With
        // 2 claimed, level 5 reached and nothing on level 3, the result is 4 if that level has a
        // reward.
        if (!CheckRewardExists(reward, premium) || CheckRewardGranted(reward, premium)) continue;
        if (premium && !PremiumActivated()) continue;
        return reward.id;
    }
    return -1;
}

int BattlePass::GetFirstAvailableId() {
    const int free = GetFirstAvailableId(false);
    const int premium = GetFirstAvailableId(true);
    // The -1 for nothing to claim must be sorted out first, or min would prefer it to a real id.
    if (free < 0) return premium;
    if (premium < 0) return free;
    return std::min(free, premium);
}

void BattlePass::GiveReward(const Reward& reward, bool premium, Engine::Transform* cardTrans) {
    if (CheckRewardGranted(reward, premium)) return;
    // Only the lowest open level may be claimed: recording 5 while 4 is open would mark 4 as
    // claimed too. The same test turns away levels not yet reached and a premium track that is not
    // activated.
    if (GetFirstAvailableId(premium) != reward.id) return;
    // The record may belong to a configuration a listener replaces: the claim works on its copy.
    const Reward claimed = reward;
    Pay(claimed, premium, cardTrans);
    // Recorded even when a draw found nothing to give, so the levels above stay claimable.
    if (premium)
        SetGrantedPremiumRewardId(claimed.id);
    else
        SetGrantedFreeRewardId(claimed.id);
    OnRewardGranted.Invoke();
}

} // namespace Game
