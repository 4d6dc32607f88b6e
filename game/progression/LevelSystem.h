#pragma once
// Goal-based test levels: the driving-licence tests and the handling tutorial's level. A level is one
// race on a fixed map and track with three goals; goal 0 is its pass condition, and when it fails the
// race ends half a second later. Goals are measured while the race runs from the race events, the
// checkpoint passes and misses, and values taken at the start and at the end; every goal achieved in a
// passed race is a star. At game over the stars, experience and coins are computed and paid.
#include "engine/core/Event.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/online/MatchSummaryData.h"
#include "game/race/hud/LevelGoals.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Game {

class RaceEvent;
class RaceGhost;
class Checkpoint;

class LevelSystem {
public:
    using GoalType = Game::GoalType;
    using GoalState = Game::GoalState;
    using GoalCondition = Game::GoalCondition;
    using Goal = LevelGoal;

    // What the game storage keeps of a level (the licence levels' list "LicenseStates").
    struct LevelState {
        int configId = 0;
        std::vector<bool> goalStates = {false, false, false}; // goal i achieved in the best passed run
        int attempts = 0;                 // races of the level that ended (replays excluded)
        int failures = 0;                 // races not passed while the level had never been passed
    };

    struct Level {
        int id = 0;
        GameRule rule = GameRule::Standard;
        int chapter = 0;
        int map = 0;
        int track = 0;
        std::vector<int> cars; // none: car 0; one: that car; several: the player picks
        int checkpoints = 0;   // the map's checkpoint set this level uses
        bool saveGhost = false;
        int ghost = -1; // the opponent in the licence system's ghost list; -1 for none
        std::vector<Goal> goals;
        std::string name; // shown in the run's report

        // The saved state, looked up on first use (a new empty one until the licence system attaches it).
        LevelState& State() const;
        void SetState(std::shared_ptr<LevelState> state) const { _state = std::move(state); }
        bool Finished() const { return State().goalStates[0]; }
        int Stars() const;
        bool Completed() const { return Stars() == 3; }
        const std::vector<bool>& GoalStates() const { return State().goalStates; }
        int Attempts() const { return State().attempts; }
        int Failures() const { return State().failures; }

        void ResetGoals();
        void IncreaseAttempts() const { ++State().attempts; }
        void IncreaseFailures() const { ++State().failures; }
        // The stored goal states become these when the run has at least the stored stars.
        void UpdateStates(int stars, const std::array<bool, 3>& goalStates) const;

        mutable std::shared_ptr<LevelState> _state;
    };
    // Three goal states: a stored list of another length is padded with false or cut.
    static void NormalizeState(LevelState& state) { state.goalStates.resize(3, false); }

    // A licence chapter: its levels in play order.
    struct Chapter {
        int id = 0;
        std::vector<std::shared_ptr<Level>> levels;
        bool Finished() const;
        bool Completed() const;
    };

    // The last level race's result.
    struct Summary {
        GameResult result = GameResult::Lose;
        int stars = 0;
        std::array<bool, 3> goalStates{};
        std::array<float, 3> goalValues{};
        int rewardExps = 0;
        int rewardCoins = 0;
    };

    // The configuration section `levelSystem`.
    struct Settings {
        int rewardExps = 10; // paid the first time a level is passed
    };

    // After a level race's result has been paid.
    static inline Engine::Event<> OnLevelEnd;

    static const Settings& Config();
    // Takes the section of the active configuration.
    static void Init();

    // Starts a level race; the ghost (none: no ghost car) is ghost car 0's opponent run.
    static bool StartLevel(GameMode mode, std::shared_ptr<Level> level, std::shared_ptr<RaceGhost> ghost,
                           bool relayGoals);
    // The same level again, with the same mode, ghost and relay flag.
    static void Restart();
    static void AttachEvents();
    static void DetachEvents();

    // Routes a measured value to the goals of that type.
    static void UpdateGoal(GoalType type, float value, bool continuous);
    static void UpdateGoal(GoalType type, int value) { UpdateGoal(type, static_cast<float>(value), false); }
    // Updates one goal and raises the goal update.
    static void UpdateGoal(int index, Goal& goal, float value, bool continuous);
    static void HandleLevelResult(std::shared_ptr<const Summary> summary);
    static std::shared_ptr<LevelState> GetLevelState(int id);

    // The level being raced; null outside a level race.
    static std::shared_ptr<Level> CurrentLevel();
    static bool RelayGoals();
    // The result of the level race that just ended; null outside its result screen.
    static std::shared_ptr<const Summary> SummaryData();
    // Set outright (tests of the readers).
    static void SetCurrentLevel(std::shared_ptr<Level> level);
    static void SetSummaryData(std::shared_ptr<const Summary> summary);

    // The handlers of a level race; each does nothing in a replay but the post-game-over one.
    static void OnCountdownStarted();
    static void OnGameStart();
    static void OnRaceEvent(const std::shared_ptr<RaceEvent>& raceEvent);
    static void OnCheckpointPass(Checkpoint* checkpoint);
    static void OnCheckpointMiss(Checkpoint* checkpoint);
    static void OnRaceEnd();
    static void OnGameOver();
    static void OnPostGameOver();
    static void OnAppPause();

    // A yaw change in degrees brought into -180..180.
    static float WrapYawChange(float change);
};

// What the HUD and the tutorial start a level with.
using LicenseLevel = LevelSystem::Level;

} // namespace Game
