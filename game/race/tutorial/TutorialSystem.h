#pragma once
// The first-run tutorial: which tutorial steps the player has finished (stored in the game storage), the
// status reports that analytics turns into tracking events, and the handling tutorial, a licence level a
// new player drives at once after start-up with no collision damage and no summary screen.
#include "engine/core/Event.h"
#include "game/progression/LevelStart.h"
#include "game/race/tutorial/TutorialStep.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct RaceEvent;

// The tutorials' section of the configuration asset.
struct TutorialSystemConfig {
    LicenseLevel initialLevel; // the handling tutorial level
};

class TutorialSystem {
public:
    static constexpr std::string_view Container = "Tutorials";
    static constexpr std::string_view DataContainerKey = Container;
    static constexpr std::string_view FinishedTutorialsKey = "FinishedTutorials";
    // Seconds a drift must last, still steering, before the release hint shows.
    static constexpr float ReleaseHintDrift = 2.5f;

    static const TutorialSystemConfig& Config();

    // Called once by start-up after the menu scenes have loaded: a new player starts the handling level
    // when the game's start-up enters the tutorial (the game does, unless it has a race of its own to run;
    // a bare game manager, as tests make, does not).
    static void Init();
    static void SetEnterAtStartUp(bool enter) { _enterAtStartUp = enter; }

    // Raised by SetTutorialStatus whenever a step reports a status ("start", "play", "pass"...).
    static inline Engine::Event<TutorialStep, const std::string&> OnTutorialChange;
    // Raised when a step is marked finished.
    static inline Engine::Event<TutorialStep> OnTutorialFinish;
    static void SetTutorialStatus(TutorialStep step, std::string_view status);

    static std::vector<std::string> FinishedTutorials();
    static std::string GetKey(TutorialStep step);
    // The step's name is in the stored list of finished tutorials.
    static bool CheckFinished(TutorialStep step);
    // Adds the step's name to the stored list of finished tutorials (once), saves it and raises
    // OnTutorialFinish.
    static void FinishTutorial(TutorialStep step);
    // None of the intro, handling and first-race steps is finished: the player is new.
    static bool ShouldEnterTutorial();

    // The handling race is loaded or running.
    static bool HandlingRunning() { return _handling; }
    static const LicenseLevel& HandlingLevel() { return Config().initialLevel; }

    // Ends a handling flow without finishing it and forgets the start-up choice (tests).
    static void Reset();

private:
    static void StartHandling();
    static void ApplyNoDamage();
    static void OnHandlingCountdown();
    static void OnHandlingRaceEvent(const std::shared_ptr<RaceEvent>& raceEvent);
    static void OnHandlingRaceEnd();
    static void Unsubscribe();

    static inline bool _handling = false;
    static inline bool _enterAtStartUp = false;
    static inline bool _damageSaved = false;
    static inline float _savedCollisionDamage = 0.0f;
};

} // namespace Game
