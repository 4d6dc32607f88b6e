#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/GameplayDependent.h"
#include "game/core/PathEntry.h"
#include "game/core/RecordEntry.h"

#include <vector>

namespace Game {

// Moves an object along a recorded run in step with the race clock: the base of the ghost cars and
// of the replay. The run's time advances `timeScale` run seconds per race second; the object covers
// `smoothing` of the way to the run's pose each frame.
class GhostBase : public GameplayDependent {
public:
    // The run to follow.
    std::vector<RecordEntry> records;
    // The transform that is moved.
    Engine::Ref<Engine::Transform> movingTrans;
    // The pose of the last step.
    PathEntry pathEntry;
    // The movement of the last step per second of race time.
    Engine::Vector3 velocity = Engine::Vector3::zero();
    // The last sample's time, taken at the countdown.
    float totalTime = 0.0f;
    // Race time of the last step.
    float prevTime = 0.0f;
    // How far into the run the object is, in run seconds.
    float progressTime = 0.0f;
    // Run seconds per race second.
    float timeScale = 1.0f;
    // Share of the way to the run's pose covered per frame (1: exactly on it).
    float smoothing = 1.0f;
    // Added to the run time when the pose is taken.
    float timeOffset = 0.0f;
    // The pose's reset flag.
    bool reset = false;

protected:
    void Update() override;
    void OnCountdownStart() override;

    // One step along the run; nothing without samples or while the race clock stands.
    void FollowRun();
};

} // namespace Game
