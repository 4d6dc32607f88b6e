// What the player sees of the player car itself, each frame: head lights that switch on in the dark,
// brake lights, wheels that spin, steer into the slip and fold sideways in long jumps, skid marks under
// slipping wheels, wheel smoke and the burnout smoke, and two global shader values for the levels'
// materials. Nothing here feeds back into the driving model.
#include "game/vehicles/PlayerCar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "game/race/sound/SoundManager.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/Skidmarks.h"

#include <algorithm>

namespace Game {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// Particle systems are optional: a null one is skipped. The rate is replaced by a constant, which
// is the form Rate() reads back.
void SetRate(Engine::ParticleSystem* particles, float rate) {
    if (particles) particles->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(rate);
}

// The cast only reaches emission() for reading. A missing system counts as rate 0, so callers can
// ease from the result without a check.
float Rate(const Engine::ParticleSystem* particles) {
    return particles ? const_cast<Engine::ParticleSystem*>(particles)->emission().rateOverTime.constant : 0.0f;
}

} // namespace

// The state is recorded even without a body, because UpdateLights() compares against _headLightOn
// and not against the body's lamps.
void PlayerCar::SetHeadLights(bool active) {
    if (_currentBody) _currentBody->SetHeadLights(active);
    _headLightOn = active;
}

void PlayerCar::SetBrakeLights(bool active) {
    if (_currentBody) _currentBody->SetBrakeLights(active);
}

// UpdateWheels() must run before UpdateParticles(), which turns this frame's _skidmarkIntensity
// into smoke. During a burnout the head lights and the shader values keep their last state.
void PlayerCar::UpdatePresentation() {
    if (_burningOut) {
        UpdateWheels();
        UpdateParticles();
        return;
    }
    UpdateLights();
    UpdateWheels();
    UpdateParticles();
    UpdateShaderProperties();
}

// Takes the brightness from the light probes around the car. Without probes or a body nothing is
// measured and the lights stay as they are.
void PlayerCar::UpdateLights() {
    const auto probes = Engine::LightmapSettings::lightProbes();
    if (!probes || probes->count() == 0 || !_currentBody) return;
    Engine::SphericalHarmonicsL2 sh;
    Engine::LightProbes::GetInterpolatedProbe(transform()->position(), _currentBody->BodyRenderer(), sh);
    float sums[3] = {0.0f, 0.0f, 0.0f};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 9; ++k)
            sums[c] += sh(c, k);
    // Averages the nine coefficients of each colour channel, then weights red, green and blue by
    // the usual luma factors.
    _brightness = 0.299f * sums[0] / 9.0f + 0.587f * sums[1] / 9.0f + 0.114f * sums[2] / 9.0f;
    // Two thresholds keep the lights from flickering at the edge of a shadow: they go on below
    // 0.02 and off above 0.04. At 0.03 lit lights stay on and dark ones stay off.
    const bool switchTo = _headLightOn ? !(_brightness > 0.04f) : _brightness < 0.02f;
    if (switchTo == _headLightOn) return;
    SetHeadLights(switchTo);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::LightSwitch, 1.0f, 1.0f);
}

void PlayerCar::UpdateShaderProperties() {
    Engine::Shader::SetGlobalFloat("_Crashing", _crashing ? 1.0f : 0.0f);
    const Vector3 p = transform()->position();
    Engine::Shader::SetGlobalVector("_TargetWorldSpacePos", Engine::Vector4{p.x, p.y, p.z, 0.0f});
}

void PlayerCar::UpdateWheels() {
    const float dt = Engine::Time::deltaTime();
    const float now = Engine::Time::time();
    // The length of the last jump, for the marks that fade in after touch-down.
    if (_inAir && !_wasInAirForSkids) _airStartTime = now;
    // Fixed in the frame of the touch-down, so the landing marks can still use the jump's length
    // once _inAir is false.
    if (!_inAir && _wasInAirForSkids) _lastJumpDuration = now - _airStartTime;
    _wasInAirForSkids = _inAir;
    const float jumpingDuration = _inAir ? now - _airStartTime : _lastJumpDuration;

    // Spin, steer, fold.
    const float v = _burningOut ? slowSpeedThreshold : _currentSpeed;
    // Ten degrees a second per unit of speed: at 36 the wheels make one full turn a second.
    // Repeat() keeps the angle within one turn, also when a negative speed spins them backwards.
    _wheelAngles.x = Mathf::Repeat(_wheelAngles.x + v * 10.0f * dt, 360.0f);
    const float signedSlip = _signedSlipAngle;
    const bool slipping = EffectiveSlipping();
    float steer = 0.0f;
    if (slipping)
        steer = _handbrake ? -signedSlip : -2.0f * signedSlip;
    else if (_allGrounded)
        steer = _currentTorque.y;
    // _signedSlipAngle may count past a full turn, so the clamp is what keeps the wheels within
    // 45° of straight. With the handbrake off the slip is doubled, and 22.5° already gives full
    // lock.
    _wheelAngles.y = Mathf::Lerp(_wheelAngles.y, std::clamp(steer, -45.0f, 45.0f), 7.0f * dt);
    // Wheels fold in a long jump, never while a stunt turns the car.
    const bool longJump = _inAir && (_estimatedJumpTime > 0.5f || _jumpingDuration > 0.5f) &&
                          _jumpingDuration > _stuntDuration;
    _wheelAngles.z = Mathf::Lerp(_wheelAngles.z, longJump ? 120.0f : 0.0f, 7.0f * dt);
    // The angles above ease on without a body; the rest needs its wheels.
    if (!_currentBody) return;
    if (longJump)
        _currentBody->PlayWheelFires();
    else
        _currentBody->StopWheelFires();
    for (const Body::Wheel& wheel : _currentBody->wheels) {
        if (!wheel.trans) continue;
        // Mirrored, so that the left and right wheels fold in opposite directions.
        const float fold = wheel.Left ? -_wheelAngles.z : _wheelAngles.z;
        const float wheelSteer = wheel.Front ? _wheelAngles.y : 0.0f;
        // In a burnout the front wheels stand still while the rear ones spin.
        const float spin = wheel.Front && _burningOut ? 0.0f : _wheelAngles.x;
        // The fold is the left factor, so it tilts the wheel after spin and steering, about its
        // parent's forward axis.
        wheel.trans->SetLocalRotation(Engine::Quaternion::AngleAxis(fold, Vector3::forward()) *
                                      Engine::Quaternion::Euler(spin, wheelSteer, 0.0f));
    }

    // Skid marks.
    const float top = StraightTopSpeed() * accSkidSpeedFactor;
    // Grows with slip and speed: 22.5° at half of top gives 0.5 * 0.5 = 0.25. A top of zero counts
    // as full speed instead of dividing by it.
    const float q = Mathf::Clamp01(_slipAngle / 45.0f) * (top > 0.0f ? Mathf::Clamp01(_currentSpeed / top) : 1.0f);
    float e = 0.0f;
    const float u = std::min(jumpingDuration, maxLandingSkidTime);
    // Fades from 1 to 0 over the jump's length, capped at maxLandingSkidTime. With u = 0.4, 0.1 s
    // after the change leaves 0.75.
    if (u > 0.0f) e = Mathf::Clamp01(1.0f - (now - _groundedChangeTime) / u);
    Skidmarks* marks = Skidmarks::Instance();
    const size_t count = std::min<size_t>(_currentBody->wheels.size(), _skidmarkIds.size());
    float skid = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const Body::Wheel& wheel = _currentBody->wheels[i];
        if (!wheel.collider) continue;
        float intensity = 0.0f;
        if (wheel.collider->Grounded()) {
            if (slipping) {
                const bool leading = (!wheel.Right && signedSlip >= 0.0f) || (wheel.Right && signedSlip < 0.0f);
                intensity = leading ? q : 0.75f * q;
            }
            // Only rear wheels add the burnout and landing marks, so their intensity can exceed 1:
            // a full slip just after touch-down gives 1 + 1 = 2.
            intensity = wheel.Front ? 0.75f * intensity : intensity + (_burningOut ? 1.0f : 0.0f) + e;
        }
        // The returned id goes back in on the next call, so each wheel carries on its own trail.
        // Wheels off the ground are passed with intensity 0.
        if (marks)
            _skidmarkIds[i] = marks->AddSkidMark(wheel.collider->GetGroundPosition(), wheel.collider->GroundNormal(),
                                                 intensity, _skidmarkIds[i]);
        _skidmarkIntensity[i] = intensity;
        skid += intensity;
    }
    UpdateSkidSound(skid);
}

// Takes the sum over the wheels as the volume; a sum of zero stops the sound.
void PlayerCar::UpdateSkidSound(float intensity) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (intensity <= 0.0f) {
        StopSkidSound();
        return;
    }
    float pitch = 1.0f;
    // Deeper slips sound lower: the base falls from 1.6 when straight to 1.2 at 60° and beyond,
    // and the noise over time adds a wavering of up to about 0.3.
    if (_drifting || _sliding)
        pitch = 0.3f * Mathf::PerlinNoise(Engine::Time::time(), 0.0f) + 1.6f - 0.4f * Mathf::Clamp01(_slipAngle / 60.0f);
    pitch *= 1.0f - _offRoadFactor;
    // The flag alone isn't enough: a sound that has ended by itself must be started again.
    if (_skidSoundPlaying && sound->IsPlaying(_skidSound)) {
        sound->SetSoundVolume(_skidSound, intensity);
        sound->SetSoundPitch(_skidSound, pitch);
    } else {
        sound->Play(_skidSound, intensity, pitch, transform());
        _skidSoundPlaying = true;
    }
}

void PlayerCar::StopSkidSound() {
    if (!_skidSoundPlaying) return;
    _skidSoundPlaying = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop(_skidSound);
}

// Gives each wheel a last mark of intensity 0 and clears the stored intensities, so
// UpdateParticles() makes no tyre smoke from old values.
void PlayerCar::EndSkidmarks() {
    Skidmarks* marks = Skidmarks::Instance();
    if (!_currentBody) return;
    const size_t count = std::min<size_t>(_currentBody->wheels.size(), _skidmarkIds.size());
    for (size_t i = 0; i < count; ++i) {
        const Body::Wheel& wheel = _currentBody->wheels[i];
        if (!wheel.collider) continue;
        if (marks)
            _skidmarkIds[i] = marks->AddSkidMark(wheel.collider->GetGroundPosition(), wheel.collider->GroundNormal(), 0.0f,
                                                 _skidmarkIds[i]);
        _skidmarkIntensity[i] = 0.0f;
    }
}

void PlayerCar::UpdateParticles() {
    // Under water the smoke is cut at once, without easing.
    if (_underWater) {
        SetRate(smokeFront.get(), 0.0f);
        SetRate(smokeRear.get(), 0.0f);
        SetRate(smokeBurnout.get(), 0.0f);
        return;
    }
    const float dt = Engine::Time::deltaTime();
    // Eases from the rate the system has now, so no separate field has to hold it.
    SetRate(smokeBurnout.get(), Mathf::Lerp(Rate(smokeBurnout.get()), _burningOut ? 200.0f : 0.0f, 7.0f * dt));
    float front = 0.0f, rear = 0.0f;
    if (!_burningOut && _currentBody) {
        const size_t count = std::min<size_t>(_currentBody->wheels.size(), _skidmarkIntensity.size());
        for (size_t i = 0; i < count; ++i)
            (_currentBody->wheels[i].Front ? front : rear) += std::max(0.0f, _skidmarkIntensity[i]);
    }
    // Smoke needs a minimum of skidding, higher in front than at the rear. A sum of 0.75 gives a
    // quarter of maxSmokeEmission in front but half at the rear. In a burnout both sums stay 0,
    // leaving only smokeBurnout.
    SetRate(smokeFront.get(), maxSmokeEmission * Mathf::Clamp01(front - 0.5f));
    SetRate(smokeRear.get(), maxSmokeEmission * Mathf::Clamp01(rear - 0.25f));
}

// The first front and the first rear wheel found set the positions along the car; if there is
// none, that position stays at 0.
void PlayerCar::PlaceSmoke() {
    if (!_currentBody) return;
    float zf = 0.0f, zr = 0.0f;
    bool haveFront = false, haveRear = false;
    for (const Body::Wheel& wheel : _currentBody->wheels) {
        Engine::Transform* at = wheel.trans ? wheel.trans.get() : (wheel.collider ? wheel.collider->transform() : nullptr);
        if (!at) continue;
        const float z = _currentBody->transform()->InverseTransformPoint(at->position()).z;
        if (wheel.Front && !haveFront) zf = z, haveFront = true;
        if (!wheel.Front && !haveRear) zr = z, haveRear = true;
    }
    // The body's nose is its +z, the car's its -z.
    if (smokeFront) smokeFront->transform()->SetLocalPosition({0.0f, 0.2f, -zf});
    if (smokeRear) smokeRear->transform()->SetLocalPosition({0.0f, 0.2f, -zr});
    if (smokeBurnout) smokeBurnout->transform()->SetLocalPosition({0.0f, 0.2f, -zr});
}

void PlayerCar::SetShapeRadius(float radius) {
    if (flowersEffect) flowersEffect->shape().radius = radius;
}

} // namespace Game
