/*
 * Runs the chapter races, from the start of a race to its payout and the later claim of its goals.
 * Init copies the configured chapters, and StartChapter makes one current and listens for the end
 * of the race. OnGameOver then updates the chapter's stored state, pays experience and coins and
 * publishes a summary, while OnPostGameOver drops the listeners and the current chapter. Goals
 * move from Idle to Finished after a won race and to Claimed in GiveGoalRewards. Chapters cache a
 * shared pointer to their state, which has to be the same object as the one in the stored list for
 * changes to be saved.
 */
#include "game/progression/ChapterSystem.h"

#include "engine/core/Reflect.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameMode.h"
#include "game/core/ReplayState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/storage/Storage.h"
#include "game/online/MatchClient.h"
#include "game/online/RaceGhost.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/racing/CollectibleCoin.h"
#include "game/racing/StageCheckpoint.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <optional>

namespace Game {

ENGINE_REFLECT_ENUM(ChapterSystem::GoalType, "Game.ChapterSystem+GoalType", VALUE(PassChapter), VALUE(DestroyEnemy),
                    VALUE(DestroyElite), VALUE(FullHp), VALUE(NoCrashing));
ENGINE_REFLECT_ENUM(ChapterSystem::GoalState, "Game.ChapterSystem+GoalState", VALUE(Idle), VALUE(Finished),
                    VALUE(Claimed));
ENGINE_REFLECT(ChapterSystem::Goal, "Game.ChapterSystem+Goal", FIELD(type), FIELD(target), FIELD(coins), FIELD(gems),
               FIELD(normalKey), FIELD(superKey), FIELD(box));
ENGINE_REFLECT(ChapterSystem::ChapterState, "Game.ChapterSystem+ChapterState", FIELD(configId), FIELD(attempts),
               FIELD(failures), FIELD(topStage), FIELD(finished), FIELD(goalStates));
ENGINE_REFLECT(ChapterSystem::Chapter, "Game.ChapterSystem+Chapter", FIELD(id), FIELD(rule), FIELD(map),
               FIELD(track), FIELD(stages), FIELD(goals));
ENGINE_REFLECT(ChapterSystem::Settings, "Game.ChapterSystem", FIELD(rewardExps), FIELD(rewardCoins),
               FIELD(reviveGems), FIELD(chapters));

namespace {

using Tamsol::Storage::Storage;

// `current` is the chapter being raced and `latest` the one to play next as worked out from the
// stored states. `latestOverride` hides `latest` from LatestChapter while it is set, but
// StartChapter still falls back to `latest`.
struct Statics {
    ChapterSystem::Settings config;
    std::vector<std::shared_ptr<ChapterSystem::Chapter>> chapters;
    std::shared_ptr<const ChapterSystem::Chapter> current;
    std::shared_ptr<ChapterSystem::Chapter> latest;
    std::shared_ptr<const ChapterSystem::Chapter> latestOverride;
    std::shared_ptr<const ChapterSystem::Summary> summary;
    bool rewardsUnclaimed = false;
    bool attached = false;
};

Statics& S() {
    // Built at the first call, so it can be used without regard to the order in which other
    // statics are set up.
    static Statics statics;
    return statics;
}

auto StatesProperty() {
    return Storage::GetProperty<std::vector<std::shared_ptr<ChapterSystem::ChapterState>>>(
        ChapterSystem::ChapterStatesKey, {}, ChapterSystem::DataContainerKey);
}

// The goal's state, growing the list with Idle entries up to the goal.
ChapterSystem::GoalState& GoalStateAt(std::vector<ChapterSystem::GoalState>& states, std::size_t index) {
    // A stored list can be shorter than the configured goals. With two states stored, index 3
    // grows the list to four and leaves entries 2 and 3 Idle. Growing may move the entries, so a
    // reference returned earlier must not be used after another call.
    if (states.size() <= index) states.resize(index + 1, ChapterSystem::GoalState::Idle);
    return states[index];
}

// Judges a goal by the race that has just ended. PassChapter needs no test here, because
// OnGameOver asks only after a race that was not canceled.
bool Achieved(const ChapterSystem::Goal& goal) {
    switch (goal.type) {
    case ChapterSystem::GoalType::PassChapter: return true;
    case ChapterSystem::GoalType::DestroyEnemy:
        return RaceEventManager::GetStatus(RaceEvent::Type::DestroyEnemy).times >= goal.target;
    case ChapterSystem::GoalType::DestroyElite:
        return RaceEventManager::GetStatus(RaceEvent::Type::DestroyElite).times >= goal.target;
    case ChapterSystem::GoalType::FullHp: {
        // Without a player car neither this goal nor NoCrashing counts as reached.
        const PlayerCar* car = PlayerCar::Instance();
        return car != nullptr && car->CurrentHp() >= static_cast<float>(car->MaxHp());
    }
    case ChapterSystem::GoalType::NoCrashing: {
        const PlayerCar* car = PlayerCar::Instance();
        return car != nullptr && car->CrashesCount() == 0;
    }
    }
    return false;
}

} // namespace

// ---- chapters ----------------------------------------------------------------------------------------

ChapterSystem::ChapterState& ChapterSystem::Chapter::State() const {
    // The state is looked up once and then shared, so a change made through it also changes the
    // stored list if the state is in there. A chapter without a stored state gets a fresh one,
    // which its users must add to the list themselves before saving.
    if (!_state) _state = GetChapterState(id);
    return *_state;
}

bool ChapterSystem::Chapter::Unlocked() const {
    // The first chapter has none before it and is always open; the others open once the chapter
    // with the next lower id is finished.
    if (id == 0) return true;
    const std::shared_ptr<Chapter> previous = GetChapter(id - 1);
    return previous && previous->Finished();
}

const ChapterSystem::Settings& ChapterSystem::Config() {
    return S().config;
}

const std::vector<std::shared_ptr<ChapterSystem::Chapter>>& ChapterSystem::Chapters() {
    return S().chapters;
}

std::shared_ptr<ChapterSystem::Chapter> ChapterSystem::GetChapter(int id) {
    const auto& chapters = S().chapters;
    // The id is used as a position in the list, so the configured ids must run 0, 1, 2 and so on
    // in list order. Otherwise Unlocked and Restart would look at the wrong chapter.
    if (id < 0 || id >= static_cast<int>(chapters.size())) return nullptr;
    return chapters[static_cast<std::size_t>(id)];
}

std::vector<std::shared_ptr<ChapterSystem::ChapterState>>& ChapterSystem::ChapterStates() {
    return StatesProperty()->Value();
}

void ChapterSystem::Init() {
    Statics& s = S();
    s.config = ConfigSection<ChapterSystem::Settings>::Active();
    s.chapters.clear();
    for (const Chapter& chapter : s.config.chapters) s.chapters.push_back(std::make_shared<Chapter>(chapter));
    s.latest.reset();
    // Cleared here because UpdateStates can only turn the flag on.
    s.rewardsUnclaimed = false;
    UpdateStates();
}

void ChapterSystem::UpdateStates() {
    Statics& s = S();
    s.latest.reset();
    // The first unfinished chapter wins: with chapters 0 and 1 finished, chapter 2 becomes the
    // latest. When all are finished the last one stays playable, and without chapters the latest
    // is null.
    for (const auto& chapter : s.chapters) {
        if (chapter->Finished()) continue;
        s.latest = chapter;
        break;
    }
    if (!s.latest && !s.chapters.empty()) s.latest = s.chapters.back();
    s.rewardsUnclaimed = s.rewardsUnclaimed || GetFirstUnclaimedChapter() != nullptr;
}

std::shared_ptr<ChapterSystem::Chapter> ChapterSystem::GetFirstUnclaimedChapter() {
    for (const auto& chapter : S().chapters) {
        const std::vector<GoalState>& states = chapter->GoalStates();
        // The stored states and the configured goals can differ in number, so only the entries
        // that both have are compared.
        const std::size_t goals = std::min(states.size(), chapter->goals.size());
        for (std::size_t i = 0; i < goals; ++i)
            if (states[i] == GoalState::Finished) return chapter;
    }
    return nullptr;
}

std::shared_ptr<ChapterSystem::ChapterState> ChapterSystem::GetChapterState(int id) {
    for (const auto& state : ChapterStates())
        if (state && state->configId == id) return state;
    // The fresh state is not put in the store here, so merely looking at a chapter does not add an
    // entry to the save.
    auto fresh = std::make_shared<ChapterState>();
    fresh->configId = id;
    return fresh;
}

// ---- the race ----------------------------------------------------------------------------------------

void ChapterSystem::StartChapter(std::shared_ptr<Chapter> chapter) {
    // Null means the latest chapter; without any chapter no race starts. The lock is not checked
    // here but in TryStartChapter.
    if (!chapter) chapter = S().latest;
    if (!chapter) return;
    S().current = chapter;
    // The game manager gives ghost car 0 the player's stored run of a chapter race once it has loaded.
    RaceFlow::StartRace(GameMode::Chapter, chapter->rule, chapter->map, chapter->track, {});
    AttachEvents();
}

// Checks the id, the lock and the game manager in that order, and the first one that fails sets
// the refusal. On success the refusal text is left as it was.
bool ChapterSystem::TryStartChapter(int id, std::string& refusal) {
    const std::shared_ptr<Chapter> chapter = GetChapter(id);
    if (!chapter) {
        refusal = "Race not loaded: unknown chapter " + std::to_string(id);
        return false;
    }
    if (!chapter->Unlocked()) {
        refusal = "Chapter " + std::to_string(id) + " is locked";
        return false;
    }
    if (!RaceFlow::HasManager()) {
        refusal = "Race not loaded: the game has no game manager";
        return false;
    }
    StartChapter(chapter);
    return true;
}

void ChapterSystem::Restart() {
    DetachEvents();
    // The chapter is fetched again by its id because `current` is read-only. Without a current
    // chapter the null passed on starts the latest one.
    const std::shared_ptr<Chapter> chapter = S().current ? GetChapter(S().current->id) : nullptr;
    StartChapter(chapter);
}

void ChapterSystem::AttachEvents() {
    // Removing first keeps one registration of each handler when a race starts before the last one
    // was detached; a second one would pay the same race twice.
    DetachEvents();
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(&ChapterSystem::OnGameOver));
    RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(&ChapterSystem::OnPostGameOver));
    S().attached = true;
}

void ChapterSystem::DetachEvents() {
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(&ChapterSystem::OnGameOver));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(&ChapterSystem::OnPostGameOver));
    S().attached = false;
}

void ChapterSystem::OnGameOver() {
    // A replayed race must not change progress or pay anything.
    if (ReplayState::Playback()) return;
    // This copy of the pointer keeps the chapter, and with it the state used below, alive even if
    // the current chapter is changed during the payout.
    const std::shared_ptr<const Chapter> chapter = S().current;
    if (!chapter) return;
    ChapterState& state = chapter->State();
    const bool canceled = RaceFlow::GameCanceled();
    const bool byUser = RaceFlow::GameCanceledByUser();

    auto summary = std::make_shared<Summary>();
    // A race that was not canceled is a win. A canceled one counts as a loss unless the player
    // ended it, so `canceled` below covers both.
    summary->result = !canceled ? GameResult::Win : byUser ? GameResult::Cancel : GameResult::Lose;
    summary->reachedStages = StageCheckpoint::PassedCount();
    summary->totalStages = StageCheckpoint::TotalCount();
    // The stage in which a race was lost does not count; a race that ended before its first stage
    // checkpoint counts none (never fewer).
    const int counted = std::max(0, canceled ? summary->reachedStages - 1 : summary->reachedStages);
    // With 3 checkpoints passed, a win pays for 3 stages and a loss for 2; a loss with none passed
    // would give -1 and is raised to 0. Collected coins are paid on top in every case.
    summary->rewardExps = counted * Config().rewardExps;
    summary->rewardCoins = std::max(0, CollectibleCoin::CollectedAmount()) + counted * Config().rewardCoins;
    // While the experience level id is below 1, a race the player did not cancel pays at least one
    // stage's experience, even if it was lost in the first stage.
    if (ExpSystem::CurrentId() < 1 && !byUser) summary->rewardExps = std::max(summary->rewardExps, Config().rewardExps);

    // The chapter's state, the experience and the coins reach the store in one write, once all are paid:
    // a race is paid whole or not at all, whenever the game stops.
    std::optional<Storage::SaveBatch> payout;
    // The batch sits in an optional so that it can be ended by hand before OnChapterEnd is raised,
    // not at the end of the function.
    payout.emplace();
    auto& stored = ChapterStates();
    // Compared by address, not by id, because what matters is that the very object changed below
    // is in the list. A chapter raced for the first time has a fresh state that would otherwise
    // never be saved.
    const bool held = std::any_of(stored.begin(), stored.end(),
                                  [&](const std::shared_ptr<ChapterState>& s) { return s.get() == &state; });
    if (!held) stored.push_back(chapter->_state);

    ++state.attempts;
    // Failures count only until the chapter is first won, and a later loss does not take
    // `finished` back. Attempts count every ending.
    if (canceled && !state.finished) ++state.failures;
    if (!canceled) state.finished = true;
    // Unlike the pay, the best stage counts every checkpoint passed, also in a lost race.
    state.topStage = std::max(state.topStage, summary->reachedStages);
    // The run of a won race replaces the stored ghost: the game manager keeps it once the game over
    // has been raised.
    if (!canceled) {
        // The goals come first, since UpdateStates looks for Finished goals to set the unclaimed
        // flag. It also needs `finished` set above to move the latest chapter on.
        UpdateGoals();
        UpdateStates();
    }
    // Every ending's run goes to the match service.
    MatchClient::PostGhost(RaceGhost::FromCurrentRace(false), {}, {});
    Storage::Save(DataContainerKey);

    ExpSystem::AddExp(summary->rewardExps);
    ShopSystem::GiveCurrency(CurrencyType::Coin, summary->rewardCoins, GameMode::Chapter);
    // Ends the batch, so the payout is complete before listeners hear of the end of the race.
    payout.reset();
    // Set before the event, so that a listener can already read this race's summary.
    S().summary = summary;
    OnChapterEnd.Invoke();
}

void ChapterSystem::OnPostGameOver() {
    // The handlers and the current chapter are needed up to this second event and go together, so
    // that a later race of another mode is not counted as a chapter.
    DetachEvents();
    S().current.reset();
}

void ChapterSystem::UpdateGoals() {
    const std::shared_ptr<const Chapter> chapter = S().current;
    if (!chapter) return;
    std::vector<GoalState>& states = chapter->GoalStates();
    for (std::size_t i = 0; i < chapter->goals.size(); ++i) {
        GoalState& goalState = GoalStateAt(states, i);
        // Only Idle goals are judged. A Finished goal is kept when a later race misses it, and a
        // Claimed one can't become claimable again.
        if (goalState != GoalState::Idle) continue;
        if (Achieved(chapter->goals[i])) goalState = GoalState::Finished;
    }
}

bool ChapterSystem::GiveGoalRewards(Chapter& chapter, int goalIndex) {
    if (goalIndex < 0 || goalIndex >= static_cast<int>(chapter.goals.size())) return false;
    std::vector<GoalState>& states = chapter.GoalStates();
    GoalState& goalState = GoalStateAt(states, static_cast<std::size_t>(goalIndex));
    // Refuses goals not yet reached as well as those already claimed, so a repeated call pays
    // nothing and returns false.
    if (goalState != GoalState::Finished) return false;
    const Goal& goal = chapter.goals[static_cast<std::size_t>(goalIndex)];
    // The rewards and the claim are written together: a goal is never paid twice, nor claimed unpaid.
    const Storage::SaveBatch claim;
    ShopSystem::GiveCurrency(CurrencyType::Coin, goal.coins, GameMode::Chapter);
    ShopSystem::GiveCurrency(CurrencyType::Gem, goal.gems, GameMode::Chapter);
    // The keys are flags in the configuration, so a goal gives one key of a kind or none.
    ShopSystem::GiveCurrency(CurrencyType::NormalKey, goal.normalKey ? 1 : 0, GameMode::Chapter);
    ShopSystem::GiveCurrency(CurrencyType::SuperKey, goal.superKey ? 1 : 0, GameMode::Chapter);
    BoxSystem::GiveBox(goal.box, GameMode::Chapter);
    goalState = GoalState::Claimed;
    // A goal claimed in a chapter never raced yet (granted another way) keeps its state stored too.
    auto& stored = ChapterStates();
    if (std::none_of(stored.begin(), stored.end(),
                     [&](const std::shared_ptr<ChapterState>& s) { return s.get() == &chapter.State(); }))
        stored.push_back(chapter._state);
    Storage::Save(DataContainerKey);
    // Worked out anew from all chapters, so claiming the last open reward turns the flag off.
    S().rewardsUnclaimed = GetFirstUnclaimedChapter() != nullptr;
    return true;
}

std::string ChapterSystem::GetLocaleString(int chapterId) {
    return "CHAPTER_" + std::to_string(chapterId);
}

std::string ChapterSystem::GetLocaleString(const Goal& goal) {
    return "CHAPTER_GOAL_" + std::to_string(static_cast<int>(goal.type));
}

void ChapterSystem::ResetData() {
    ChapterStates().clear();
    // Each chapter holds its own pointer to its state. Clearing the stored list alone would leave
    // the old progress in use, and the next race would store it again.
    for (const auto& chapter : S().chapters) chapter->_state.reset();
    // Must follow the dropped caches, so that the latest chapter is worked out from fresh states
    // and goes back to the first one.
    UpdateStates();
    Storage::Save(DataContainerKey);
}

// ---- run-time state ----------------------------------------------------------------------------------

std::shared_ptr<const ChapterSystem::Chapter> ChapterSystem::CurrentChapter() {
    return S().current;
}

std::shared_ptr<const ChapterSystem::Chapter> ChapterSystem::LatestChapter() {
    // An override set by SetLatestChapter comes first, and setting null brings the computed
    // chapter back. With neither, a shared default chapter is returned, so callers never get null.
    if (S().latestOverride) return S().latestOverride;
    if (S().latest) return S().latest;
    static const auto first = std::make_shared<const Chapter>();
    return first;
}

bool ChapterSystem::RewardsUnclaimed() {
    return S().rewardsUnclaimed;
}

std::shared_ptr<const ChapterSystem::Summary> ChapterSystem::SummaryData() {
    return S().summary;
}

void ChapterSystem::SetCurrentChapter(std::shared_ptr<const Chapter> chapter) {
    S().current = std::move(chapter);
}

void ChapterSystem::SetLatestChapter(std::shared_ptr<const Chapter> chapter) {
    S().latestOverride = std::move(chapter);
}

void ChapterSystem::SetSummaryData(std::shared_ptr<const Summary> summary) {
    S().summary = std::move(summary);
}

} // namespace Game
