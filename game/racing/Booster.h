#pragma once
// A stunt volume that boosts the player car: speed at entry, then a booster boost with its growths of
// acceleration and top speed for `duration` seconds (while the car is inside, for a duration of 0). A
// `forward` vector other than zero also redirects the car. The boost state is shared by all boosters.
#include "engine/math/Vector3.h"
#include "game/racing/StuntTrigger.h"

namespace Game {

class Booster final : public StuntTrigger {
public:
    float duration = 0.5f;           // seconds; 0: while inside boosters
    float speedGrowth = 30.0f;       // km/h added at entry
    float accelerationGrowth = 1.0f;
    float maxSpeedGrowth = 30.0f;
    Engine::Vector3 forward = Engine::Vector3::zero(); // local; its length scales the speed

    static bool Boosting() { return _boosting; }
    // Tests of what reads the boost set it directly.
    static void SetBoosting(bool boosting) { _boosting = boosting; }
    // A booster has redirected the car: it slides, without the slide's torque, until the boost ends.
    static bool ForceBoosting() { return _forceBoosting; }
    static void SetForceBoosting(bool force) { _forceBoosting = force; }
    static float CurrentAccelerationGrowth() { return _currentAccelerationGrowth; }
    static float CurrentMaxSpeedGrowth() { return _currentMaxSpeedGrowth; }
    // Ends the shared boost.
    static void Stop();
    // Puts the shared state back as a process starts (tests).
    static void ResetState();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
    void OnCarReset() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    static inline bool _boosting = false;
    static inline bool _forceBoosting = false;
    static inline float _currentAccelerationGrowth = 0.0f;
    static inline float _currentMaxSpeedGrowth = 0.0f;
    static inline int _totalContacts = 0;
    static inline float _startTime = 0.0f;
    static inline float _duration = 0.0f;
};

} // namespace Game
