#pragma once
// What the HUD reads of a licence level's goals, until the licence levels are built: the goals of the
// level being raced, in slot order, and the event raised when one of them changes. The level itself is
// the licence system's current level; whether its goals are relayed one at a time is kept by the level
// start.
#include "engine/core/Event.h"
#include "game/progression/LevelStart.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {

enum class GoalState { Idle = 0, Succeeded = 1, Failed = 2 };
enum class GoalCondition { LargerOrEqual = 0, Equal = 1, Smaller = 2 };

struct LevelGoal {
    static constexpr int RaceTime = 5; // the goal type of a time to beat

    int type = 0;
    float target = 0.0f;
    GoalState State = GoalState::Idle;
    float Value = 0.0f;
    bool Continuous = false;
    GoalCondition Condition = GoalCondition::LargerOrEqual;
    std::string DescText;        // what is counted, translated
    std::string UnitText;        // after the target ("m", "s"), translated
    std::string FullDescription; // the whole goal, translated
};

class LevelGoals {
public:
    // Goal `index` of the current level changed its value or state.
    static inline Engine::Event<int, const LevelGoal&> OnGoalUpdate;

    static const std::vector<LevelGoal>& CurrentGoals() { return _goals; }
    static void SetCurrentGoals(std::vector<LevelGoal> goals) { _goals = std::move(goals); }
    // The goals are presented one at a time by their starter, not by the HUD's goal widgets.
    static bool RelayGoals() { return LevelStart::RelayGoals(); }

private:
    static inline std::vector<LevelGoal> _goals;
};

} // namespace Game
