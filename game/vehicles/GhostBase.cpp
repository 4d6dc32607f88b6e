/*
 * Steps an object along recorded samples by the race clock. The countdown places it at time 0 and
 * clears the progress; Update then runs the subclass's step first and FollowRun after it.
 */
#include "game/vehicles/GhostBase.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/RecordPath.h"

namespace Game {

ENGINE_REFLECT_BASES(GhostBase, "Game.GhostBase", BASES(GameplayDependent), FIELD(records), FIELD(movingTrans),
                     FIELD(timeScale), FIELD(smoothing), FIELD(timeOffset));

void GhostBase::OnCountdownStart() {
    if (!records.empty()) {
        pathEntry = GetPathEntry(records, 0.0f);
        if (movingTrans)
            movingTrans->SetPositionAndRotation(pathEntry.position, Engine::Quaternion::Euler(pathEntry.rotation));
        totalTime = records.back().time;
    } else {
        totalTime = 0.0f;
    }
    reset = false;
    prevTime = 0.0f;
    progressTime = 0.0f;
}

void GhostBase::Update() {
    if (!gameStarted) return;
    OnGameplayUpdate();
    FollowRun();
}

void GhostBase::FollowRun() {
    const float now = CurrentTime();
    // Also keeps `dt` above zero for the velocity's division.
    if (records.empty() || now <= prevTime) return;
    const float dt = now - prevTime;
    // A race step of 0.02 s at a scale of 1.5 advances the run by 0.03 s. `timeOffset` only shifts
    // the sampled pose and does not build up.
    const float runTime = progressTime + dt * timeScale;
    const PathEntry pose = GetPathEntry(records, runTime + timeOffset);
    if (movingTrans) {
        const float t = Engine::Mathf::Clamp01(smoothing);
        const Engine::Vector3 from = movingTrans->position();
        const Engine::Quaternion rotation =
            Engine::Quaternion::Slerp(movingTrans->rotation(), Engine::Quaternion::Euler(pose.rotation), t);
        // With a smoothing of 0.25 and a gap of 8, the object moves 2 in this frame.
        const Engine::Vector3 to = from + (pose.position - from) * t;
        movingTrans->SetPositionAndRotation(to, rotation);
        velocity = (to - from) / dt;
    }
    progressTime = runTime;
    prevTime = now;
    pathEntry = pose;
    reset = pose.reset;
}

} // namespace Game
