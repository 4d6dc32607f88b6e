#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeSpan.h"
#include "engine/device/SystemLanguage.h"
#include "game/core/GameFeature.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/GameState.h"
#include "game/core/RaceFlow.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Prefab;
}

namespace Game {

class DefaultGameConfiguration;

// The game's entry point and the owner of the race flow. One lives on the first scene's persistent
// object for the whole process: on creation it counts the launch, initializes the game systems in order,
// applies the stored interface language and stamps the first launch; at start it loads the menu and
// car-stand scenes beside its own. It runs the race state machine from StartRace through loading,
// countdown, gameplay, revive and race end to GameOver and PostGameOver, owns pause and the engine's
// time scale, and raises the race-phase events the rest of the game listens to.
class GameManager final : public Engine::Component, public RaceFlow {
public:
    static constexpr std::string_view MenuSceneName = "MenuUI";
    static constexpr std::string_view CarStandSceneName = "CarStand";
    static constexpr int SubsceneCount = 2;
    // Seconds of real time a realtime race waits in Waiting for its players before it gives up.
    static constexpr double ReadyTimeoutSeconds = 30.0;
    // Real seconds the loading window waits at most for the menu after a race it covers the end of.
    static constexpr double ExitCoverSeconds = 3.0;

    // Set in the scene: the car body templates, by car model index, and the ghost car template.
    std::vector<std::shared_ptr<Engine::Prefab>> cars;
    std::shared_ptr<Engine::Prefab> ghostCar;
    // The configuration asset, read at creation; every game system takes its section from it.
    std::shared_ptr<const DefaultGameConfiguration> config;

    bool isWin = false;
    bool isRevived = false;

    // The scene's game manager, looked up on first use and cached; null when there is none.
    static GameManager* Instance();

    // Race operations.
    void StartRace(GameMode mode, GameRule rule, int map, int track, std::vector<std::string> segments = {});
    void TryRevive();
    void Revive();
    void WinRace();
    void EndRace(bool canceledByUser, float delay, CameraType cameraType);
    void GameOver();
    void PostGameOver();
    void Restart();
    void Playback();
    // Gives up a race start that waited too long: logs "Race start timed out: <what>", hides the loading
    // window and goes back to the menu (through GameOver when the race had loaded).
    static void RaceStartTimedOut(std::string_view what);

    // Pause, freeze by time scale and slow motion.
    static void SetPaused(bool paused);
    // Eases the time scale to `timeScale`; with `duration` above 0 it holds there that many seconds of
    // real time and eases back to 1. `callback` runs once the final target is reached, or when a pause,
    // a resume or a freeze ends the easing first.
    static void SetTimeScale(float timeScale, float duration, std::function<void()> callback);
    static void SetTimeScalePaused(bool paused, float timeScale);
    // Back to normal speed at once; a pending slow-motion callback is dropped.
    static void CancelTimeScalePause();

    // The stored interface language (the device's language until one is stored).
    static Engine::SystemLanguage Language();
    // Chinese becomes ChineseSimplified, a language the localization lacks becomes English; the result
    // is stored when it differs and made the active language when the localization has it. Nothing
    // happens while the localization service has not started.
    static void SetLanguage(Engine::SystemLanguage language);
    static unsigned LaunchCounter();
    static bool IsFirstLaunch() { return LaunchCounter() < 2; }
    static Engine::TimeSpan TimeSinceFirstLaunch();
    static unsigned RaceCounter();

    const std::vector<std::shared_ptr<Engine::Prefab>>& Cars() const { return cars; }
    const std::shared_ptr<Engine::Prefab>& GhostCar() const { return ghostCar; }

    // Back to the state of a new process: Menu, no race, no pause, no features, normal speed (tests).
    static void ResetStaticState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnRaceLoad();
    void OnRaceLoaded();
    void OnRaceReady();
    void OnCountdownFinished();
    // Gives ghost car 0 the player's stored run of the race.
    void SetupStoredGhost();
    // The race just ended is kept as the player's run of it: not cancelled, not a replay.
    static bool StoresGhost();
    void ApplyStoredLanguageWhenReady();
    void SubsceneLoaded();
    Engine::Routine LoadMenuScene();
    Engine::Routine LoadCarStandScene();
    Engine::Routine WaitForPlayers();
    Engine::Routine SlowMotion();
    // A race that goes back to the menu with nothing to show in between: its HUD and controls leave
    // with it at once and the loading window covers the change until the menu is in.
    void CoverRaceExit();
    Engine::Routine UncoverRaceExit();
    void ApplicationPausedChanged(bool paused);
    // Stops the slow-motion routine; with `complete` its pending callback runs once.
    static void StopSlowMotion(bool complete);

    int _reviveCount = 0;
    double _loadStartTime = 0.0;
    int _loadedSubscenes = 0;
    bool _languagePending = false;
    Engine::Routine _slowMotion;
    Engine::Routine _readyWait;
    bool _exitCovered = false;
};

} // namespace Game
