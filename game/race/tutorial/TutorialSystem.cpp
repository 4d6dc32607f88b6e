/*
 * Leads a new player through the tutorials as static flows driven by events. Each flow subscribes
 * handlers when it starts, and the handler that ends it unsubscribes and stores the finished step.
 * While the first run is on, the end handlers of the handling level, the intro and the first race
 * hand over to ContinueFirstRun, which waits for the menu before starting what follows. The state
 * is static and outlives a race, so each exit has to clear its flags and remove its handlers, or
 * the next race inherits them.
 */
#include "game/race/tutorial/TutorialSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "game/core/ConfigSection.h"
#include "game/core/GameFeature.h"
#include "game/core/GameState.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/storage/Storage.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/RewardPopup.h"
#include "game/race/camera/CameraController.h"
#include "game/race/controls/GameControls.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/LevelGoals.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/InGameTutorial.h"
#include "game/racing/MapInfo.h"
#include "game/track/TrackInfo.h"
#include "game/vehicles/Dashboard.h"
#include "game/vehicles/LifeBar.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Game {

// The names listed here are the text that goes into the stored list through GetKey, so renaming a
// value would make steps already stored under the old name read as unfinished. Count is only the
// number of steps and has no entry.
ENGINE_REFLECT_ENUM(TutorialStep, "Game.TutorialStep", VALUE(Intro), VALUE(Handling), VALUE(FirstRace), VALUE(FirstBox),
                    VALUE(Strategy), VALUE(Rank), VALUE(InstallPart), VALUE(Review));
ENGINE_REFLECT(TutorialSystemConfig, "Game.TutorialSystem", FIELD(initialLevel), FIELD(ghosts), FIELD(cameraSequence),
               FIELD(initialMatch));

namespace {
// The default is an empty list, so a player with nothing stored reads as having finished no step.
auto FinishedProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(TutorialSystem::FinishedTutorialsKey, {},
                                                                            TutorialSystem::Container);
}
} // namespace

const TutorialSystemConfig& TutorialSystem::Config() {
    return ConfigSection<TutorialSystemConfig>::Active();
}

void TutorialSystem::SetTutorialStatus(TutorialStep step, std::string_view status) {
    OnTutorialChange.Invoke(step, std::string(status));
}

// Returned by value: changing the result does not touch the stored list, which only FinishTutorial
// extends.
std::vector<std::string> TutorialSystem::FinishedTutorials() {
    return FinishedProperty()->Value();
}

std::string TutorialSystem::GetKey(TutorialStep step) {
    return std::string(Engine::EnumName(step));
}

bool TutorialSystem::CheckFinished(TutorialStep step) {
    const std::string name = GetKey(step);
    const std::vector<std::string> names = FinishedTutorials();
    // A step without a name counts as unfinished, whatever the list holds.
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

void TutorialSystem::FinishTutorial(TutorialStep step) {
    const std::string name = GetKey(step);
    // A step without a name is neither stored nor announced.
    if (name.empty()) return;
    // A step already stored is not stored again.
    if (!CheckFinished(step)) {
        // The list is copied, extended and set back as a whole; Save comes after SetValue so that
        // the new list is what gets written.
        auto finished = FinishedProperty();
        std::vector<std::string> names = finished->Value();
        names.push_back(name);
        finished->SetValue(std::move(names));
        finished->Save();
    }
    // Raised outside the check above, so finishing a step a second time leaves the storage alone
    // but still notifies the listeners.
    OnTutorialFinish.Invoke(step);
}

// One stored step of the three is enough to make this false. A player who finished the handling
// level and then quit before the intro is not led through the first run at the next start.
bool TutorialSystem::ShouldEnterTutorial() {
    return !CheckFinished(TutorialStep::Intro) && !CheckFinished(TutorialStep::Handling) &&
           !CheckFinished(TutorialStep::FirstRace);
}

void TutorialSystem::Init() {
    if (!_enterAtStartUp || _handling || !ShouldEnterTutorial()) return;
    // A new player's first run: the handling level, then (back in the menu) the intro when a run to
    // replay is configured, the first race, and the review waiting for the free box.
    _firstRun = true;
    // _firstRun is set before this call because the handling race's end reads it to decide whether
    // the intro follows.
    StartHandling();
}

namespace {
bool InMenu() {
    return RaceFlow::CurrentState() == GameState::Menu;
}
} // namespace

// `next` is the earliest step to try, not a fixed choice. With Intro and no recorded run
// configured, the first branch fails and the first race starts instead; with FirstRace the intro
// is passed over even when it is configured and unfinished; with Review, or once the first race is
// stored, only the review remains.
Engine::Routine TutorialSystem::ContinueFirstRun(TutorialStep next) {
    // The next step starts once the race just ended is over and the game is back in the menu.
    co_yield Engine::Wait::Until(std::function<bool()>(&InMenu));
    co_yield Engine::Wait::SecondsRealtime(1.0);
    // Reset may have cleared the flag during the waits; the routine then ends without starting
    // anything.
    if (!_firstRun) co_return;
    // The list is tested for emptiness first, since reading entry 0 of an empty vector is
    // undefined.
    const bool introConfigured = !Config().ghosts.empty() && !Config().ghosts[0].GetRecords().empty();
    if (next == TutorialStep::Intro && introConfigured && !CheckFinished(TutorialStep::Intro)) {
        InitIntroTutorial();
    } else if (next != TutorialStep::Review && !CheckFinished(TutorialStep::FirstRace)) {
        InitFirstRaceTutorial();
    } else {
        // The first run is over as soon as the review is waiting for its box: the review's end
        // starts no further step.
        _firstRun = false;
        InitReviewTutorial();
    }
}

void TutorialSystem::StartHandling() {
    SetTutorialStatus(TutorialStep::Handling, "start");
    // A failed start returns before _handling is set and the handlers are added, so none of them
    // waits for a race that never began.
    if (!LevelStart::StartLevel(GameMode::None, Config().initialLevel, true)) {
        Engine::Debug::LogError("The handling tutorial's level cannot be started");
        return;
    }
    _handling = true;
    RaceFlow::SetSkipSummary(true);
    ApplyNoDamage();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(&TutorialSystem::OnHandlingCountdown));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(&TutorialSystem::OnHandlingRaceEnd));
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(&TutorialSystem::OnHandlingRaceEvent));
    LevelGoals::OnGoalUpdate.Add(Engine::Delegate<void(int, const LevelGoal&)>(&TutorialSystem::OnHandlingGoalUpdate));
}

// The car may wake only once the race has loaded: its collisions cost nothing from then on, and the
// value it had is kept to be given back.
void TutorialSystem::ApplyNoDamage() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    // This runs at the level's start and again at the countdown, so the value is saved only once.
    // With a damage of 5, the first call saves 5 and writes 0; without the flag the second call
    // would save that 0, and the race's end would give back 0.
    if (!_damageSaved) {
        _savedCollisionDamage = car->collisionDamage;
        _damageSaved = true;
    }
    car->collisionDamage = 0.0f;
}

void TutorialSystem::OnHandlingCountdown() {
    // Covers a car that did not exist yet when StartHandling made the first call.
    ApplyNoDamage();
    InGameTutorial::ShowWindow(true);
}

void TutorialSystem::OnHandlingRaceEvent(const std::shared_ptr<RaceEvent>& raceEvent) {
    if (!raceEvent || raceEvent->type != RaceEvent::Type::Drift) return;
    const PlayerCar* car = PlayerCar::Instance();
    // The hint needs a drift still being steered and longer than ReleaseHintDrift: at exactly 2.5
    // seconds it does not show yet.
    if (!car || car->InputSign() == 0 || car->TimeSinceDriftStarted() <= ReleaseHintDrift) return;
    // No hint while the race is held, as it is during the health tip.
    if (RaceFlow::TimeScalePaused()) return;
    HUD::ShowTutorialTip("RELEASE_TIP", 1.0f);
}

void TutorialSystem::OnHandlingRaceEnd() {
    InGameTutorial::ShowWindow(false);
    // The step is stored at any end of this race, whether or not its goals were met.
    FinishTutorial(TutorialStep::Handling);
    SetTutorialStatus(TutorialStep::Handling, "pass");
    // The saved damage goes back before the flag is cleared, and only if it was saved; otherwise
    // the car would receive a stale or zero value.
    if (PlayerCar* car = PlayerCar::Instance(); car && _damageSaved) car->collisionDamage = _savedCollisionDamage;
    _damageSaved = false;
    _handling = false;
    LevelStart::SetRelayGoals(false);
    Unsubscribe();
    if (_firstRun) StartRoutine(ContinueFirstRun(TutorialStep::Intro));
}

// Mirrors the four subscriptions of StartHandling. A handler added there needs its removal here,
// or it goes on running in later races.
void TutorialSystem::Unsubscribe() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(&TutorialSystem::OnHandlingCountdown));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&TutorialSystem::OnHandlingRaceEnd));
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(&TutorialSystem::OnHandlingRaceEvent));
    LevelGoals::OnGoalUpdate.Remove(
        Engine::Delegate<void(int, const LevelGoal&)>(&TutorialSystem::OnHandlingGoalUpdate));
}

// Clears the flows without storing a step or reporting a status. The car's damage is restored
// while _damageSaved still says that there is a value to restore.
void TutorialSystem::Reset() {
    Unsubscribe();
    if (PlayerCar* car = PlayerCar::Instance(); car && _damageSaved) car->collisionDamage = _savedCollisionDamage;
    _handling = false;
    _damageSaved = false;
    _enterAtStartUp = false;
    _healthTip = false;
    LevelStart::SetRelayGoals(false);
    EndIntro();
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&TutorialSystem::OnFirstRaceEnd));
    _firstRace = false;
    BoxSystem::OnBoxOpen.Remove(Engine::Delegate<void(BoxType, const std::string&)>(&TutorialSystem::OnBoxOpen));
    RewardPopup::OnPopupHidden.Remove(Engine::Delegate<void()>(&TutorialSystem::OnReviewPopupHidden));
    _review = ReviewPhase::Off;
    // Also stops a ContinueFirstRun that is still waiting, which checks this flag when it wakes.
    _firstRun = false;
}

// With no host the routine is dropped and none of its steps run.
void TutorialSystem::StartRoutine(Engine::Routine routine) {
    // The tutorial's routines run on the game manager and count real time, so they go on while the
    // race is held.
    if (Engine::Component* host = RaceFlow::RoutineHost()) host->StartRoutine(std::move(routine));
}

// ---- the handling level's goals ------------------------------------------------------------------

namespace {

// A number as the default format writes it: "3", "2.5".
std::string Number(float value) {
    char buffer[32];
    // Seven significant digits without trailing zeros: 3.0 gives "3" and 2.5 gives "2.5". The
    // longest results, with sign and exponent, stay well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

} // namespace

// A goal described as "Drift" with value 2.5 and target 3 reads "Drift 2.5/3"; with the Equal
// condition it reads just "Drift".
std::string TutorialSystem::GoalText(const LevelGoal& goal) {
    if (goal.Condition == GoalCondition::Equal) return goal.DescText;
    return goal.DescText + " " + Number(goal.Value) + "/" + Number(goal.target);
}

void TutorialSystem::OnHandlingGoalUpdate(int index, const LevelGoal& goal) {
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    if (goal.State == GoalState::Succeeded) {
        if (index > 0) {
            // The race ends at the next finish line.
            MapInfo* map = MapInfo::Loaded();
            TrackInfo* track = map ? map->GetTrackInfo() : nullptr;
            // The lap count is cut down to where the car is now: Laps() of 1 gives 2 laps when the
            // checkpoint has been reached and 1 when it has not.
            if (PlayerCar* car = PlayerCar::Instance(); track && car)
                track->laps = car->Laps() + (car->CheckpointReached() ? 1 : 0);
        }
        // The routine waits a second before it touches the objective, so the succeeded goal shown
        // below stays readable for that time before the next one replaces it.
        StartRoutine(ShowCurrentGoal(1.0f, false));
        color = GraphicManager::HealthyColor();
    }
    HUD::ShowObjectiveTip(GoalText(goal), "TUTORIAL_OBJECTIVE", color, 0.0f, 0);
}

Engine::Routine TutorialSystem::ShowCurrentGoal(float delay, bool resetPriority) {
    co_yield Engine::Wait::SecondsRealtime(delay);
    // Read after the wait, so a goal that succeeded during the delay is already skipped.
    const std::vector<LevelGoal>& goals = LevelGoals::CurrentGoals();
    // Open means any state but Succeeded, so a failed goal is shown here too.
    const auto open = std::find_if(goals.begin(), goals.end(),
                                   [](const LevelGoal& goal) { return goal.State != GoalState::Succeeded; });
    if (open == goals.end()) {
        HUD::HideObjectiveTip(false);
        co_return;
    }
    if (resetPriority) HUD::HideObjectiveTip(false);
    HUD::ShowObjectiveTip(GoalText(*open), "TUTORIAL_OBJECTIVE", Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0);
}

// ---- the health tip --------------------------------------------------------------------------------

void TutorialSystem::ShowHealthTip() {
    // Clears a hint such as the release tip, which would otherwise share the screen with the
    // health tip.
    HUD::HideTutorialTip(false);
    StartRoutine(HealthTipRoutine());
}

// Eases the bar towards `goal` by a share of the remaining gap each frame. At 60 frames a second
// the share is 10/60, so from 1 towards 3 the first frame reaches about 1.33, and the steps shrink
// from there.
Engine::Routine TutorialSystem::ScaleLifeBar(float goal) {
    Dashboard* dashboard = Dashboard::Instance();
    Engine::Ref<LifeBar> bar = dashboard ? dashboard->lifeBar.get() : nullptr;
    const Engine::Vector3 target{goal, goal, goal};
    while (bar) {
        Engine::Transform* transform = bar->transform();
        const Engine::Vector3 scale = transform->localScale();
        const Engine::Vector3 gap = target - scale;
        // Shrinking steps only creep up on the target, so the last 0.01 is closed by setting it
        // exactly, which also ends the loop.
        if (gap.magnitude() <= 0.01f) {
            transform->SetLocalScale(target);
            co_return;
        }
        // Unscaled time keeps the animation at normal speed while the race crawls. The clamp makes
        // a frame longer than 0.1 seconds land on the target instead of overshooting it.
        transform->SetLocalScale(scale + gap * std::clamp(Engine::Time::unscaledDeltaTime() * 10.0f, 0.0f, 1.0f));
        co_yield Engine::Wait::NextFrame();
    }
}

Engine::Routine TutorialSystem::HealthTipRoutine() {
    _healthTip = true;
    HUD::ShowObjectiveTip("FTUX_HEALTH", "TUTORIAL", Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 1);
    // From here game time runs at 0.02 of real time, which is why the waits below count real
    // seconds: one second of game time would last 50.
    RaceFlow::SetTimeScalePaused(true, HealthTipTimeScale);
    if (CameraController* camera = CameraController::Instance()) camera->ShowMask(0.8f, 0);
    if (GameControls* controls = GameControls::Instance()) controls->HideControlButtons();
    co_yield Engine::Wait::SecondsRealtime(1.0);
    co_yield ScaleLifeBar(3.0f);
    co_yield Engine::Wait::SecondsRealtime(1.0);
    co_yield ScaleLifeBar(1.0f);
    HUD::ShowObjectiveTip("FTUX_OBSTACLES", "ATTENTION", GraphicManager::DangerColor(), 0.0f, 1);
    co_yield Engine::Wait::SecondsRealtime(1.0);
    // The instances are looked up again after the waits rather than kept across them. Buttons and
    // view come back before the time scale does, so the player has the controls when the race
    // speeds up.
    if (GameControls* controls = GameControls::Instance()) controls->ShowControlButtons();
    if (CameraController* camera = CameraController::Instance()) camera->HideMask();
    RaceFlow::SetTimeScalePaused(false, 0.0f);
    _healthTip = false;
    StartRoutine(ShowCurrentGoal(5.0f, true));
}

// ---- the intro -------------------------------------------------------------------------------------

void TutorialSystem::InitIntroTutorial() {
    const std::vector<RaceGhost>& ghosts = Config().ghosts;
    // The flow can also be started by a designer event, without ContinueFirstRun's check, so the
    // recorded run is verified again here.
    if (ghosts.empty() || ghosts[0].GetRecords().empty()) {
        Engine::Debug::LogError("The intro tutorial has no recorded run to replay");
        return;
    }
    // Drops an intro already under way, so that its handlers are not subscribed twice.
    EndIntro();
    SetTutorialStatus(TutorialStep::Intro, "start");
    if (TouchController* touch = TouchController::Instance()) touch->SetEnabled(false);
    SetupIntroReplay(ghosts[0].GetRecords(), Config().cameraSequence);
    ChapterSystem::StartChapter(nullptr);
    // The intro's own body, when the game has that car.
    if (PlayerCar* car = PlayerCar::Instance(); car && static_cast<int>(RaceFlow::CarTemplates().size()) > IntroBody)
        car->SetBody(IntroBody, true);
    RaceFlow::SetSkipSummary(true);
    _intro = IntroPhase::WaitingForStart;
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(&TutorialSystem::OnIntroGameStart));
}

void TutorialSystem::OnIntroGameStart() {
    // Works once: left subscribed, it would turn the start of every later race into a replay.
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(&TutorialSystem::OnIntroGameStart));
    RaceFlow::SetFeatureEnabled(GameFeature::Nitro, false);
    if (MapInfo* map = MapInfo::Loaded()) map->SetCheckpoint(0);
    HUD::HideGameplayHud();
    InGameTutorial::ShowWindow(true);
    // No hint of an earlier lesson is left on the overlay, only its skip button.
    if (InGameTutorial* overlay = InGameTutorial::Instance()) {
        overlay->HideAllTutorials();
        overlay->ShowSkipButton();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->MuteGameplaySound();
        sound->Play(SoundManager::Music::Intro, 1.0f);
    }
    // The phase is set before listening begins, because OnIntroReplayEnd ignores an end reported
    // in any other phase.
    _intro = IntroPhase::Replaying;
    WatchReplayEnd(true);
}

void TutorialSystem::OnIntroReplayEnd() {
    // Only the first end of a running replay hands over; the phase moves on to Driving below, so a
    // repeated call does nothing.
    if (_intro != IntroPhase::Replaying) return;
    WatchReplayEnd(false);
    SetTutorialStatus(TutorialStep::Intro, "play_end");
    if (SoundManager* sound = SoundManager::Instance()) sound->RestoreGameplaySound();
    if (CameraController* camera = CameraController::Instance()) camera->Dim();
    CutOffReplay();
    // Set after the cut-off, which places the car at the end of the run, so the player takes over
    // there already moving.
    if (PlayerCar* car = PlayerCar::Instance()) car->SetSpeed(IntroHandOverSpeed);
    InGameTutorial::HideSkip();
    // The player drives from here: the touches steer again.
    if (TouchController* touch = TouchController::Instance()) touch->SetEnabled(true);
    StartRecorder();
    if (Dashboard* dashboard = Dashboard::Instance()) dashboard->gameObject()->SetActive(true);
    _intro = IntroPhase::Driving;
    // Subscribed only at the handover, so a race that ends during the replay does not store the
    // intro as finished.
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(&TutorialSystem::OnIntroRaceEnd));
}

void TutorialSystem::OnIntroRaceEnd() {
    EndIntro();
    InGameTutorial::ShowWindow(false);
    FinishTutorial(TutorialStep::Intro);
    SetTutorialStatus(TutorialStep::Intro, "pass");
    if (_firstRun) StartRoutine(ContinueFirstRun(TutorialStep::FirstRace));
}

// Shared by a restart, the normal end and Reset, so it has to work from any phase. The replay's
// end is listened for only while Replaying, and only then is the listening stopped.
void TutorialSystem::EndIntro() {
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(&TutorialSystem::OnIntroGameStart));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&TutorialSystem::OnIntroRaceEnd));
    if (_intro == IntroPhase::Replaying) WatchReplayEnd(false);
    _intro = IntroPhase::Off;
}

// ---- the first race --------------------------------------------------------------------------------

void TutorialSystem::InitFirstRaceTutorial() {
    ChapterSystem::StartChapter(nullptr);
    RaceFlow::SetFeatureEnabled(GameFeature::Turn, false);
    SetTutorialStatus(TutorialStep::FirstRace, "start");
    // A repeated start, for instance from a designer event, must not add the handler twice, or one
    // race end would be handled twice.
    if (!_firstRace) RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(&TutorialSystem::OnFirstRaceEnd));
    _firstRace = true;
}

void TutorialSystem::OnFirstRaceEnd() {
    // A race the player left keeps the flow waiting for the next.
    if (RaceFlow::GameCanceledByUser()) return;
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&TutorialSystem::OnFirstRaceEnd));
    _firstRace = false;
    // Here the listeners hear "pass" before the step is stored; the handling level and the intro
    // store it first.
    SetTutorialStatus(TutorialStep::FirstRace, "pass");
    FinishTutorial(TutorialStep::FirstRace);
    if (_firstRun) StartRoutine(ContinueFirstRun(TutorialStep::Review));
}

// ---- the review ------------------------------------------------------------------------------------

void TutorialSystem::InitReviewTutorial() {
    // A second call while a review is waiting changes nothing, which keeps the box handler single.
    if (_review != ReviewPhase::Off) return;
    _review = ReviewPhase::WaitingForBox;
    BoxSystem::OnBoxOpen.Add(Engine::Delegate<void(BoxType, const std::string&)>(&TutorialSystem::OnBoxOpen));
}

void TutorialSystem::OnBoxOpen(BoxType type, const std::string& /*source*/) {
    // Other boxes leave the handler in place, and the review goes on waiting for a free one.
    if (_review != ReviewPhase::WaitingForBox || type != BoxType::Free) return;
    BoxSystem::OnBoxOpen.Remove(Engine::Delegate<void(BoxType, const std::string&)>(&TutorialSystem::OnBoxOpen));
    _review = ReviewPhase::WaitingForPopup;
    // Listening starts only after the free box has opened, so popups hidden before it do not
    // complete the review.
    RewardPopup::OnPopupHidden.Add(Engine::Delegate<void()>(&TutorialSystem::OnReviewPopupHidden));
}

void TutorialSystem::OnReviewPopupHidden() {
    RewardPopup::OnPopupHidden.Remove(Engine::Delegate<void()>(&TutorialSystem::OnReviewPopupHidden));
    // Set before the step is finished, so listeners of OnTutorialFinish already see ReviewRunning
    // as false.
    _review = ReviewPhase::Off;
    FinishTutorial(TutorialStep::Review);
}

namespace {
// The tutorial flows, for the designer events of scene objects (the level's trigger volumes).
[[maybe_unused]] const bool kTutorialCommandsRegistered = [] {
    // Runs during static initialisation for its side effect; the constant itself carries no
    // information. The flows are registered under these strings, so a renamed method should keep
    // its old string for the events that use it.
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&TutorialSystem::ShowHealthTip>("Game.TutorialSystem", "ShowHealthTip");
    registry.Register<&TutorialSystem::InitIntroTutorial>("Game.TutorialSystem", "InitIntroTutorial");
    registry.Register<&TutorialSystem::InitFirstRaceTutorial>("Game.TutorialSystem", "InitFirstRaceTutorial");
    registry.Register<&TutorialSystem::InitReviewTutorial>("Game.TutorialSystem", "InitReviewTutorial");
    return true;
}();
} // namespace

} // namespace Game
