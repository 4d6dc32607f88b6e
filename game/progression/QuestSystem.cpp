/*
 * Draws a set of quests, advances them from game events and pays their rewards. Init subscribes
 * the static handlers at the end of the code; OnGameOver reads a race's figures through
 * RaceFigure, while the other handlers go through Advance, and both change the stored quests by
 * Quest::Update and then save. CheckRefreshTime replaces the set through Refresh once the stored
 * refresh time has passed. The stored list is the shared state: CurrentQuests returns a reference
 * into it, so a change made there lasts only after SaveQuests. Quests keep just their type and
 * progress state and look up target, flags and window in the configuration.
 */
#include "game/progression/QuestSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "game/core/ConfigSection.h"
#include "game/core/DateTimeManager.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/storage/Storage.h"
#include "game/progression/League.h"
#include "game/online/MatchSystem.h"
#include "game/progression/BattlePass.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ShopSystem.h"

#include <algorithm>
#include <chrono>

namespace Game {

ENGINE_REFLECT_ENUM(QuestSystem::Type, "Game.QuestSystem+Type", VALUE(RaceTimes), VALUE(FirstPlaceTimes),
                    VALUE(PerfectStartTimes), VALUE(DriftMeters), VALUE(NitroDuration), VALUE(FullNitroTimes),
                    VALUE(JumpDuration), VALUE(DestroyEnemyTimes), VALUE(CarUpgradeTimes), VALUE(PartUpgradeTimes),
                    VALUE(BoxOpenTimes), VALUE(ConsumeCoins));
ENGINE_REFLECT(QuestSystem::QuestConfig, "Game.QuestSystem+QuestConfig", FIELD(type), FIELD(target), FIELD(flags),
               FIELD(window));
ENGINE_REFLECT(QuestSystem::Settings, "Game.QuestSystem", FIELD(amount), FIELD(quests), FIELD(refreshPeriod));
ENGINE_REFLECT(QuestSystem::Quest, "Game.QuestSystem+Quest", FIELD(type), FIELD(value), FIELD(claimed));

namespace {

using Tamsol::Storage::Storage;
using QuestList = std::vector<std::shared_ptr<QuestSystem::Quest>>;

auto QuestsProperty() {
    return Storage::GetProperty<QuestList>(QuestSystem::CurrentQuestsKey, {}, QuestSystem::DataContainerKey);
}
// The default is the smallest date-time, so a refresh time that was never stored counts as long
// past and a new set is due at once.
auto RefreshTimeProperty() {
    return Storage::GetProperty<Engine::DateTime>(QuestSystem::RefreshTimeKey, Engine::DateTimeMinValue(),
                                                  QuestSystem::DataContainerKey);
}

void SaveQuests() {
    QuestsProperty()->Save();
}

// The race's figure for a race quest; false for the kinds that do not advance at game over.
bool RaceFigure(QuestSystem::Type type, float& figure) {
    using Type = QuestSystem::Type;
    using Event = RaceEvent::Type;
    // figure is written just where true is returned. A count or distance of 0 still returns true,
    // so the quest is updated by 0.
    switch (type) {
    case Type::RaceTimes: figure = 1.0f; return true;
    case Type::FirstPlaceTimes: {
        // The summary must already hold the ranking when game over is raised; without one the win
        // is not counted.
        const std::shared_ptr<MatchSummaryData> summary = MatchSystem::SummaryData();
        if (!summary || summary->ranking != 1) return false;
        figure = 1.0f;
        return true;
    }
    case Type::PerfectStartTimes: figure = static_cast<float>(RaceEventManager::GetStatus(Event::PerfectStart).times); return true;
    case Type::DriftMeters: figure = RaceEventManager::GetStatus(Event::Drift).totalDistance; return true;
    case Type::NitroDuration: figure = RaceEventManager::GetStatus(Event::Nitro).totalDuration; return true;
    case Type::FullNitroTimes: figure = static_cast<float>(RaceEventManager::GetStatus(Event::FullNitro).times); return true;
    case Type::JumpDuration: figure = RaceEventManager::GetStatus(Event::Jump).totalDuration; return true;
    case Type::DestroyEnemyTimes: figure = static_cast<float>(RaceEventManager::GetStatus(Event::DestroyEnemy).times); return true;
    case Type::CarUpgradeTimes:
    case Type::PartUpgradeTimes:
    case Type::BoxOpenTimes:
    case Type::ConsumeCoins: return false;
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return false;
}

// An event-driven advance: the first quest of the type, when it is configured and still open.
void Advance(QuestSystem::Type type, float amount) {
    // The search ends at the first quest of the type, even when that one is already complete, so
    // one event never advances two quests.
    for (const auto& quest : QuestSystem::CurrentQuests()) {
        if (!quest || quest->type != type) continue;
        if (quest->Config() == nullptr || quest->Completed()) return;
        quest->Update(amount);
        SaveQuests();
        return;
    }
}

} // namespace

// ---- one quest ---------------------------------------------------------------------------------------

const QuestSystem::QuestConfig* QuestSystem::Quest::Config() const {
    // Looked up on each call and not stored, so a quest from an earlier session follows a target
    // or reward changed in the configuration since.
    return GetQuestConfig(type);
}

float QuestSystem::Quest::Target() const {
    const QuestConfig* config = Config();
    return config ? config->target : 0.0f;
}

int QuestSystem::Quest::Flags() const {
    const QuestConfig* config = Config();
    return config ? config->flags : 0;
}

InterfaceType QuestSystem::Quest::Window() const {
    const QuestConfig* config = Config();
    return config ? config->window : InterfaceType::None;
}

float QuestSystem::Quest::Value() const {
    // A claimed quest stays full when the configuration changes: claimed at 3 of 3 with the target
    // later raised to 5, it shows 5 and its Progress stays 1.
    return claimed ? Target() : value;
}

bool QuestSystem::Quest::Completed() const {
    if (claimed) return true;
    const QuestConfig* config = Config();
    // The comparison can rely on equality, because Update cuts the value to the target itself and
    // not to something near it.
    return config != nullptr && value >= config->target;
}

float QuestSystem::Quest::Progress() const {
    if (claimed) return 1.0f;
    const float target = Target();
    // The test keeps a missing configuration, whose Target is 0, from causing a division by zero.
    // A value of 120 against a target of 500 gives 0.24.
    return target > 0.0f ? value / target : 0.0f;
}

std::string QuestSystem::Quest::LocaleStringKey() const {
    // The enumerator's number is part of the key, DriftMeters giving "QUEST_3", so renumbering
    // Type would point quests at other texts.
    return "QUEST_" + std::to_string(static_cast<int>(type));
}

void QuestSystem::Quest::Update(float progress) {
    // With a target of 500, 480 plus 60 ends at 500. Callers check Config() first, since without a
    // configuration Target() is 0 and the progress would be cut to that.
    value = std::min(value + progress, Target());
    OnQuestChange.Invoke(*this);
}

void QuestSystem::Quest::GiveReward(int multiplier) {
    if (claimed) return;
    // The claim is saved before the flags are paid, so a stop between the two cannot lead to a
    // second payment. SaveQuests writes the current set, so the claim lasts only for a quest that
    // belongs to it. With a multiplier of 2 and 10 flags, 20 are added.
    claimed = true;
    SaveQuests();
    BattlePass::AddFlags(multiplier * Flags());
    OnQuestChange.Invoke(*this);
}

// ---- the set -----------------------------------------------------------------------------------------

const QuestSystem::Settings& QuestSystem::Config() {
    return ConfigSection<Settings>::Active();
}

std::vector<std::shared_ptr<QuestSystem::Quest>>& QuestSystem::CurrentQuests() {
    return QuestsProperty()->Value();
}

Engine::DateTime QuestSystem::RefreshTime() {
    return RefreshTimeProperty()->Value();
}

void QuestSystem::SetRefreshTime(Engine::DateTime time) {
    auto property = RefreshTimeProperty();
    // Stored as UTC, so a later change of the device's time zone does not move the moment.
    property->SetValue(time.ToUniversalTime());
    property->Save();
}

float QuestSystem::TimeToNextRefresh() {
    const auto left = RefreshTime() - DateTimeManager::CurrentTime();
    return std::max(std::chrono::duration<float>(left).count(), 0.0f);
}

void QuestSystem::Init() {
    // The first set is drawn without waiting for the time server, so a new player has quests
    // offline too. If no quest can be drawn the list stays empty and the next Init tries again.
    if (CurrentQuests().empty()) Refresh();
    // Each handler is removed before it is added, here and below, so a repeated Init leaves one
    // subscription. With two, a single race or upgrade would count double.
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(&QuestSystem::OnGameOver));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(&QuestSystem::OnGameOver));
    using CarHandler = Engine::Delegate<void(const CarModel&, int, CarStatusSource)>;
    CarSystem::OnCarStatusChange.Remove(CarHandler(&QuestSystem::OnCarStatusChange));
    CarSystem::OnCarStatusChange.Add(CarHandler(&QuestSystem::OnCarStatusChange));
    using PartHandler = Engine::Delegate<void(const CarPart&, PartStatusSource)>;
    PartSystem::OnPartStatusChange.Remove(PartHandler(&QuestSystem::OnPartStatusChange));
    PartSystem::OnPartStatusChange.Add(PartHandler(&QuestSystem::OnPartStatusChange));
    using BoxHandler = Engine::Delegate<void(BoxType, const std::string&)>;
    BoxSystem::OnBoxOpen.Remove(BoxHandler(&QuestSystem::OnBoxOpen));
    BoxSystem::OnBoxOpen.Add(BoxHandler(&QuestSystem::OnBoxOpen));
    using CurrencyHandler = Engine::Delegate<void(CurrencyType, const std::string&, int)>;
    ShopSystem::OnCurrencyChange.Remove(CurrencyHandler(&QuestSystem::OnCurrencyChange));
    ShopSystem::OnCurrencyChange.Add(CurrencyHandler(&QuestSystem::OnCurrencyChange));
}

void QuestSystem::CheckRefreshTime() {
    // Before the time server has answered, the device's clock could move the day on at will.
    if (!DateTimeManager::ServerResponded()) return;
    if (TimeToNextRefresh() <= 0.0f) Refresh();
}

// Draws without repeats by picking from a list of pointers into the configuration and erasing each
// pick, which leaves the configuration itself unchanged. The whole stored set is replaced,
// including progress and completed quests not yet claimed.
void QuestSystem::Refresh() {
    const Settings& config = Config();
    std::vector<const QuestConfig*> candidates;
    candidates.reserve(config.quests.size());
    // Until the league is unlocked, first-place quests stay out of the draw, which can leave fewer
    // kinds than the set asks for.
    const bool leagueUnlocked = League::Unlocked();
    for (const QuestConfig& quest : config.quests)
        if (leagueUnlocked || quest.type != Type::FirstPlaceTimes) candidates.push_back(&quest);

    QuestList quests;
    const int amount = std::max(config.amount, 0);
    // Each configuration is drawn at most once; the draw ends when they run out.
    while (static_cast<int>(quests.size()) < amount && !candidates.empty()) {
        // The upper bound is exclusive: with four candidates the index runs from 0 to 3.
        const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
        const auto picked = candidates.begin() + index;
        auto quest = std::make_shared<Quest>();
        quest->type = (*picked)->type;
        quests.push_back(std::move(quest));
        candidates.erase(picked);
    }
    if (static_cast<int>(quests.size()) < amount)
        Engine::Debug::LogWarning("Quests: only " + std::to_string(quests.size()) + " quest kinds can be drawn for a set of " +
                                  std::to_string(amount) + "; the set is " + std::to_string(amount - static_cast<int>(quests.size())) +
                                  " short");

    auto property = QuestsProperty();
    property->SetValue(std::move(quests));
    property->Save();
    SetRefreshTime(GetRefreshTime());
    // Raised last, so listeners that read CurrentQuests or RefreshTime find the new set and its
    // new time.
    OnQuestsRefresh.Invoke();
}

// A period of 599 gives now plus 599 seconds, while 600 already takes the calendar path. With
// 86400, Monday 02:10 leads to Monday 03:00, and Monday 14:00 to Tuesday 03:00. At 03:00 sharp the
// next day is taken, so a set drawn then is not due again at once.
Engine::DateTime QuestSystem::GetRefreshTime() {
    const int period = Config().refreshPeriod;
    const Engine::DateTime now = DateTimeManager::CurrentTime().ToUniversalTime();
    if (period < TestPeriodLimit) return now.AddSeconds(period);
    // Calendar steps on the local wall clock, so a day the clocks change still ends at 03:00 local.
    Engine::DateTime local = now.ToLocalTime();
    if (local.Hour() >= RefreshHour) local = local.AddSeconds(period);
    return Engine::MakeDateTime(local.Year(), static_cast<unsigned>(local.Month()), static_cast<unsigned>(local.Day()),
                                RefreshHour, 0, 0, 0, Engine::DateTimeKind::Local)
        .ToUniversalTime();
}

// The type is the key: of two entries with the same type the first is found. The pointer leads
// into the configuration's own list and is valid only while that list stays unchanged.
const QuestSystem::QuestConfig* QuestSystem::GetQuestConfig(Type type) {
    for (const QuestConfig& config : Config().quests)
        if (config.type == type) return &config;
    return nullptr;
}

std::vector<std::shared_ptr<QuestSystem::Quest>> QuestSystem::GetSortedQuests() {
    QuestList sorted;
    for (const auto& quest : CurrentQuests())
        if (quest) sorted.push_back(quest);
    // Null entries were dropped above, so Compare may dereference. The stable sort keeps quests of
    // equal progress in their drawn order. The list is new, but its quests are the stored objects,
    // so changing one changes the current set.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::shared_ptr<Quest>& a, const std::shared_ptr<Quest>& b) { return Compare(*a, *b) < 0; });
    return sorted;
}

int QuestSystem::Compare(const Quest& a, const Quest& b) {
    if (a.claimed != b.claimed) return a.claimed ? 1 : -1;
    // The operands are swapped to put the higher progress first: for a at 0.8 and b at 0.3 the
    // difference is -0.5, so the result is -1 and a leads.
    const float difference = b.Progress() - a.Progress();
    return difference > 0.0f ? 1 : difference < 0.0f ? -1 : 0;
}

void QuestSystem::ResetData() {
    // Leaves a newly drawn set with its own refresh time, not an empty list.
    Refresh();
}

void QuestSystem::LeaveOutInvalidRecords(std::vector<QuestConfig>& quests) {
    std::erase_if(quests, [](const QuestConfig& quest) {
        // A quest with a target of 0 would be complete from the start, as its value begins at 0.
        // Written this way round, the test also drops a target that is not a number.
        if (quest.target > 0.0f) return false;
        Engine::Debug::LogWarning("Quest kind " + std::string(Engine::EnumName(quest.type)) +
                                  " has no target above 0; it is left out of the draw");
        return true;
    });
}

// ---- advances ----------------------------------------------------------------------------------------

void QuestSystem::OnGameOver() {
    if (ReplayState::Playback() || RaceFlow::GameCanceledByUser()) return;
    bool updated = false;
    // The loop walks the stored list itself, so an OnQuestChange listener must not call Refresh,
    // which would replace the list during the walk.
    for (const auto& quest : CurrentQuests()) {
        if (!quest || quest->Config() == nullptr || quest->Completed()) continue;
        float figure = 0.0f;
        if (!RaceFigure(quest->type, figure)) continue;
        quest->Update(figure);
        updated = true;
    }
    // One save covers all quests advanced by the race, and a race that advanced none writes
    // nothing.
    if (updated) SaveQuests();
}

void QuestSystem::OnCarStatusChange(const CarModel&, int, CarStatusSource source) {
    if (source == CarStatusSource::Upgrade) Advance(Type::CarUpgradeTimes, 1.0f);
}

void QuestSystem::OnPartStatusChange(const CarPart&, PartStatusSource source) {
    if (source == PartStatusSource::Upgrade) Advance(Type::PartUpgradeTimes, 1.0f);
}

void QuestSystem::OnBoxOpen(BoxType, const std::string&) {
    Advance(Type::BoxOpenTimes, 1.0f);
}

void QuestSystem::OnCurrencyChange(CurrencyType type, const std::string&, int amount) {
    // Spending arrives as a negative amount: -250 coins advance the quest by 250, while income and
    // other currencies do not count. The conversion to float comes before the sign change, as
    // negating the smallest int would overflow.
    if (type == CurrencyType::Coin && amount < 0) Advance(Type::ConsumeCoins, -static_cast<float>(amount));
}

} // namespace Game
