/*
 * Runs the time limit and progress of a stage race. A game start resets the checkpoints, and the
 * one marked triggerOnStart passes itself; the others wait for a player-layer collider. Goal,
 * mode, passed count and repair amount are static, so each checkpoint continues from what the
 * previous one left. Messages and segment changes are delayed through named invokes.
 */
#include "game/racing/StageCheckpoint.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "game/track/Layers.h"
#include "game/core/RaceFlow.h"
#include "game/track/RaceHooks.h"
#include "game/racing/TrackSegment.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

#include <string>

namespace Game {

namespace {
constexpr const char* kShowObjective = "ShowObjective";
constexpr const char* kUpdateSegments = "UpdateSegments";
constexpr float kObjectiveDelay = 3.0f;
constexpr float kObjectiveSeconds = 3.0f;
constexpr float kSegmentsDelay = 1.0f;

std::string Translate(const char* key) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    // Without a localization service the key itself becomes the text.
    return localization ? localization->GetString(key) : std::string(key);
}
} // namespace

void StageCheckpoint::Awake() {
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &StageCheckpoint::OnGameStart));
    if (boss) {
        // Remembers the enemy actually subscribed to, so OnDestroy unsubscribes from that one even
        // if the public boss field is changed later.
        _subscribedBoss = boss;
        boss->OnDamaged.Add(Engine::Delegate<void()>(this, &StageCheckpoint::OnBossDamaged));
    }
}

void StageCheckpoint::OnDestroy() {
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &StageCheckpoint::OnGameStart));
    if (_subscribedBoss)
        _subscribedBoss->OnDamaged.Remove(Engine::Delegate<void()>(this, &StageCheckpoint::OnBossDamaged));
}

void StageCheckpoint::OnEnable() {
    ++s_totalCount;
}

void StageCheckpoint::OnDisable() {
    --s_totalCount;
}

void StageCheckpoint::OnGameStart() {
    // This has to be cleared before the Trigger call below, which returns at once on a checkpoint
    // already passed.
    _triggered = false;
    s_mode = Mode::Standard;
    s_repairHp = 0;
    if (!triggerOnStart) {
        if (model) model->SetActive(true);
        return;
    }
    // Only the start checkpoint zeroes the count, and it does so before Trigger raises it to 1.
    // The mode is Standard by then, so the first limit is the current race time plus this
    // checkpoint's seconds.
    s_passedCount = 0;
    Trigger();
    if (model) model->SetActive(false);
    // Trigger skips its objective message for the start checkpoint, so it is scheduled here.
    // Cancelling first keeps a pending message from an earlier start from showing as well.
    CancelInvoke(kShowObjective);
    Invoke(kShowObjective, [this] { ShowObjective(); }, kObjectiveDelay);
}

void StageCheckpoint::OnBossDamaged() {
    RaceHooks::WinRace();
}

void StageCheckpoint::OnTriggerEnter(Engine::Collider* other) {
    if (other && other->gameObject()->layer() == Layers::Player()) Trigger();
}

void StageCheckpoint::Trigger() {
    if (_triggered || !RaceHooks::InGameplay()) return;
    const Goal goal = boss ? Goal::DestroyBoss : Goal::ReachInTime;
    // With a limit of 60 s, a race time of 50 s and 30 s to give, Cumulative sets the limit to 90
    // s and keeps the unused 10 s, while Standard sets it to 80 s.
    if (s_mode == Mode::Cumulative)
        RaceHooks::SetTimeLimit(RaceHooks::TimeLimit() + time);
    else
        RaceHooks::SetTimeLimit(RaceHooks::CurrentTime() + time);
    if (!triggerOnStart) {
        if (model) model->SetActive(false);
        RaceHooks::PlayWellDone();
        // Compares with the goal of the checkpoint passed before, so s_goal may be overwritten
        // only after this. The delayed ShowObjective reads s_goal when it fires and sees the new
        // goal.
        if (goal != s_goal) {
            CancelInvoke(kShowObjective);
            Invoke(kShowObjective, [this] { ShowObjective(); }, kObjectiveDelay);
        }
        // Halves go to the even neighbour: 12.5 shows as 12 and 13.5 as 14.
        const int seconds = static_cast<int>(Engine::Mathf::RoundHalfToEven(time));
        if (s_mode == Mode::Cumulative)
            RaceHooks::ShowOffsetSeconds(seconds);
        else
            RaceHooks::ShowRestSeconds(seconds);
        if (s_repairHp > 0)
            if (PlayerCar* car = PlayerCar::Instance()) car->AddHp(static_cast<float>(s_repairHp));
        if (!TrackSegment::Placed().empty()) {
            CancelInvoke(kUpdateSegments);
            Invoke(kUpdateSegments, [this] { UpdateSegments(); }, kSegmentsDelay);
        }
    }
    s_goal = goal;
    ++s_passedCount;
    _triggered = true;
}

void StageCheckpoint::ShowObjective() {
    const char* key = nullptr;
    if (s_goal == Goal::ReachInTime) key = "REACH_THE_END_IN_TIME";
    if (s_goal == Goal::DestroyBoss) key = "DESTROY_THE_BOSS";
    if (key) RaceHooks::ShowTip(Translate(key), "OBJECTIVE", kObjectiveSeconds);
}

void StageCheckpoint::UpdateSegments() {
    const auto& segments = TrackSegment::Placed();
    // Trigger has already counted this checkpoint. After the start one and one more, n is 2:
    // segment 0 is hidden, segment 2 is shown and segment 1 is left as it is. Indices outside the
    // chain give null and are skipped.
    const int n = s_passedCount;
    const auto at = [&segments](int index) -> TrackSegment* {
        if (index < 0 || index >= static_cast<int>(segments.size())) return nullptr;
        return segments[static_cast<size_t>(index)].get();
    };
    if (TrackSegment* behind = at(n - 2)) behind->SetVisible(false);
    if (TrackSegment* ahead = at(n)) ahead->SetVisible(true);
}

ENGINE_REFLECT_ENUM(StageCheckpoint::Goal, "Game.StageCheckpoint+Goal", VALUE(ReachInTime), VALUE(DestroyBoss));
ENGINE_REFLECT_ENUM(StageCheckpoint::Mode, "Game.StageCheckpoint+Mode", VALUE(Standard), VALUE(Cumulative));
ENGINE_REFLECT_BASES(StageCheckpoint, "Game.StageCheckpoint", BASES(Engine::Component), FIELD(time), FIELD(boss),
                     FIELD(triggerOnStart), FIELD(model));

} // namespace Game
