#pragma once
// The first-run tutorial: which tutorial steps the player has finished (stored in the game storage), the
// status reports that analytics turns into tracking events, and the handling tutorial, a licence level a
// new player drives at once after start-up with no collision damage and no summary screen.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/Hook.h"
#include "game/core/RecordEntry.h"
#include "game/core/ReplayState.h"
#include "game/core/types/BoxType.h"
#include "game/online/RaceGhost.h"
#include "game/progression/LevelStart.h"
#include "game/race/tutorial/TutorialStep.h"
#include "game/track/Match.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct RaceEvent;
struct LevelGoal;

// The tutorials' section of the configuration asset.
struct TutorialSystemConfig {
    LicenseLevel initialLevel; // the handling tutorial level
    // Entry 0 is the recorded run the intro replays.
    std::vector<RaceGhost> ghosts;
    // The camera script of the intro's replay.
    std::vector<detail::ReplaySequenceItem> cameraSequence;
    // Kept with the configuration; no code reads it.
    Match initialMatch;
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
    // The first-run tutorial race is the first thing this start does (it comes next and the start
    // enters it).
    static bool EntersAtStartUp() { return _enterAtStartUp && ShouldEnterTutorial(); }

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

    // ---- the handling level's goals, one at a time ----
    // A goal of the handling level changed: shows it (in the healthy colour once succeeded) as the
    // objective; a succeeded second goal ends the race at the next finish line and the next open goal
    // follows a second later.
    static void OnHandlingGoalUpdate(int index, const LevelGoal& goal);
    // After `delay` seconds of real time, the first goal not yet succeeded as the objective (after
    // hiding the one on screen when `resetPriority`), or no objective when all have succeeded.
    static Engine::Routine ShowCurrentGoal(float delay, bool resetPriority);
    // The objective text of a goal: its description, with "value/target" after it unless it is exact.
    static std::string GoalText(const LevelGoal& goal);

    // ---- health tip ----
    // The race held at a crawl while the life bar grows and shrinks under "FTUX_HEALTH", then
    // "FTUX_OBSTACLES"; the race goes on and the current goal comes back five seconds later.
    static void ShowHealthTip();
    static constexpr float HealthTipTimeScale = 0.02f;
    static bool HealthTipRunning() { return _healthTip; }

    // ---- the intro, the first race and the review ----
    // The intro: the first chapter race opens on a cinematic replay of the configured run (the touch
    // controller off, the in-race layer hidden, the skip button shown, the intro music); at the replay's
    // end the player takes over at 150 km/h and drives on to the finish, which stores the intro step.
    static void InitIntroTutorial();
    // The first race: the latest chapter race with steering off; its end not cancelled by the player
    // stores the first-race step.
    static void InitFirstRaceTutorial();
    // The review: the reward popup of the free box, once hidden, stores the review step.
    static void InitReviewTutorial();
    static bool IntroRunning() { return _intro != IntroPhase::Off; }
    static bool FirstRaceRunning() { return _firstRace; }
    static bool ReviewRunning() { return _review != ReviewPhase::Off; }
    // A new player's first run is leading through the handling level, the intro and the first race.
    static bool FirstRunRunning() { return _firstRun; }
    // What the review waits for: a box opened, then the reward popup hidden.
    static void OnBoxOpen(BoxType type, const std::string& source);

    // What the intro asks of the game's flow above: enter a cinematic replay of `records` with the camera
    // script `sequence`; end it with the player car where the run ends; start the recorder; and be told
    // when the replay reaches the end of its run (on: listen, off: stop listening).
    static inline constinit Hook<void(const std::vector<RecordEntry>&, const std::vector<detail::ReplaySequenceItem>&)>
        SetupIntroReplay;
    static inline constinit Hook<void()> CutOffReplay;
    static inline constinit Hook<void()> StartRecorder;
    static inline constinit Hook<void(bool)> WatchReplayEnd;
    // The race time of the running replay's last recorded frame; negative when no replay with frames runs.
    static inline constinit Hook<float()> ReplayEndTime;
    // Called by the flow at the end of the intro's replay.
    static void OnIntroReplayEnd();
    // The player car's speed when the intro's replay hands over, km/h.
    static constexpr float IntroHandOverSpeed = 150.0f;
    // The temporary body of the intro's car.
    static constexpr int IntroBody = 8;

    // Ends a handling flow without finishing it and forgets the start-up choice (tests).
    static void Reset();

private:
    enum class IntroPhase { Off, WaitingForStart, Replaying, Driving };
    enum class ReviewPhase { Off, WaitingForBox, WaitingForPopup };
    static Engine::Routine HealthTipRoutine();
    static Engine::Routine ScaleLifeBar(float goal);
    static void OnIntroGameStart();
    static void OnIntroRaceEnd();
    static void EndIntro();
    static void OnFirstRaceEnd();
    static void OnReviewPopupHidden();
    static void StartRoutine(Engine::Routine routine);
    static Engine::Routine ContinueFirstRun(TutorialStep next);
    static void StartHandling();
    static void ApplyNoDamage();
    static void OnHandlingCountdown();
    static void OnHandlingRaceEvent(const std::shared_ptr<RaceEvent>& raceEvent);
    static void OnHandlingRaceEnd();
    static void Unsubscribe();

    static inline bool _handling = false;
    static inline bool _healthTip = false;
    static inline bool _firstRun = false;
    static inline IntroPhase _intro = IntroPhase::Off;
    static inline bool _firstRace = false;
    static inline ReviewPhase _review = ReviewPhase::Off;
    static inline bool _enterAtStartUp = false;
    static inline bool _damageSaved = false;
    static inline float _savedCollisionDamage = 0.0f;
};

} // namespace Game
