#pragma once
// The story chapters: an ordered list of stage races on fixed tracks, each unlocked once the one
// before it has been won. Every chapter race pays experience and coins by the stages reached plus the
// coins collected, and a won race keeps the run as the chapter's ghost. The chapters come from the
// configuration section `chapterSystem`; the progress lives in "ChapterStates" of the game-storage
// container "Chapters".
#include "engine/core/Event.h"
#include "game/core/GameRule.h"
#include "game/online/MatchSummaryData.h"
#include "game/core/types/BoxType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class ChapterSystem {
public:
    static constexpr std::string_view DataContainerKey = "Chapters";
    static constexpr std::string_view ChapterStatesKey = "ChapterStates";

    enum class GoalType { PassChapter = 0, DestroyEnemy = 1, DestroyElite = 2, FullHp = 3, NoCrashing = 4 };
    enum class GoalState { Idle = 0, Finished = 1, Claimed = 2 };

    // One goal of a chapter and what claiming it pays.
    struct Goal {
        GoalType type = GoalType::PassChapter;
        int target = 0; // the count to reach (enemy goals)
        int coins = 0;
        int gems = 0;
        bool normalKey = false;
        bool superKey = false;
        BoxType box = BoxType::None;
    };

    // What the game storage keeps of a chapter that has been raced.
    struct ChapterState {
        int configId = 0;
        int attempts = 0; // chapter races ended
        int failures = 0; // races not won while the chapter had never been won
        int topStage = 0; // the most stages reached in one race
        bool finished = false;
        std::vector<GoalState> goalStates; // by goal index; missing entries are Idle
    };

    // One chapter, as configured.
    struct Chapter {
        int id = 0; // its index in the list
        GameRule rule = GameRule::Standard;
        int map = 0;
        int track = 0;
        int stages = 0; // shown beside the top stage
        std::vector<Goal> goals;

        // The saved state, looked up on first use and then kept (a fresh unsaved one when none is stored).
        ChapterState& State() const;
        // Chapter 0, and every chapter whose predecessor has been won once.
        bool Unlocked() const;
        bool Finished() const { return State().finished; }
        int TopStage() const { return State().topStage; }
        int Attempts() const { return State().attempts; }
        int Failures() const { return State().failures; }
        std::vector<GoalState>& GoalStates() const { return State().goalStates; }

        mutable std::shared_ptr<ChapterState> _state;
    };

    // The last chapter race's result.
    struct Summary {
        GameResult result = GameResult::Lose;
        int rewardExps = 0;
        int rewardCoins = 0;
        int reachedStages = 0;
        int totalStages = 0;
    };

    // The configuration section `chapterSystem`.
    struct Settings {
        int rewardExps = 10;  // per stage counted; the least a race pays at the first experience level
        int rewardCoins = 100; // per stage counted
        int reviveGems = 30;  // the price of a revive once the first chapter has been won
        std::vector<Chapter> chapters;
    };

    // After a chapter race's result has been paid and saved.
    static inline Engine::Event<> OnChapterEnd;

    // The section read at Init (defaults before).
    static const Settings& Config();
    static const std::vector<std::shared_ptr<Chapter>>& Chapters();
    // The chapter of that id; null when there is none.
    static std::shared_ptr<Chapter> GetChapter(int id);
    // The stored states, default an empty list.
    static std::vector<std::shared_ptr<ChapterState>>& ChapterStates();

    // Takes the section of the active configuration and the stored states.
    static void Init();
    static void UpdateStates();
    static std::shared_ptr<Chapter> GetFirstUnclaimedChapter();
    // The stored state of that chapter, or a new unsaved one.
    static std::shared_ptr<ChapterState> GetChapterState(int id);

    // Starts a chapter race (null: the latest chapter) against the chapter's stored ghost.
    static void StartChapter(std::shared_ptr<Chapter> chapter);
    // Starts chapter `id`'s race as the menu's start button does. False, with the reason in `refusal`
    // ("Race not loaded: unknown chapter 7", "Chapter 1 is locked", "Race not loaded: the game has no
    // game manager"), when it cannot start.
    static bool TryStartChapter(int id, std::string& refusal);
    static void Restart();
    static void AttachEvents();
    static void DetachEvents();
    // Scores the race that ended; nothing for a replay.
    static void OnGameOver();
    static void OnPostGameOver();
    // Marks the current chapter's newly achieved goals Finished.
    static void UpdateGoals();
    // Pays a Finished goal and marks it Claimed; false for any other goal.
    static bool GiveGoalRewards(Chapter& chapter, int goalIndex);

    // "CHAPTER_<id>" and "CHAPTER_GOAL_<type>".
    static std::string GetLocaleString(int chapterId);
    static std::string GetLocaleString(const Goal& goal);
    static void ResetData();

    // The chapter being raced; null outside a chapter race.
    static std::shared_ptr<const Chapter> CurrentChapter();
    // The first chapter not yet won, or the last one when all are won; a chapter 0 with no state
    // before any is configured.
    static std::shared_ptr<const Chapter> LatestChapter();
    // Some goal of some chapter is Finished and not claimed.
    static bool RewardsUnclaimed();
    // The last chapter race's result; null before the first.
    static std::shared_ptr<const Summary> SummaryData();

    // Set outright (analytics tests).
    static void SetCurrentChapter(std::shared_ptr<const Chapter> chapter);
    // Null restores the latest chapter that the stored states give.
    static void SetLatestChapter(std::shared_ptr<const Chapter> chapter);
    static void SetSummaryData(std::shared_ptr<const Summary> summary);
};

} // namespace Game
