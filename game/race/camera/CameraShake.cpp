/*
 * Shakes its transform with Perlin noise scaled by the car's speed, and eases it back to rest when
 * the conditions for shaking no longer hold. One noise vector drives both position and rotation.
 * The noise position advances only while shaking, so the next shake carries on from where the last
 * one stopped.
 */
#include "game/race/camera/CameraShake.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/race/camera/CameraController.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

using Engine::Mathf;
using Engine::Vector3;

void CameraShake::Awake() {
    _car = PlayerCar::Instance();
}

float CameraShake::GetFloat(float seed) const {
    // Maps noise of 0..1 to -1..1, so 0.75 becomes 0.5. The seed picks a separate line through the
    // noise, which lets the three axes move independently.
    return 2.0f * (Mathf::PerlinNoise(seed, _time) - 0.5f);
}

Vector3 CameraShake::GetPos() const {
    return {GetFloat(1.0f), GetFloat(10.0f), GetFloat(100.0f)};
}

void CameraShake::Update() {
    if (!_car) _car = PlayerCar::Instance();
    const float dt = Engine::Time::deltaTime();
    const CameraController* camera = CameraController::Instance();
    float a = 0.0f;
    // The ratio stays 0 without a car or a positive threshold; the a > 0 test below therefore also
    // guards the use of _car.
    if (_car && _car->slowSpeedThreshold > 0.0f) a = _car->CurrentSpeed() / _car->slowSpeedThreshold;
    Engine::Transform* trans = transform();
    if (RaceFlow::CurrentState() != GameState::Menu && camera && camera->cameraType == CameraType::Gameplay &&
        a > 0.0f) {
        // At half the threshold speed the default range gives 0.05; from the threshold upwards it
        // stays at 0.1.
        const float amplitude = Mathf::Min(a, 1.0f) * shakeRange;
        const Vector3 p = GetPos();
        trans->SetLocalPosition(p * amplitude);
        trans->SetLocalRotation(Engine::Quaternion::Euler(p * (amplitude * rotateFactor)));
        _time += (shakePower + _car->BoostingFactor() * boostPower) * dt;
        return;
    }
    // Each frame removes a share dt of what is left, so the offset fades exponentially, to about
    // 37% after one second.
    const Vector3 settled = Vector3::Lerp(trans->localPosition(), Vector3::zero(), Mathf::Clamp01(dt));
    trans->SetLocalPosition(settled);
    trans->SetLocalRotation(Engine::Quaternion::Euler(settled * rotateFactor));
}

ENGINE_REFLECT_BASES(CameraShake, "Game.CameraShake", BASES(Engine::Component), FIELD(shakePower),
                     FIELD(boostPower), FIELD(shakeRange), FIELD(rotateFactor));

} // namespace Game
