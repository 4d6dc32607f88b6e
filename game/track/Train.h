#pragma once

#include "engine/core/Component.h"
#include "game/core/Hook.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class Rigidbody;
}

namespace Game {

// A rigid body that runs straight ahead along its forward axis and makes timed stops in a repeating
// cycle, slowing before each stop and speeding up after it over `bufferDistance`. During the countdown
// it runs in at full speed so that it passes its start position as the race starts.
class Train final : public Engine::Component {
public:
    // Seconds of the race countdown, which a train starting on the countdown is set back by (filled by
    // the countdown).
    static inline constinit Hook<float()> CountdownDuration;

    struct Stop {
        // Distance to drive from the previous stop (or from the start) to this one.
        float distance = 0.0f;
        // Seconds standing.
        float duration = 0.0f;
    };

    // Share of the cruising speed below which the train never crawls when it closes on a stop or
    // leaves one, so that it reaches the stop and gets going again.
    static constexpr float MinimumSpeedFactor = 0.05f;

    float speed = 50.0f;
    float bufferDistance = 10.0f;
    std::vector<Stop> stops;

    float CurrentSpeed() const { return _currentSpeed; }
    float DrivenDistance() const { return _drivenDistance; }
    int StopIndex() const { return _stopIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void OnCountdownStart();
    void OnGameStart();
    void OnGameOver();
    Engine::Vector3 Position() const;

    Engine::Vector3 _initialPos = Engine::Vector3::zero();
    Engine::Transform* _transform = nullptr;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Vector3 _lastPos = Engine::Vector3::zero();
    float _currentSpeed = 0.0f;
    float _drivenDistance = 0.0f;
    float _stopDuration = 0.0f;
    int _stopIndex = 0;
};

} // namespace Game
