#pragma once
// The race flow's shared state, read by everything in the race: the game state, the race's mode, rule,
// map and track, pause and time-scale freeze, the game features, and the race-phase events. The game
// manager (at the top of the game) runs the flow and fills the hooks below, through which the lower
// layers ask it to pause, end or win a race.
#include "engine/core/Event.h"
#include "engine/device/SystemLanguage.h"
#include "game/core/CameraType.h"
#include "game/core/GameFeature.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/GameState.h"
#include "game/core/Hook.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
class Prefab;
} // namespace Engine

namespace Game {

class RaceFlow {
public:
    static constexpr std::string_view GeneralContainer = "General";
    static constexpr std::string_view LanguageKey = "Language";
    static constexpr std::string_view LaunchCounterKey = "LaunchCounter";
    static constexpr std::string_view RaceCounterKey = "RaceCounter";
    static constexpr std::string_view FirstLaunchTimeKey = "FirstLaunchTime";

    // Race-phase events; handlers run in subscription order inside the raising call.
    static inline Engine::Event<> OnGameLoad;
    static inline Engine::Event<> OnGameLoaded;
    static inline Engine::Event<> OnCountdownStart;
    static inline Engine::Event<> OnCountdownStarted;
    static inline Engine::Event<> OnCountdown;
    static inline Engine::Event<> OnGamePause;
    static inline Engine::Event<> OnGameResume;
    static inline Engine::Event<> OnGameStart;
    static inline Engine::Event<> OnGameUpdate;
    static inline Engine::Event<> OnRaceEnd;
    static inline Engine::Event<> OnPreGameOver;
    static inline Engine::Event<> OnGameOver;
    static inline Engine::Event<> OnPostGameOver;
    static inline Engine::Event<> PreGameStateChange;
    static inline Engine::Event<> PostGameStateChange;
    // Raised once, when both sub-scenes are loaded; its subscribers are then dropped.
    static inline Engine::Event<> OnAllSubscenesLoaded;
    static inline Engine::Event<> OnAppPause;
    static inline Engine::Event<> OnAppResume;
    static inline Engine::Event<> OnAppQuit;

    static void ChangeGameState(GameState state);
    static GameState CurrentState() { return s.currentState; }
    static GameMode CurrentMode() { return s.currentMode; }
    static GameRule CurrentRule() { return s.currentRule; }
    static int CurrentMap() { return s.currentMap; }
    static int CurrentTrack() { return s.currentTrack; }

    static bool Paused() { return s.paused; }
    static bool TimeScalePaused() { return s.timeScalePaused; }

    static bool SkipCountdown() { return s.skipCountdown; }
    static void SetSkipCountdown(bool skip) { s.skipCountdown = skip; }
    static bool SkipSummary() { return s.skipSummary; }
    static void SetSkipSummary(bool skip) { s.skipSummary = skip; }
    static bool Restarting() { return s.restarting; }
    static bool GameCanceled() { return s.gameCanceled; }
    static bool GameCanceledByUser() { return s.gameCanceledByUser; }
    // Seconds of real time the last race load took.
    static float LoadingTime() { return s.loadingTime; }

    static void SetFeatureEnabled(GameFeature feature, bool enabled);
    // False for a feature never set.
    static bool FeatureEnabled(GameFeature feature);

    static bool IsChapterMode() { return s.currentMode == GameMode::Chapter; }
    static bool IsLevelMode() { return s.currentMode == GameMode::License; }
    static bool IsMatchMode() { return !IsChapterMode() && !IsLevelMode(); }
    // "RULE_STANDARD", "RULE_AUTOPILOT", or null.
    static const char* GetLocaleString(GameRule rule);

    // What the game manager does when asked from below; each does nothing without one.
    // Pause and resume the race (see RaceFlow::SetPaused).
    static inline constinit Hook<void(bool)> SetPaused;
    // Ease the time scale (see RaceFlow::SetTimeScale).
    static inline constinit Hook<void(float, float, std::function<void()>)> SetTimeScale;
    static inline constinit Hook<void(bool, float)> SetTimeScalePaused;
    // The race operations of the scene's game manager.
    static inline constinit Hook<void(bool, float, CameraType)> EndRace;
    static inline constinit Hook<void()> WinRace;
    static inline constinit Hook<void()> TryRevive;
    static inline constinit Hook<void()> Revive;
    static inline constinit Hook<void()> PostGameOver;
    static inline constinit Hook<void()> Restart;
    // Replays the race just driven.
    static inline constinit Hook<void()> Playback;
    // Starts a race; false without a game manager.
    static inline constinit Hook<bool(GameMode, GameRule, int, int, std::vector<std::string>)> StartRace;
    // The persistent object that runs routines outliving a scene (the game manager); null without one.
    static inline constinit Hook<Engine::Component*()> RoutineHost;
    // A race load is running.
    static inline constinit Hook<bool()> RaceLoading;
    // Whether the scene has a game manager.
    static inline constinit Hook<bool()> HasManager;
    // The last race was won (the game manager's isWin).
    static inline constinit Hook<bool()> RaceWon;
    // The car body templates by car model index, and the ghost car template (empty without a manager).
    static inline constinit Hook<std::vector<std::shared_ptr<Engine::Prefab>>()> CarTemplates;
    static inline constinit Hook<std::shared_ptr<Engine::Prefab>()> GhostCarTemplate;
    // Gives up a race start that waited too long (see RaceFlow::RaceStartTimedOut).
    static inline constinit Hook<void(std::string_view)> RaceStartTimedOut;
    // The game's stored interface language, and its change (see GameManager::Language and SetLanguage).
    static inline constinit Hook<Engine::SystemLanguage()> GameLanguage;
    static inline constinit Hook<void(Engine::SystemLanguage)> SetGameLanguage;

protected:
    struct StaticState {
        GameState currentState = GameState::Menu;
        GameMode currentMode = GameMode::None;
        GameRule currentRule = GameRule::Standard;
        int currentMap = 0;
        int currentTrack = 0;
        bool paused = false;
        bool timeScalePaused = false;
        bool skipCountdown = false;
        bool skipSummary = false;
        bool restarting = false;
        bool gameCanceled = false;
        bool gameCanceledByUser = false;
        float loadingTime = 0.0f;
        std::map<GameFeature, bool> gameFeatures;
        float slowMotionTarget = 1.0f;
        float slowMotionHold = 0.0f;
        std::function<void()> slowMotionCallback;
        bool applicationPaused = false;
    };
    static StaticState s;
};

} // namespace Game
