// The player car's two slip modes. A drift is held with the handbrake (any steering holds it): the car
// turns with the drift torque and is pulled towards where its nose points. A slide is a slip without
// the handbrake (the handbrake let go in a drift, a touch-down, a glancing crash, a throw by a booster
// or bouncer): the slide torque straightens the car until the slip angle is small. Both steer the
// direction of travel towards a slip target: the nose, or the line along a wall the car slides towards.
#include "game/vehicles/PlayerCar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameOptions.h"
#include "game/racing/Booster.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

using Engine::Mathf;
using Engine::Vector3;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Sign(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace

bool PlayerCar::EffectiveSliding() const {
    return Engine::Time::time() - _slideStartTime >= slideStartDuration;
}

float PlayerCar::TimeSinceDriftStarted() const {
    return Engine::Time::time() - _driftStartTime;
}

float PlayerCar::TimeSinceSlideStarted() const {
    return Engine::Time::time() - _slideStartTime;
}

void PlayerCar::UpdateSlipState(int wheelsDown, float slipAngle, int slipSign) {
    const float now = Engine::Time::time();
    if (wheelsDown < 3) {
        _drifting = false;
        _sliding = false;
    } else if (!_allGrounded) {
        // Just came down on three wheels or more.
        _sliding = true;
        _slideStartTime = now;
    } else if (_wasHandbrake) {
        if (!_handbrake) {
            // Let go: the slide takes over the drift.
            _sliding = true;
            _slideStartTime = now;
        } else if (_currentSpeed > stopSlidingSpeed) {
            if (_nitroCountering && now - _handbrakeStartTime > 0.2f) _nitroCountering = false;
            StartOrContinueDrift();
        }
    } else if (_handbrake && _currentSpeed > stopSlidingSpeed) {
        _handbrakeStartTime = now;
        StartOrContinueDrift();
    }

    // The slip ends when the car is slow, nearly straight, or has swung through straight.
    const float R = OffRoadPhysicFactor();
    if (_currentSpeed < stopSlidingSpeed * R || slipAngle < R * stopSlidingAngle ||
        (slipAngle < 90.0f && slipSign == -_slipSign)) {
        _nitroCountering = false;
        if (Booster::ForceBoosting()) {
            _drifting = false;
            _sliding = true;
        } else if (_sliding) {
            _drifting = false;
            _sliding = false;
        }
    }
    if (_drifting && _currentSpeed < stopSlidingSpeed) _drifting = false;
}

void PlayerCar::StartOrContinueDrift() {
    if (!_drifting) {
        // A drift out of a slide keeps the slide's start, so it may be in effect at once.
        if (!_sliding) _driftStartTime = Engine::Time::time();
        _speedyJumping = false;
        _crashedDrift = false;
        _minSlipDistance = kInfinity;
        _speedyDrift = _nitroFactor + _boosterFactor > 0.0f;
    }
    _drifting = true;
    _sliding = false;
}

bool PlayerCar::SlipActive() const {
    return EffectiveDrifting() || _sliding || RaceView::LockedDriftDir() != 0;
}

void PlayerCar::SlipSteering(const Vector3& d, const Vector3& n, float slipAngle, int slipSign) {
    // Beyond the valid angle an undeveloped drift is not steered.
    if (!EffectiveDrifting() && !(slipAngle < slipValidAngle)) return;
    Engine::Transform* trans = transform();
    const Vector3 p = trans->position();
    const Vector3 up = trans->up();
    const Vector3 right = trans->right();
    const Vector3 nose = -trans->forward();
    const float now = Engine::Time::time();
    const float k = PhysicSmoothing();
    const float R = OffRoadPhysicFactor();
    const bool raceEnd = RaceFlow::CurrentState() == GameState::RaceEnd;
    const float sigma = static_cast<float>(slipSign);

    // 1. The pull towards the target: full up to the valid angle, none at 180°.
    const float pull =
        raceEnd ? _currentSpeed / 3.6f * 0.2f
                : slipTargetFactor * std::min(_currentSpeed, CurrentTopSpeed()) / 3.6f *
                      Mathf::Clamp01(1.0f - (_slipAngle - slipValidAngle) / (180.0f - slipValidAngle));
    // 2. A push along the nose while steering into the slip with at most one finger down.
    float push = 0.0f;
    if (InputSign() == slipSign && !raceEnd && Engine::Input::touchCount() <= 1)
        push = _currentSpeed / 3.6f * slipForwardFactor * R *
               Mathf::Clamp01((now - _driftStartTime) / driftStartDuration);

    // 3, 4. A ray from the front corner on the side the nose has swung to, 45° off the travel.
    const Vector3 ray = Planar(Engine::Quaternion::AngleAxis(sigma * 45.0f, n) * d, n);
    const Vector3 origin = p + up * slipRayOrigin.y + nose * slipRayOrigin.z - right * (slipRayOrigin.x * sigma);
    Vector3 target = nose;
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(origin, ray, hit, slipRayLength, SlipRayMask(),
                                 Engine::QueryTriggerInteraction::Ignore)) {
        const Vector3 wall = Planar(hit.normal(), n);
        // Heading almost straight at the wall, the ray's side chooses the way along it.
        const Vector3 heading = Angle(-d, wall) < slipAngleError ? ray : d;
        target = Normalise(Vector3::Cross(wall, Vector3::Cross(heading, wall)));
        _minSlipDistance = std::min(_minSlipDistance, hit.distance());
        _slipDistance = hit.distance();
    } else {
        _slipDistance = kInfinity;
    }

    // 5. Ease the pull, the push and the target.
    _slipForwardAcc = Mathf::Lerp(_slipForwardAcc, push, k);
    _slipTargetAcc = Mathf::Lerp(_slipTargetAcc, pull, k);
    _slipTargetDir = Vector3::Slerp(_slipTargetDir, target, k);

    // 6, 7. The new direction of travel.
    Vector3 v;
    if (!_nitroCountering || InputSign() != 0)
        v = _slipTargetDir * _slipTargetAcc + _velocityDir * (_currentSpeed / 3.6f) + nose * _slipForwardAcc;
    else
        v = Vector3::Slerp(_velocityDir, _slipTargetDir, k);
    _velocityDir = Normalise(v);
}

float PlayerCar::GetDriftTorque() const {
    const float elapsed = Engine::Time::time() - _driftStartTime;
    const float s = static_cast<float>(InputSign());
    // Once the drift is in effect the steering's strength counts; until then full strength.
    const float b = EffectiveDrifting() ? std::fabs(_inputAxis) : 1.0f;
    const float ramp = 0.5f + 0.5f * Mathf::Clamp01(elapsed / driftStartDuration);
    // Without over-drifting, turning further into the slip fades out towards the valid angle.
    float c = 1.0f;
    if (!RaceFlow::FeatureEnabled(GameFeature::OverDrift) && InputSign() == _slipSign)
        c = 1.0f - Mathf::Clamp01(_slipAngle / slipValidAngle);
    return Mathf::Clamp01(_currentSpeed / slowSpeedThreshold) * b * s *
           (driftTorque + offRoadDriftTorque * Mathf::Clamp01(_offRoadFactor)) * ramp * c * 0.2f *
           static_cast<float>(GameOptions::MoveSpeed());
}

float PlayerCar::GetSlideTorque() const {
    const float dt = Engine::Time::fixedDeltaTime();
    if (!EffectiveSliding() || _slipAngle > slipValidAngle || Booster::ForceBoosting()) return 0.0f;
    const float a = (_nitroCountering ? counterNitroTorque : counterSlideTorque) * -static_cast<float>(_slipSign);
    Engine::Transform* trans = transform();
    const float g = SignedAngle(_velocityDir, -trans->forward(), trans->up());
    const float h = _nitroCountering ? 1.0f : Mathf::Clamp01(_currentSpeed / slowSpeedThreshold);
    const float step = dt * a * Mathf::Rad2Deg;
    if (std::fabs(g) >= std::fabs(step) && Sign(step + g) == Sign(g))
        return a * h * Mathf::Clamp01(std::fabs(g) / slipAngleError);
    // A step would cross straight: an almost zero torque lets the slip settle.
    return -g * Mathf::Deg2Rad * dt;
}

void PlayerCar::UpdateSignedSlipAngle(float signedSlip) {
    if (!_drifting && !_sliding) {
        _signedSlipAngle = 0.0f;
        return;
    }
    // Follow the slip through full turns: the step's angle is taken on the side of the last one.
    const float y = std::fmod(_signedSlipAngle, 360.0f);
    float x = signedSlip;
    if ((x < 0.0f && y > 90.0f) || (x < 90.0f && y > 270.0f))
        x += 360.0f;
    else if ((x > 0.0f && y < -90.0f) || (x > -90.0f && y < -270.0f))
        x -= 360.0f;
    _signedSlipAngle += x - y;
}

} // namespace Game
