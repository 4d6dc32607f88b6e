#pragma once
// A speed-dependent jitter of its own transform's local position and rotation (and so of everything
// below it), only in the chase view during a race. The noise runs faster under nitro and boosters;
// the amplitude depends on speed alone. Off, the jitter settles back to rest over about a second.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Game {

class PlayerCar;

class CameraShake final : public Engine::Component {
public:
    float shakePower = 2.0f;  // noise units per second
    float boostPower = 8.0f;  // extra noise units per second per unit of the car's boosting factor
    float shakeRange = 0.1f;  // metres at full speed share
    float rotateFactor = 1.0f; // degrees per metre of offset

    // Three noise channels in about -1..1 at the current noise position.
    Engine::Vector3 GetPos() const;
    float GetFloat(float seed) const;
    float NoiseTime() const { return _time; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _time = 0.0f;
    Engine::Ref<PlayerCar> _car;
};

} // namespace Game
