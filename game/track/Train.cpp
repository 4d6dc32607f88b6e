/*
 * Drives a train through the phases of a race and, while racing, through a small state machine
 * over its stops. The static RaceFlow events switch the component on, place it and switch it off;
 * FixedUpdate does the moving in between. The phase of a stop is not stored as such but follows
 * from `_stopDuration`, `_drivenDistance` and the current stop, so these must be reset together,
 * as OnGameStart does.
 */
#include "game/track/Train.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceFlow.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT(Train::Stop, "Game.Train+Stop", FIELD(distance), FIELD(duration));
ENGINE_REFLECT_BASES(Train, "Game.Train", BASES(Engine::Component), FIELD(speed), FIELD(bufferDistance), FIELD(stops));

void Train::Awake() {
    // Disabled until the countdown starts; the event subscriptions below still reach a disabled
    // component and turn it on.
    SetEnabled(false);
    _transform = transform();
    _rigidbody = gameObject()->GetComponent<Engine::Rigidbody>();
    _initialPos = _transform->position();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Train::OnCountdownStart));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &Train::OnGameStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Train::OnGameOver));
}

void Train::OnDestroy() {
    // The events are static and outlive the train, so each delegate added in Awake is taken out
    // again; one left behind would call into a destroyed object.
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Train::OnCountdownStart));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &Train::OnGameStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Train::OnGameOver));
}

Engine::Vector3 Train::Position() const {
    return _rigidbody ? _rigidbody->position() : _transform->position();
}

void Train::OnCountdownStart() {
    SetEnabled(true);
    // At cruising speed it reaches its start position as the countdown ends.
    _transform->SetPosition(_initialPos - _transform->forward() * (speed * CountdownDuration()));
}

void Train::OnGameStart() {
    // Snaps to the exact start, dropping any drift from the run-in, and makes it the origin of the
    // distance measured from here on.
    _transform->SetPosition(_initialPos);
    _lastPos = _initialPos;
    _currentSpeed = speed;
    _drivenDistance = 0.0f;
    _stopDuration = 0.0f;
    _stopIndex = 0;
}

void Train::OnGameOver() {
    SetEnabled(false);
}

void Train::FixedUpdate() {
    const Engine::Vector3 forward = _transform->forward();
    if (RaceFlow::CurrentState() == GameState::Countdown) {
        // Returning here leaves the driven distance untouched, so the run-in does not count
        // towards the first stop.
        if (_rigidbody) _rigidbody->SetVelocity(forward * speed);
        return;
    }
    if (stops.empty()) {
        _currentSpeed = speed;
    } else {
        // Keeps the index valid if the list has become shorter since the last step.
        _stopIndex = std::clamp(_stopIndex, 0, static_cast<int>(stops.size()) - 1);
        const Stop& stop = stops[static_cast<std::size_t>(_stopIndex)];
        const float buffer = bufferDistance > 0.0f ? bufferDistance : 1.0f;
        // With speed 50, buffer 10 and a stop at 100, the train does 25 at 95 driven, and 2.5 at
        // 99.9, where the minimum factor takes over from 0.01.
        if (_stopDuration <= 0.0f && stop.distance > _drivenDistance) {
            // Closing on the stop: slower the nearer it is.
            const float factor = Engine::Mathf::Clamp01((stop.distance - _drivenDistance) / buffer);
            _currentSpeed = speed * std::max(factor, MinimumSpeedFactor);
        } else if (_stopDuration < stop.duration) {
            _currentSpeed = 0.0f;
            // Zeroed on each standing step, so both the speeding up and the distance to the next
            // stop count from here.
            _drivenDistance = 0.0f;
            _stopDuration += Engine::Time::fixedDeltaTime();
        } else if (_drivenDistance < bufferDistance) {
            // Leaving: faster with the distance rolled since standing.
            _currentSpeed = speed * std::max(Engine::Mathf::Clamp01(_drivenDistance / buffer), MinimumSpeedFactor);
        } else {
            // `_drivenDistance` is kept: the buffer just rolled is part of the way to the next
            // stop. After the last stop the index wraps to 0.
            _stopDuration = 0.0f;
            _stopIndex = (_stopIndex + 1) % static_cast<int>(stops.size());
        }
    }
    if (_rigidbody) _rigidbody->SetVelocity(forward * _currentSpeed);
    const Engine::Vector3 position = Position();
    _drivenDistance += (position - _lastPos).magnitude();
    _lastPos = position;
}

} // namespace Game
