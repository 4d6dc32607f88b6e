// The player car's jumps: at take-off it picks a stunt (a flip about its pitch axis, a spin about its up
// axis or a roll about its length axis) by whole turns that depend on how fast it took off and how it
// was already turning, and steers its turn rate to end upright. Every completed turn is a race event; a
// landing gives a haptic pulse and the landing sound.
#include "game/vehicles/PlayerCar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Mathf;
using Engine::Vector3;

namespace {

float& AxisValue(Vector3& v, PlayerCar::StuntAxis axis) {
    switch (axis) {
    case PlayerCar::StuntAxis::X: return v.x;
    case PlayerCar::StuntAxis::Y: return v.y;
    case PlayerCar::StuntAxis::Z: break;
    }
    return v.z;
}

float GetValueByStuntAxis(Vector3 v, PlayerCar::StuntAxis axis) {
    return AxisValue(v, axis);
}

RaceEvent::Type StuntEvent(PlayerCar::StuntAxis axis) {
    switch (axis) {
    case PlayerCar::StuntAxis::X: return RaceEvent::Type::Loop;
    case PlayerCar::StuntAxis::Y: return RaceEvent::Type::Spin;
    case PlayerCar::StuntAxis::Z: break;
    }
    return RaceEvent::Type::Roll;
}

// The largest turn rate of the last steps picks the axis; ties go to the roll.
PlayerCar::StuntAxis DominantAxis(const Vector3& rates) {
    const float ax = std::fabs(rates.x), ay = std::fabs(rates.y), az = std::fabs(rates.z);
    if (ax > ay && ax > az) return PlayerCar::StuntAxis::X;
    if (ay > az && ay > ax) return PlayerCar::StuntAxis::Y;
    return PlayerCar::StuntAxis::Z;
}

} // namespace

void PlayerCar::SetStuntAngle(float angle, StuntAxis axis) {
    if (_jumping) {
        _stuntDuration = _jumpingDuration;
    } else {
        _targetStuntAngle = angle;
        _targetStuntAxis = axis;
    }
    _desiredStuntAngle = angle;
    _stuntAxis = axis;
    _stuntStartAngle = _stuntAngle = GetValueByStuntAxis(transform()->eulerAngles(), axis);
}

void PlayerCar::UpdateJump(int wheelsDown, bool inAir, bool partlyDown, float slipAngle, const Vector3& stepVelocity) {
    if (!inAir && !partlyDown) return;
    const float dt = Engine::Time::fixedDeltaTime();
    if (!_jumping) {
        // Take-off.
        _jumpingDuration = 0.0f;
        _stuntDuration = 0.0f;
        _stuntsCount = 0;
        _speedyDrift = false;
        _speedyJumping = _nitroFactor + _boosterFactor > 0.0f;
        VibrationManager::Haptic(VibrationManager::HapticTypes::MediumImpact);
    }
    // At take-off, and again when a partly landed car leaves the ground altogether.
    if (!_jumping || (inAir && !_inAir)) SetupStunt(slipAngle, stepVelocity.y);

    if (wheelsDown != 0) return;
    // A whole turn counts once the car is three quarters round.
    if (std::fabs(_stuntAngle - _stuntStartAngle) - static_cast<float>(_stuntsCount) * 360.0f > 270.0f) {
        RaceEventManager::Trigger(StuntEvent(_stuntAxis), RaceEvent::State::Complete);
        ++_stuntsCount;
    }
    if (std::fabs(_desiredStuntAngle - _stuntAngle) > 10.0f) _stuntDuration += dt;
    if (!partlyDown) _currentTorque = Vector3::Lerp(_currentTorque, Vector3::zero(), 7.0f * dt);
    _landingVelocity = stepVelocity;
    // A tenth of the remaining angle per step, at most 7 rad/s.
    AxisValue(_currentTorque, _stuntAxis) =
        std::clamp((_desiredStuntAngle - _stuntAngle) * Mathf::Deg2Rad / dt / 10.0f, -7.0f, 7.0f);
    _jumpingDuration += dt;
}

void PlayerCar::SetupStunt(float slipAngle, float vy) {
    Vector3 average = Vector3::zero();
    if (_angularVelocities.Count() > 0) {
        for (const Vector3& rate : _angularVelocities)
            average += rate;
        average = average / static_cast<float>(_angularVelocities.Count());
    }
    const Vector3 e = transform()->eulerAngles();
    const StuntAxis axis = DominantAxis(average);
    // The most whole turns the take-off allows.
    int turns = 0;
    switch (axis) {
    case StuntAxis::X:
        turns = vy >= 5.0f && (_jumping || (e.x >= 45.0f && e.x <= 315.0f)) ? 1 : 0;
        break;
    case StuntAxis::Y:
        turns = vy >= 5.0f && (_jumping || _nitroFactor + _boosterFactor >= 1.0f) ? 2 : 0;
        break;
    case StuntAxis::Z:
        if (_jumping)
            turns = vy < 1.0f ? 0 : (vy < 5.0f ? 1 : 2);
        else
            turns = vy < 1.0f || e.z > 330.0f || e.z < 30.0f || slipAngle > 10.0f ? 0 : (vy < 5.0f ? 1 : 2);
        break;
    }
    _stuntAxis = axis;

    // A stunt trigger passed on the ground prescribes this take-off's stunt, when the car is not
    // slipping much; it is used up either way.
    if (std::fabs(_targetStuntAngle) > 0.1f) {
        if (slipAngle < 30.0f) {
            _desiredStuntAngle = _targetStuntAngle;
            _stuntAxis = _targetStuntAxis;
            _stuntAngle = _stuntStartAngle;
        }
        _targetStuntAngle = 0.0f;
        return;
    }

    const float t = GetValueByStuntAxis(_currentTorque, axis);
    const float whole = std::trunc(std::fabs(t)) * (t < 0.0f ? -1.0f : 1.0f);
    const float m = std::clamp(whole, -static_cast<float>(turns), static_cast<float>(turns));
    const float gy = Engine::Physics::gravity().y;
    _estimatedJumpTime = gy != 0.0f ? -vy / gy * 2.0f : 0.0f;
    const float start = GetValueByStuntAxis(e, axis);
    _stuntStartAngle = _stuntAngle = start;
    const float D = start + m * 360.0f;
    _desiredStuntAngle = D;
    // A flip or roll ends close to upright.
    if (axis != StuntAxis::Y)
        _desiredStuntAngle +=
            90.0f * (std::cos(D * Mathf::Deg2Rad) - 1.0f) * (std::sin(D * Mathf::Deg2Rad) >= 0.0f ? 1.0f : -1.0f);
}

void PlayerCar::LandingFeedback(bool inAir) {
    if (inAir || !_inAir) return;
    VibrationManager::Haptic(VibrationManager::HapticTypes::HeavyImpact);
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundManager::Sound::Landing, std::min(1.0f, std::fabs(_landingVelocity.y) / 20.0f), transform());
}

void PlayerCar::UpdateStuntAngle(bool jumping) {
    if (jumping)
        _stuntAngle += Engine::Time::fixedDeltaTime() * GetValueByStuntAxis(_currentTorque, _stuntAxis) * Mathf::Rad2Deg;
    else
        _stuntAngle = 0.0f;
}

void PlayerCar::ResetSlipAndStunts() {
    _nitroCountering = false;
    _slipForwardAcc = _slipTargetAcc = 0.0f;
    _slipTargetDir = Vector3::zero();
    _signedSlipAngle = 0.0f;
    _slipDistance = std::numeric_limits<float>::infinity();
    _jumpingDuration = _stuntDuration = 0.0f;
    _estimatedJumpTime = 0.0f;
    _stuntAxis = StuntAxis::X;
    _stuntStartAngle = _stuntAngle = _targetStuntAngle = _desiredStuntAngle = 0.0f;
    _stuntsCount = 0;
    _landingVelocity = Vector3::zero();
}

} // namespace Game
