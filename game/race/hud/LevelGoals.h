#pragma once
// A level's goals: what each measures, how a measured value decides it, and its texts. The goals of
// the level being raced are the licence system's current level's; whether they are relayed one at a
// time (so that the HUD shows no goal widgets) is kept by the level start.
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Game {

enum class GoalState { Idle = 0, Succeeded = 1, Failed = 2 };
enum class GoalCondition { LargerOrEqual = 0, Equal = 1, Smaller = 2 };

// What a goal measures; the numbers name the goals' texts ("LEVEL_GOAL_DESC_5").
enum class GoalType {
    FinishRace = 0,
    BeatGhost = 1,
    NoReset = 2,
    PassCheckpoints = 3,
    PerfectStart = 4,
    RaceTime = 5,
    CrashesCount = 6,
    CarType = 7,
    Unused = 8,
    FinishSpeed = 9,
    DriftsCount = 10,
    DriftDistance = 11,
    TotalDriftDistance = 12,
    DriftDuration = 13,
    TotalDriftDuration = 14,
    DriftAngle = 15,
    TotalDriftAngle = 16,
    SpeedyDriftsCount = 17,
    TotalSpeedyDriftDistance = 18,
    ThrillingDriftsCount = 19,
    NitroUseCount = 20,
    FullNitroUseCount = 21,
    TotalNitroDuration = 22,
    JumpsCount = 23,
    JumpDistance = 24,
    TotalJumpDistance = 25,
    JumpDuration = 26,
    TotalJumpDuration = 27,
    SpeedyJumpsDuration = 28,
    SpeedyLandingsCount = 29,
    LoopsCount = 30,
    SpinsCount = 31,
    RollsCount = 32,
    UpsideDownDuration = 33,
    TotalUpsideDownDuration = 34,
    BoosterUseCount = 35,
    BouncerUseCount = 36,
    ObstacleDestroyCount = 37,
    EnemyDestroyCount = 38,
    EliteDestroyCount = 39,
    Unused3 = 40,
    BuffsCount = 41,
};

// One goal of a level. `type`, `target` and `coins` are authored; the rest is the race's.
struct LevelGoal {
    static constexpr GoalType RaceTime = GoalType::RaceTime; // the goal type of a time to beat

    GoalType type = GoalType::FinishRace;
    float target = 0.0f;
    int coins = 0; // paid the first time the goal is achieved in a passed race

    GoalState State = GoalState::Idle;
    float Value = 0.0f;      // the last measured value, capped at the target once decided
    bool Continuous = false; // the last update came from a growing quantity (distance, time, speed)
    GoalCondition Condition = GoalCondition::Equal;
    std::string DescText;        // what is counted, translated
    std::string UnitText;        // after the target ("m", "s"), translated; empty when there is none
    std::string TargetText;      // the target as the goal rows show it
    std::string FullDescription; // DescText and TargetText

    // The condition that decides a goal of that type.
    static GoalCondition ConditionOf(GoalType type);

    // Judges a measured value by the condition; a goal no longer Idle keeps its state.
    void SetValue(float value);
    void SetState(GoalState state) { State = state; }
    void SetContinuous(bool continuous) { Continuous = continuous; }
    // Idle with value 0, its condition and texts taken anew.
    void Reset();
    bool Succeeded() const { return State == GoalState::Succeeded; }
};

class LevelGoals {
public:
    // Goal `index` of the current level changed its value or state.
    static inline Engine::Event<int, const LevelGoal&> OnGoalUpdate;

    // The current level's goals, in slot order; empty outside a level race.
    static const std::vector<LevelGoal>& CurrentGoals();
    // Set outright (tests of their readers).
    static void SetCurrentGoals(std::vector<LevelGoal> goals);
    // The goals are presented one at a time by their starter, not by the HUD's goal widgets.
    static bool RelayGoals();
};

} // namespace Game
