/*
 * Runs a level race from start to payout and scores its goals on the way. StartLevel stores the
 * level, ghost, mode and relay flag in one shared set of statics, starts the race and attaches
 * handlers to the race's events. Those handlers turn drifts, jumps, crashes, checkpoints and the
 * race end into numbers for UpdateGoal, which moves idle goals to succeeded or failed and tells
 * the listeners. OnGameOver then sums the goals into a summary, pays experience and coins and
 * stores the stars, and OnPostGameOver drops the level and detaches the handlers. The first goal
 * is special: it decides whether the level is passed, and its failure ends the race.
 */
#include "game/progression/LevelSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "game/core/ConfigSection.h"
#include "game/core/CameraType.h"
#include "game/core/GameState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "game/online/RaceGhost.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelStart.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/camera/CameraController.h"
#include "game/race/hud/HUD.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/Checkpoint.h"
#include "game/racing/RaceTimeManager.h"
#include "game/track/MapManager.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game {

ENGINE_REFLECT_ENUM(GoalType, "Game.LevelSystem+GoalType", VALUE(FinishRace), VALUE(BeatGhost), VALUE(NoReset),
                    VALUE(PassCheckpoints), VALUE(PerfectStart), VALUE(RaceTime), VALUE(CrashesCount),
                    VALUE(CarType), VALUE(Unused), VALUE(FinishSpeed), VALUE(DriftsCount), VALUE(DriftDistance),
                    VALUE(TotalDriftDistance), VALUE(DriftDuration), VALUE(TotalDriftDuration), VALUE(DriftAngle),
                    VALUE(TotalDriftAngle), VALUE(SpeedyDriftsCount), VALUE(TotalSpeedyDriftDistance),
                    VALUE(ThrillingDriftsCount), VALUE(NitroUseCount), VALUE(FullNitroUseCount),
                    VALUE(TotalNitroDuration), VALUE(JumpsCount), VALUE(JumpDistance), VALUE(TotalJumpDistance),
                    VALUE(JumpDuration), VALUE(TotalJumpDuration), VALUE(SpeedyJumpsDuration),
                    VALUE(SpeedyLandingsCount), VALUE(LoopsCount), VALUE(SpinsCount), VALUE(RollsCount),
                    VALUE(UpsideDownDuration), VALUE(TotalUpsideDownDuration), VALUE(BoosterUseCount),
                    VALUE(BouncerUseCount), VALUE(ObstacleDestroyCount), VALUE(EnemyDestroyCount),
                    VALUE(EliteDestroyCount), VALUE(Unused3), VALUE(BuffsCount));
// Type, target and coins are the listed fields; a goal's state, value, condition and texts are
// runtime data that Reset() rebuilds from them.
ENGINE_REFLECT(LevelGoal, "Game.LevelSystem+Goal", FIELD(type), FIELD(target), FIELD(coins));
ENGINE_REFLECT(LevelSystem::LevelState, "Game.LevelSystem+LevelState", FIELD(configId), FIELD(goalStates),
               FIELD(attempts), FIELD(failures));
ENGINE_REFLECT(LevelSystem::Level, "Game.LevelSystem+Level", FIELD(id), FIELD(name), FIELD(rule), FIELD(chapter),
               FIELD(map), FIELD(track), FIELD(cars), FIELD(checkpoints), FIELD(saveGhost), FIELD(ghost),
               FIELD(goals));
ENGINE_REFLECT(LevelSystem::Settings, "Game.LevelSystem", FIELD(rewardExps));

namespace {

using Tamsol::Storage::Storage;
using Type = RaceEvent::Type;
using EventState = RaceEvent::State;

// State shared by the handlers of one level race. A null `current` means no level race is running,
// and the handlers that score goals return at once.
struct LevelStatics {
    LevelSystem::Settings config;
    std::shared_ptr<LevelSystem::Level> current;
    std::shared_ptr<RaceGhost> currentGhost;
    GameMode mode = GameMode::None;
    bool relayGoals = false;
    std::shared_ptr<const LevelSystem::Summary> summary;
    std::vector<LevelGoal> setGoals; // set outright, outside a level race

    // Counts and angles worked out here rather than read from RaceEventManager. OnGameStart clears
    // the totals; the three values of a single drift are set anew when that drift starts.
    int checkpointsCount = 0;
    int driftsCount = 0;
    int speedyDriftsCount = 0;
    float driftAngle = 0.0f;
    float maxDriftAngle = 0.0f;
    float totalDriftAngle = 0.0f;
    float prevCarRotation = 0.0f;

    // Relayed goals measure from what the race's statistics held when the goal before them
    // succeeded: the statistics themselves are never cleared, as the quests and chapter goals read them.
    std::array<RaceEventManager::Status, static_cast<std::size_t>(Type::Count)> relayBase{};
};

// A function-local static is built on first use, so a call made while other globals are still
// being initialised finds it ready.
LevelStatics& LevelS() {
    static LevelStatics statics;
    return statics;
}

// Gives an empty string when the service is absent or the key has no text; callers take empty as
// "nothing to show" or fall back to another text.
std::string LevelText(const std::string& key) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    std::string text;
    if (localization && localization->TryGetString(key, text)) return text;
    return {};
}

// A number as the default format writes it: "3", "2.5".
std::string GoalNumber(float value) {
    // Seven significant digits with sign, point and exponent fit well within 32 characters. From
    // eight integer digits on the format turns to an exponent: 12345678 becomes "1.234568e+07".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// Distances, durations, angles and speeds have a unit; counts and yes-or-no goals none.
bool HasUnit(GoalType type) {
    switch (type) {
    case GoalType::RaceTime:
    case GoalType::FinishSpeed:
    case GoalType::DriftDistance:
    case GoalType::TotalDriftDistance:
    case GoalType::DriftDuration:
    case GoalType::TotalDriftDuration:
    case GoalType::DriftAngle:
    case GoalType::TotalDriftAngle:
    case GoalType::TotalSpeedyDriftDistance:
    case GoalType::TotalNitroDuration:
    case GoalType::JumpDistance:
    case GoalType::TotalJumpDistance:
    case GoalType::JumpDuration:
    case GoalType::TotalJumpDuration:
    case GoalType::SpeedyJumpsDuration:
    case GoalType::UpsideDownDuration:
    case GoalType::TotalUpsideDownDuration: return true;
    default: return false;
    }
}

// The event's statistics in this race, less what a relayed goal had already counted.
RaceEventManager::Status RelayedStatus(Type type) {
    // A copy, so the subtraction leaves the manager's own figures alone. With 5 jumps in the race
    // and 3 at the moment the previous goal succeeded, the current goal sees 2. The base is zero
    // until a relayed goal succeeds.
    RaceEventManager::Status status = RaceEventManager::GetStatus(type);
    if (!LevelS().relayGoals) return status;
    const RaceEventManager::Status& base = LevelS().relayBase[static_cast<std::size_t>(type)];
    status.times -= base.times;
    status.combos -= base.combos;
    status.totalDuration -= base.totalDuration;
    status.totalDistance -= base.totalDistance;
    return status;
}

// Heading in degrees, or 0 without a player car.
float PlayerYaw() {
    const PlayerCar* car = PlayerCar::Instance();
    return car ? car->transform()->eulerAngles().y : 0.0f;
}

// The races the game has counted, the same counter the game manager keeps.
unsigned RacesCounted() {
    return Storage::GetProperty<unsigned>(RaceFlow::RaceCounterKey, 0u, RaceFlow::GeneralContainer)->Value();
}

// The first goal alone decides. A level without goals is never passed.
bool LevelPassed(const LevelSystem::Level& level) {
    return !level.goals.empty() && level.goals[0].Succeeded();
}

} // namespace

// ---- goals -------------------------------------------------------------------------------------------

GoalCondition LevelGoal::ConditionOf(GoalType type) {
    // How the reported value is held against the target. Types not named here, such as
    // PassCheckpoints and FinishSpeed, are reached from below and so fall to LargerOrEqual.
    switch (type) {
    case GoalType::FinishRace:
    case GoalType::BeatGhost:
    case GoalType::NoReset:
    case GoalType::PerfectStart:
    case GoalType::CarType: return GoalCondition::Equal;
    case GoalType::RaceTime:
    case GoalType::CrashesCount: return GoalCondition::Smaller;
    default: return GoalCondition::LargerOrEqual;
    }
}

// Takes a report while the goal is idle; once succeeded or failed it stays so until Reset().
void LevelGoal::SetValue(float value) {
    if (State != GoalState::Idle) return;
    switch (Condition) {
    case GoalCondition::Equal:
        // The first report settles the goal either way, so an Equal goal must not be reported
        // before its answer is known. The exact comparison of floats works because the reports are
        // whole numbers: 0, 1 or a car type.
        State = value == target ? GoalState::Succeeded : GoalState::Failed;
        Value = value;
        break;
    case GoalCondition::Smaller:
        // Reaching the limit already fails: with a target of 3 crashes the second leaves the goal
        // idle at 2, the third fails it. Success is not decided here, since the value may still
        // grow; UpdateGoal grants it at the race end.
        if (value >= target) {
            State = GoalState::Failed;
            Value = target;
        } else {
            Value = value;
        }
        break;
    case GoalCondition::LargerOrEqual:
        // The value is capped at the target, so a jump of 120 against a target of 100 shows 100.
        // Below the target the goal stays idle and may be reported again.
        if (value >= target) {
            State = GoalState::Succeeded;
            Value = target;
        } else {
            Value = value;
        }
        break;
    }
}

// Must run before a goal is scored: it derives the condition from the type and returns the goal to
// idle, without which SetValue would ignore the new race. The texts are looked up here too, not
// when shown.
void LevelGoal::Reset() {
    State = GoalState::Idle;
    Value = 0.0f;
    Continuous = false;
    Condition = ConditionOf(type);
    // The enum's number is part of the text keys, so reordering GoalType would pair goals with the
    // wrong texts.
    const int number = static_cast<int>(type);
    DescText = LevelText("LEVEL_GOAL_DESC_" + std::to_string(number));
    UnitText = HasUnit(type) ? LevelText("LEVEL_GOAL_UNIT_" + std::to_string(number)) : std::string();
    switch (type) {
    case GoalType::FinishRace:
    case GoalType::BeatGhost:
    case GoalType::NoReset:
    case GoalType::PerfectStart: TargetText.clear(); break;
    case GoalType::RaceTime:
    // With a target of 60 and a unit text of "s" this gives "< 60s"; CrashesCount has no unit, so
    // a target of 3 gives "< 3".
    case GoalType::CrashesCount: TargetText = "< " + GoalNumber(target) + UnitText; break;
    case GoalType::CarType: {
        // The float target carries a car type's number here. The name serves as a text key first
        // and is shown as it is when no translation exists.
        const std::string name = CarSystem::GetLocaleString(static_cast<CarType>(static_cast<int>(target)));
        const std::string translated = LevelText(name);
        TargetText = translated.empty() ? name : translated;
        break;
    }
    default: TargetText = GoalNumber(target) + UnitText; break;
    }
    // The space goes in only between two non-empty parts, so a goal with just one of them gets no
    // stray blank.
    FullDescription = DescText.empty() || TargetText.empty() ? DescText + TargetText : DescText + " " + TargetText;
}

const std::vector<LevelGoal>& LevelGoals::CurrentGoals() {
    // The reference points into the running level or into the separately set list. OnPostGameOver
    // releases the level, so do not keep it beyond the race.
    return LevelS().current ? LevelS().current->goals : LevelS().setGoals;
}

void LevelGoals::SetCurrentGoals(std::vector<LevelGoal> goals) {
    // During a level race this replaces the goals of the level object itself. The new goals are
    // not reset here.
    if (LevelS().current) LevelS().current->goals = std::move(goals);
    else LevelS().setGoals = std::move(goals);
}

bool LevelGoals::RelayGoals() {
    return LevelS().relayGoals;
}

// ---- levels and chapters -------------------------------------------------------------------------------

LevelSystem::LevelState& LevelSystem::Level::State() const {
    // Made on first use and kept, so later reads and writes reach the same object even through a
    // const level. It is normalised on each access, before a caller indexes into it.
    if (!_state) _state = GetLevelState(id);
    NormalizeState(*_state);
    return *_state;
}

int LevelSystem::Level::Stars() const {
    const auto& states = State().goalStates;
    return static_cast<int>(std::count(states.begin(), states.end(), true));
}

void LevelSystem::Level::ResetGoals() {
    for (Goal& goal : goals) goal.Reset();
}

void LevelSystem::Level::UpdateStates(int stars, const std::array<bool, 3>& goalStates) const {
    // A worse run never lowers the stars: with two stored, a one-star run changes nothing. An
    // equal run does replace the stored set, so {true, true, false} can become {true, false,
    // true}.
    if (stars >= Stars()) State().goalStates.assign(goalStates.begin(), goalStates.end());
}

bool LevelSystem::Chapter::Finished() const {
    // A chapter without levels counts as finished, as all_of is true for an empty range;
    // Completed() behaves the same way.
    return std::all_of(levels.begin(), levels.end(), [](const auto& level) { return level->Finished(); });
}

bool LevelSystem::Chapter::Completed() const {
    return std::all_of(levels.begin(), levels.end(), [](const auto& level) { return level->Completed(); });
}

// ---- the level race ------------------------------------------------------------------------------------

const LevelSystem::Settings& LevelSystem::Config() {
    return LevelS().config;
}

void LevelSystem::Init() {
    // Copies the active section; until this has run, Config() returns the default settings.
    LevelS().config = ConfigSection<LevelSystem::Settings>::Active();
}

bool LevelSystem::StartLevel(GameMode mode, std::shared_ptr<Level> level, std::shared_ptr<RaceGhost> ghost,
                             bool relayGoals) {
    // All checks come before the shared state is touched, so a refused start leaves the previous
    // level, ghost and mode in place.
    if (!level) return false;
    const Map* map = MapManager::GetMap(level->map);
    if (!RaceFlow::HasManager() || !map || level->track < 0 || level->track >= static_cast<int>(map->tracks.size()))
        return false;
    LevelStatics& s = LevelS();
    s.current = std::move(level);
    s.currentGhost = std::move(ghost);
    s.relayGoals = relayGoals;
    s.mode = mode;
    // Goals still decided from an earlier attempt would ignore the new race's reports, so they are
    // reset before it starts.
    s.current->ResetGoals();
    // Handed over even when null, so that the ghost car is not left with the ghost of an earlier
    // level.
    if (GhostCar* ghostCar = GhostCar::GetInstance(0)) ghostCar->SetGhost(s.currentGhost);
    RaceFlow::StartRace(mode, s.current->rule, s.current->map, s.current->track, {});
    // The handlers go on after StartRace has returned, so a first start does not score anything
    // raised inside that call.
    AttachEvents();
    return true;
}

// Detaches first, so the old run's handlers hear nothing while the new race is being set up.
// StartLevel takes its pointers by value, which keeps the level and ghost alive while the same
// statics are assigned again.
void LevelSystem::Restart() {
    DetachEvents();
    LevelStatics& s = LevelS();
    if (s.current) StartLevel(s.mode, s.current, s.currentGhost, s.relayGoals);
}

void LevelSystem::AttachEvents() {
    // Keeps one registration per handler however often this is called. A handler registered twice
    // would, for example, count each checkpoint double.
    DetachEvents();
    RaceFlow::OnCountdownStarted.Add(Engine::Delegate<void()>(&LevelSystem::OnCountdownStarted));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(&LevelSystem::OnGameStart));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(&LevelSystem::OnRaceEnd));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(&LevelSystem::OnGameOver));
    RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(&LevelSystem::OnPostGameOver));
    RaceFlow::OnAppPause.Add(Engine::Delegate<void()>(&LevelSystem::OnAppPause));
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(&LevelSystem::OnRaceEvent));
    Checkpoint::OnPass.Add(Engine::Delegate<void(Checkpoint*)>(&LevelSystem::OnCheckpointPass));
    Checkpoint::OnMiss.Add(Engine::Delegate<void(Checkpoint*)>(&LevelSystem::OnCheckpointMiss));
}

// Each delegate is rebuilt from the same function as in AttachEvents in order to match it. The two
// lists must stay in step, or a handler outlives its level race.
void LevelSystem::DetachEvents() {
    RaceFlow::OnCountdownStarted.Remove(Engine::Delegate<void()>(&LevelSystem::OnCountdownStarted));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(&LevelSystem::OnGameStart));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&LevelSystem::OnRaceEnd));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(&LevelSystem::OnGameOver));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(&LevelSystem::OnPostGameOver));
    RaceFlow::OnAppPause.Remove(Engine::Delegate<void()>(&LevelSystem::OnAppPause));
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(&LevelSystem::OnRaceEvent));
    Checkpoint::OnPass.Remove(Engine::Delegate<void(Checkpoint*)>(&LevelSystem::OnCheckpointPass));
    Checkpoint::OnMiss.Remove(Engine::Delegate<void(Checkpoint*)>(&LevelSystem::OnCheckpointMiss));
}

void LevelSystem::UpdateGoal(GoalType type, float value, bool continuous) {
    LevelStatics& s = LevelS();
    if (!s.current) return;
    std::vector<Goal>& goals = s.current->goals;
    if (!s.relayGoals) {
        // Each idle goal of the type takes the report. Walking backwards updates goal 0, whose
        // failure ends the race, after the others; the index is signed so that the loop can stop
        // below 0.
        for (int i = static_cast<int>(goals.size()) - 1; i >= 0; --i) {
            Goal& goal = goals[static_cast<std::size_t>(i)];
            if (goal.type == type && goal.State == GoalState::Idle) UpdateGoal(i, goal, value, continuous);
        }
        return;
    }
    // Relayed goals are worked off in order: the first idle one is the only candidate, and a
    // report of another type is lost. With a drift goal before a jump goal, jumps count for
    // nothing until the drift goal is decided. The break keeps one report from feeding two goals.
    for (std::size_t i = 0; i < goals.size(); ++i) {
        Goal& goal = goals[i];
        if (goal.State != GoalState::Idle) continue;
        if (goal.type == type) {
            UpdateGoal(static_cast<int>(i), goal, value, continuous);
            // The next goal counts only what happens from now on.
            if (goal.Succeeded())
                for (std::size_t t = 0; t < s.relayBase.size(); ++t)
                    s.relayBase[t] = RaceEventManager::GetStatus(static_cast<Type>(t));
        }
        break;
    }
}

void LevelSystem::UpdateGoal(int index, Goal& goal, float value, bool continuous) {
    // The value goes first, as the checks below depend on the state it leaves. For a time limit of
    // 60, a final 55 leaves the goal idle and the race-end check makes it succeed, while 62 has
    // already failed it.
    goal.SetValue(value);
    goal.SetContinuous(continuous);
    if (RaceFlow::CurrentState() == GameState::RaceEnd && goal.State == GoalState::Idle &&
        goal.Condition == GoalCondition::Smaller) {
        // A time or crash limit not exceeded by the end of the race is met.
        goal.SetState(GoalState::Succeeded);
    } else if (index == 0 && goal.State == GoalState::Failed) {
        // The level can no longer be passed once the first goal has failed, so the race stops at
        // once. Other goals may fail without ending it.
        RaceFlow::EndRace(false, 0.5f, CameraType::Static);
    }
    // Raised on each report that reaches an idle goal, also when its state did not change, so
    // listeners can follow the progress.
    LevelGoals::OnGoalUpdate.Invoke(index, goal);
}

void LevelSystem::HandleLevelResult(std::shared_ptr<const Summary> summary) {
    // Stored before the licence system is told, so SummaryData() already returns this race's
    // result during that call.
    LevelS().summary = std::move(summary);
    if (LevelS().mode == GameMode::License) LicenseSystem::HandleLevelResult();
}

std::shared_ptr<LevelSystem::LevelState> LevelSystem::GetLevelState(int id) {
    auto state = std::make_shared<LevelState>();
    state->configId = id;
    return state;
}

std::shared_ptr<LevelSystem::Level> LevelSystem::CurrentLevel() {
    return LevelS().current;
}

bool LevelSystem::RelayGoals() {
    return LevelS().relayGoals;
}

std::shared_ptr<const LevelSystem::Summary> LevelSystem::SummaryData() {
    return LevelS().summary;
}

void LevelSystem::SetCurrentLevel(std::shared_ptr<Level> level) {
    LevelS().current = std::move(level);
}

void LevelSystem::SetSummaryData(std::shared_ptr<const Summary> summary) {
    LevelS().summary = std::move(summary);
}

float LevelSystem::WrapYawChange(float change) {
    // Takes the short way round: from 350 to 10 degrees the raw change is -340 and becomes +20;
    // from 10 to 350 it is 340 and becomes -20. One correction is enough while both yaws lie
    // within the same full turn.
    if (std::fabs(change) > 180.0f) change += change >= 0.0f ? -360.0f : 360.0f;
    return change;
}

// ---- handlers ------------------------------------------------------------------------------------------

void LevelSystem::OnCountdownStarted() {
    // No tip during a replay, nor while the race counter still stands at 0. A level without a
    // description text shows none either.
    if (ReplayState::Playback() || !LevelS().current || RacesCounted() == 0) return;
    const std::string tip = LevelText("LEVEL_DESC_" + std::to_string(LevelS().current->id));
    if (!tip.empty()) HUD::ShowCountdownTip(tip);
}

void LevelSystem::OnGameStart() {
    if (ReplayState::Playback() || !LevelS().current) return;
    LevelStatics& s = LevelS();
    const auto car = CarSystem::CurrentCarModel();
    // This single report settles a car goal. If it is the first goal and the car is the wrong one,
    // the race ends right away.
    UpdateGoal(GoalType::CarType, car ? static_cast<int>(car->Type()) : 0);
    // The race clock gets a limit only when the time goal is the first one; as a later goal it is
    // merely scored.
    if (!s.current->goals.empty() && s.current->goals[0].type == GoalType::RaceTime)
        RaceTimeManager::SetTimeLimit(s.current->goals[0].target);
    s.totalDriftAngle = 0.0f;
    s.checkpointsCount = 0;
    s.driftsCount = 0;
    s.speedyDriftsCount = 0;
    // A base kept from an earlier race would be subtracted from this race's figures.
    s.relayBase = {};
}

void LevelSystem::OnRaceEvent(const std::shared_ptr<RaceEvent>& raceEvent) {
    if (ReplayState::Playback() || !LevelS().current || !raceEvent) return;
    LevelStatics& s = LevelS();
    const RaceEvent& e = *raceEvent;
    const RaceEventManager::Status status = RelayedStatus(e.type);
    const bool start = e.state == EventState::Start;
    switch (e.type) {
    // With a target of 1, the first reset fails the goal for good: the 1 that OnRaceEnd reports
    // later finds it no longer idle.
    case Type::Reset: UpdateGoal(GoalType::NoReset, 0); break;
    case Type::PerfectStart: UpdateGoal(GoalType::PerfectStart, 1); break;
    case Type::EarlyStart:
    case Type::LateStart: UpdateGoal(GoalType::PerfectStart, 0); break;
    case Type::Crash:
        // Later states of the same crash are passed over, so one crash is reported once.
        if (start) UpdateGoal(GoalType::CrashesCount, status.times);
        break;
    case Type::Drift: {
        // The start only takes the reference heading; the angles grow from the drift's following
        // events.
        if (start) {
            s.driftAngle = 0.0f;
            s.maxDriftAngle = 0.0f;
            s.prevCarRotation = PlayerYaw();
            break;
        }
        const float yaw = PlayerYaw();
        const float change = WrapYawChange(yaw - s.prevCarRotation);
        s.driftAngle += change;
        // The total grows only when the drift turns further than before, so swinging back adds
        // nothing. Changes of +30, -10 and +15 give angles of 30, 20 and 35: the maximum ends at
        // 35 and the total gains 30 + 15 = 45.
        if (std::fabs(s.driftAngle) > s.maxDriftAngle) {
            s.maxDriftAngle = std::fabs(s.driftAngle);
            s.totalDriftAngle += std::fabs(change);
        }
        s.prevCarRotation = yaw;
        // Counted once, at the end, and only above 0.5: a drift of exactly 0.5 is left out. The
        // counter advances even when no goal takes the report, so it holds the count of the whole
        // race. Speedy drifts follow the same rule.
        if (e.state == EventState::End && e.duration > 0.5f) UpdateGoal(GoalType::DriftsCount, ++s.driftsCount);
        UpdateGoal(GoalType::TotalDriftDistance, status.totalDistance, true);
        UpdateGoal(GoalType::TotalDriftDuration, status.totalDuration, true);
        UpdateGoal(GoalType::TotalDriftAngle, s.totalDriftAngle, true);
        UpdateGoal(GoalType::DriftDistance, e.distance, true);
        UpdateGoal(GoalType::DriftDuration, e.duration, true);
        UpdateGoal(GoalType::DriftAngle, s.maxDriftAngle, true);
        break;
    }
    case Type::SpeedyDrift:
        if (e.state == EventState::End && e.duration > 0.5f)
            UpdateGoal(GoalType::SpeedyDriftsCount, ++s.speedyDriftsCount);
        UpdateGoal(GoalType::TotalSpeedyDriftDistance, status.totalDistance, true);
        break;
    case Type::ThrillingDrift: UpdateGoal(GoalType::ThrillingDriftsCount, status.times); break;
    case Type::Nitro:
        if (start) UpdateGoal(GoalType::NitroUseCount, status.times);
        else UpdateGoal(GoalType::TotalNitroDuration, status.totalDuration, true);
        break;
    case Type::FullNitro: UpdateGoal(GoalType::FullNitroUseCount, status.times); break;
    case Type::Jump:
        if (start) {
            UpdateGoal(GoalType::JumpsCount, status.times);
        } else {
            UpdateGoal(GoalType::JumpDistance, e.distance, true);
            UpdateGoal(GoalType::TotalJumpDistance, status.totalDistance, true);
            UpdateGoal(GoalType::JumpDuration, e.duration, true);
            UpdateGoal(GoalType::TotalJumpDuration, status.totalDuration, true);
        }
        break;
    case Type::SpeedyJump: UpdateGoal(GoalType::SpeedyJumpsDuration, status.totalDuration, true); break;
    case Type::SpeedyLanding: UpdateGoal(GoalType::SpeedyLandingsCount, status.times); break;
    case Type::Loop: UpdateGoal(GoalType::LoopsCount, status.times); break;
    case Type::Spin: UpdateGoal(GoalType::SpinsCount, status.times); break;
    case Type::Roll: UpdateGoal(GoalType::RollsCount, status.times); break;
    case Type::UpsideDown:
        UpdateGoal(GoalType::UpsideDownDuration, e.duration, true);
        UpdateGoal(GoalType::TotalUpsideDownDuration, status.totalDuration, true);
        break;
    case Type::UseBooster: UpdateGoal(GoalType::BoosterUseCount, status.times); break;
    case Type::UseBouncer: UpdateGoal(GoalType::BouncerUseCount, status.times); break;
    case Type::DestroyObstacle: UpdateGoal(GoalType::ObstacleDestroyCount, status.times); break;
    case Type::DestroyEnemy: UpdateGoal(GoalType::EnemyDestroyCount, status.times); break;
    case Type::DestroyElite: UpdateGoal(GoalType::EliteDestroyCount, status.times); break;
    case Type::CollectBuff: UpdateGoal(GoalType::BuffsCount, status.times); break;
    default: break; // Race, Handbrake, DirectionChange, Beat and NewLap feed no goal
    }
}

void LevelSystem::OnCheckpointPass(Checkpoint*) {
    if (ReplayState::Playback() || !LevelS().current) return;
    // The count moves on whether or not a goal is waiting for it.
    UpdateGoal(GoalType::PassCheckpoints, ++LevelS().checkpointsCount);
}

void LevelSystem::OnCheckpointMiss(Checkpoint* checkpoint) {
    if (ReplayState::Playback() || !LevelS().current) return;
    const auto& goals = LevelS().current->goals;
    // A miss matters only when passing checkpoints is the first goal. That goal is not marked
    // failed here: it stays idle, which LevelPassed already treats as not passed.
    if (goals.empty() || goals[0].type != GoalType::PassCheckpoints) return;
    CameraController* camera = CameraController::Instance();
    // Turns the camera to the missed checkpoint, unless it is already looking at a chosen
    // position.
    if (camera && checkpoint && !camera->LookingAtCustomPos()) camera->LookAt(checkpoint->transform());
    RaceFlow::EndRace(false, 1.5f, CameraType::Static);
}

void LevelSystem::OnRaceEnd() {
    if (ReplayState::Playback() || !LevelS().current) return;
    const PlayerCar* car = PlayerCar::Instance();
    // Final reports for goals that can be judged only now. With relayed goals each one reaches
    // just the first idle goal, so the order of these lines decides which goals can be met
    // together at the finish.
    UpdateGoal(GoalType::FinishRace, 1);
    UpdateGoal(GoalType::BeatGhost, car && car->RacePosition() == 1 ? 1 : 0);
    UpdateGoal(GoalType::NoReset, 1);
    UpdateGoal(GoalType::RaceTime, RaceTimeManager::CurrentTime(), true);
    UpdateGoal(GoalType::CrashesCount, car ? car->CrashesCount() : 0);
    UpdateGoal(GoalType::FinishSpeed, car ? car->CurrentSpeed() : 0.0f, true);
}

void LevelSystem::OnGameOver() {
    if (ReplayState::Playback() || !LevelS().current) return;
    // An own pointer keeps the level alive to the end, even if a call below changes the current
    // level.
    const std::shared_ptr<Level> level = LevelS().current;
    const bool passed = LevelPassed(*level);
    const bool canceled = RaceFlow::GameCanceled();
    const bool byUser = RaceFlow::GameCanceledByUser();

    auto summary = std::make_shared<Summary>();
    int succeeded = 0;
    // The summary has three slots: goals beyond the third are not recorded, and a level with fewer
    // leaves the rest at their defaults.
    for (std::size_t i = 0; i < summary->goalStates.size() && i < level->goals.size(); ++i) {
        summary->goalValues[i] = level->goals[i].Value;
        summary->goalStates[i] = level->goals[i].Succeeded();
        if (summary->goalStates[i]) ++succeeded;
    }
    // Without the first goal there are no stars: {false, true, true} counts two successes but
    // gives 0.
    summary->stars = passed && !canceled ? succeeded : 0;
    // Cancel is kept for the player's own choice; a race cancelled for another reason counts as
    // lost, even if the first goal was met.
    summary->result = canceled && byUser ? GameResult::Cancel
                      : canceled || !passed ? GameResult::Lose
                                            : GameResult::Win;

    // The level's state, the experience and the coins reach the store in one write.
    std::optional<Storage::SaveBatch> payout;
    payout.emplace();
    // Counted for each outcome, cancelled races included.
    level->IncreaseAttempts();
    if (passed && !canceled) {
        if (!level->Finished()) summary->rewardExps = Config().rewardExps;
        // Coins are paid for goals not met before. With {true, false, false} stored and coins of
        // 100, 50 and 50, a run of {true, true, false} pays 50. This must come before
        // UpdateStates, which overwrites the stored states it compares with.
        const auto& stored = level->GoalStates();
        for (std::size_t i = 0; i < summary->goalStates.size() && i < level->goals.size(); ++i)
            if (summary->goalStates[i] && !stored[i]) summary->rewardCoins += level->goals[i].coins;
        level->UpdateStates(summary->stars, summary->goalStates);
    } else if (!level->Finished()) {
        // Failures stop being counted once the level has been finished.
        level->IncreaseFailures();
    }
    ExpSystem::AddExp(summary->rewardExps);
    ShopSystem::GiveCurrency(CurrencyType::Coin, summary->rewardCoins, RaceFlow::CurrentMode());
    HandleLevelResult(summary);
    // Closes the batch by hand, so the result is written before the ghost is handled and before
    // OnLevelEnd's listeners run.
    payout.reset();

    if (summary->result == GameResult::Win && level->saveGhost) RaceGhost::SaveBestGhost();
    // The run is posted whatever the result, while the best ghost above needs a win and a level
    // that asks for it.
    if (const PlayerCar* car = PlayerCar::Instance()) MatchClient::PostGhost(car->Ghost(), {}, {});
    OnLevelEnd.Invoke();
}

// The summary stays readable until here. Afterwards Restart() does nothing, as no level is left;
// the ghost and mode stay until the next StartLevel overwrites them.
void LevelSystem::OnPostGameOver() {
    DetachEvents();
    LevelS().current.reset();
    LevelS().summary.reset();
    LevelS().relayGoals = false;
}

void LevelSystem::OnAppPause() {
    if (ReplayState::Playback() || !LevelS().current) return;
    // While the tutorial is still due, a run interrupted in mid-race is posted at the pause, as
    // the game may not come back to finish it.
    if (TutorialSystem::ShouldEnterTutorial() && RaceFlow::CurrentState() == GameState::Gameplay)
        MatchClient::PostGhost(RaceGhost::FromCurrentRace(false), {}, {});
}

// ---- the level start of the tutorial -------------------------------------------------------------------

bool LevelStart::StartLevel(GameMode mode, const LicenseLevel& level, bool relayGoals) {
    // Races a copy without a ghost, so resetting and scoring the goals leaves the caller's level
    // untouched.
    return LevelSystem::StartLevel(mode, std::make_shared<LicenseLevel>(level), nullptr, relayGoals);
}

void LevelStart::SetRelayGoals(bool relay) {
    // Takes effect at once, even in mid-race, as UpdateGoal and RelayedStatus read the flag on
    // each call.
    LevelS().relayGoals = relay;
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The constant exists for its initialiser, which fills the hook during static initialisation. The
// level is looked up each time the hook is called, so it gives no id outside a level race.
[[maybe_unused]] const bool kLevelSystemHooksFilled = [] {
    RaceGhost::CurrentLevelId = []() -> std::optional<int> {
        const auto level = LevelSystem::CurrentLevel();
        return level ? std::optional<int>(level->id) : std::nullopt;
    };
    return true;
}();
} // namespace

} // namespace Game
