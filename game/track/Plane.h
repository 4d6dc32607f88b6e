#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Game {

// Flies a scene object in a straight line: at every countdown it goes back to its start, waits `delay`
// seconds of game time, then speeds up towards `speed`.
class Plane final : public Engine::Component {
public:
    float speed = 300.0f;
    // Seconds of game time before it sets off.
    float delay = 0.0f;
    // The direction of flight in the object's own frame.
    Engine::Vector3 forward = Engine::Vector3::forward();

    float CurrentSpeed() const { return _currentSpeed; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnCountdownStart();
    void OnGameOver();

    Engine::Transform* _trans = nullptr;
    Engine::Vector3 _position = Engine::Vector3::zero();
    Engine::Vector3 _direction = Engine::Vector3::forward();
    float _startTime = 0.0f;
    float _currentSpeed = 0.0f;
};

} // namespace Game
