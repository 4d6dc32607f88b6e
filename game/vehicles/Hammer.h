#pragma once
// A weapon that smashes: when a target comes in reach its head swings down onto it, sides alternating
// while it has not come back to rest, and each body it hits takes one blow per swing.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/Weapon.h"

#include <vector>

namespace Game {

class Hammer : public Weapon {
public:
    float interval = 0.5f;      // a whole swing, seconds
    float handleLength = 3.5f;
    Engine::Ref<Engine::Transform> handle; // the shaft, stretched with the stroke

    void ResetStatus() override;
    int SmashSign() const { return _smashSign; }
    Engine::Rigidbody* Target() const { return _target.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void Idle();
    Engine::Routine Smash();
    bool Smashed(const Engine::Rigidbody* body) const;

    Engine::Ref<Engine::Rigidbody> _rigid;
    Engine::Vector3 _position = Engine::Vector3::zero();
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
    Engine::Vector3 _idlePosition = Engine::Vector3::zero();
    Engine::Vector3 _smashPosition = Engine::Vector3::zero();
    int _smashSign = 0;
    Engine::Ref<Engine::Rigidbody> _target;
    std::vector<Engine::Ref<Engine::Rigidbody>> _smashedTargets;
};

} // namespace Game
