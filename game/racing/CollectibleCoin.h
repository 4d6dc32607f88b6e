#pragma once
// A coin on the road: it spins while on screen, is picked up by the player car driving through it and,
// while the coin magnet is on, flies to the car once the car comes within MagnetRange.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Game {

class VisibilityWatcher;

class CollectibleCoin final : public Engine::Component {
public:
    static constexpr float MagnetRange = 30.0f;

    // The spinning coin model.
    Engine::Ref<VisibilityWatcher> model;

    // Coins picked up in this race.
    static int CollectedAmount() { return _collectedAmount; }
    // Switches the coin magnet on for `time` more seconds: from now when it is off, else added to
    // what is left.
    static void AddMagnetTime(float time);
    // The game time until which the magnet is on; 0 when it is off.
    static float MagnetTime() { return _magnetTime; }

    // The magnet has taken this coin (it flies to the car).
    bool Magnetized() const { return _magnetizedTime > 0.0f; }
    // Spinning and the magnet run only while the model is visible or the magnet has taken the coin.
    bool Updating() const { return _updating; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnCountdownStart();
    void OnGameOver();
    void OnVisibilityChange();
    bool ModelVisible() const;

    Engine::Ref<Engine::Transform> _trans;
    // The place at creation, kept under the parent: a track segment that is hidden and shown again
    // moves its coins with it.
    Engine::Vector3 _position = Engine::Vector3::zero();
    float _angle = 0.0f;
    float _magnetizedTime = 0.0f;
    // The per-frame work is switched by this flag rather than the component's enabled flag: a disabled
    // component would no longer hear the car enter its trigger volume.
    bool _updating = false;

    static inline int _collectedAmount = 0;
    static inline float _magnetTime = 0.0f;
};

} // namespace Game
