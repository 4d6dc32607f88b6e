#pragma once
// The player's nitro: a gauge that fills while the car drifts or slides, after jumps and from pick-ups,
// and a burn that empties it while the car boosts. It also judges the start: nitro pressed in the last
// second of the countdown is an early start, pressed in the first moments of the race a perfect or a
// late start, each with a speed bonus. Placed once in the race scene; the gauge, the burn and the
// counters are static, the tuning values are the scene object's. On desktop the Space key fires it.
#include "engine/math/Color.h"
#include "game/vehicles/GameplayDependent.h"

#include <memory>

namespace Game {

class RaceEvent;

class NitroManager final : public GameplayDependent {
public:
    // Tuning.
    float driftFactor = 0.6f;          // fill rate factor while drifting or sliding
    float landFactor = 0.35f;          // gauge gained per second of a finished jump
    float speedyFactor = 1.8f;         // multiplier of speedy drifts and speedy jumps
    float maxSpeedGrowth = 30.0f;      // top-speed growth while the nitro burns, km/h
    float accelerationGrowth = 1.0f;   // acceleration growth while the nitro burns
    float perfectTimeThreshold = 0.3f; // seconds: the perfect-start window and the speedy-landing window
    float perfectSpeedGrowth = 30.0f;  // extra km/h of a perfect start
    float speedySpeedGrowth = 10.0f;   // extra km/h of a nitro fired just after landing
    float fullSpeedGrowth = 30.0f;     // extra km/h of a nitro fired with a full gauge
    float fullDurationGrowth = 0.2f;   // seconds added to the burn of a full gauge
    float readyAmount = 0.2f;          // gauge needed to fire, and the least left after a jump
    float startAmount = 0.5f;          // gauge at every countdown start
    float minCollectAmount = 0.05f;    // gauge gained per second when not drifting
    float normalSize = 1.5f;           // flame size of an ordinary nitro
    float enhancedSize = 3.0f;         // flame size of a nitro with a speed bonus
    Engine::Color normalColor{1.0f, 0.949f, 0.0f, 1.0f};
    Engine::Color enhancedColor{1.0f, 0.26f, 0.0f, 1.0f};

    // The scene's nitro, looked up on first use and cached; null when the scene has none.
    static NitroManager* Instance();

    // The nitro button: an early start during the countdown's last second; in the race a burn of the
    // whole gauge once it is ready.
    static void Use();
    // Ends a running burn.
    static void Stop();
    // Adds to the gauge; a negative amount adds nothing.
    static void Add(float amount);
    // Adds to the gauge; a negative share lowers it.
    static void AddByPercentage(float percentage);

    // The gauge, 0..1.
    static float CollectedAmount() { return _collectedAmount; }
    static void SetCollectedAmount(float amount);
    // What is left of the current burn, 0..1.
    static float UsingAmount() { return _usingAmount; }
    static void SetUsingAmount(float amount);
    static bool Full() { return _collectedAmount >= 1.0f; }
    static bool ReadyToUse();
    static bool InUse() { return _inUse; }
    static void SetInUse(bool inUse) { _inUse = inUse; }
    // The burn in use started from a full gauge.
    static bool FullInUse() { return _fullInUse; }
    static void SetFullInUse(bool fullInUse) { _fullInUse = fullInUse; }
    static float CurrentAccelerationGrowth() { return _currentAccelerationGrowth; }
    static float CurrentMaxSpeedGrowth() { return _currentMaxSpeedGrowth; }
    // An early start was made in this countdown.
    static bool EarlyStart() { return _earlyStart; }

    // Nitro uses in the current race, reset when the countdown starts.
    static inline int UseCount = 0;

    // Puts every static back as a process starts (tests).
    static void ResetState();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCountdownStart() override;
    void OnGameStart() override;
    void OnGameplayUpdate() override;
    void OnGameOver() override;

private:
    void Fire();
    void OnCarReset() { Stop(); }
    void OnRaceEvent(const std::shared_ptr<RaceEvent>& event);

    static inline float _collectedAmount = 0.0f;
    static inline float _usingAmount = 0.0f;
    static inline bool _inUse = false;
    static inline bool _fullInUse = false;
    static inline bool _earlyStart = false;
    // The start prompt of the race controls is still on screen: the start has not been judged yet.
    static inline bool _startPromptShown = false;
    static inline float _currentAccelerationGrowth = 0.0f;
    static inline float _currentMaxSpeedGrowth = 0.0f;
};

} // namespace Game
