#pragma once
// The checkpoint of a stage race built from track segments: passing it sets or extends the race's time
// limit, shows the seconds gained, repairs the car by the banked pit-stop amount and streams the
// segments ahead into view. With a boss it makes the race a boss fight: destroying the boss wins.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Game {

class Enemy;

class StageCheckpoint final : public Engine::Component {
public:
    enum class Goal { ReachInTime = 0, DestroyBoss = 1 };
    enum class Mode { Standard = 0, Cumulative = 1 };

    // Seconds of time limit this checkpoint gives.
    float time = 0.0f;
    Engine::Ref<Enemy> boss;
    // The start checkpoint of the stage race (set by the race loader on the first segment's one).
    bool triggerOnStart = false;
    // The visible arch.
    Engine::Ref<Engine::GameObject> model;

    // Checkpoints passed in this race, the start one included.
    static int PassedCount() { return s_passedCount; }
    // Enabled stage checkpoints.
    static int TotalCount() { return s_totalCount; }
    static Goal CurrentGoal() { return s_goal; }
    static Mode CurrentMode() { return s_mode; }
    static int RepairHp() { return s_repairHp; }
    static void SetMode(Mode mode) { s_mode = mode; }
    static void AddRepairHp(int hp) { s_repairHp += hp; }

    bool Triggered() const { return _triggered; }
    // Passes the checkpoint: only once per race and only in gameplay.
    void Trigger();
    void ShowObjective();
    void UpdateSegments();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnGameStart();
    void OnBossDamaged();

    Engine::Ref<Enemy> _subscribedBoss;
    bool _triggered = false;

    static inline int s_passedCount = 0;
    static inline int s_totalCount = 0;
    static inline Goal s_goal = Goal::ReachInTime;
    static inline Mode s_mode = Mode::Standard;
    static inline int s_repairHp = 0;
};

} // namespace Game
