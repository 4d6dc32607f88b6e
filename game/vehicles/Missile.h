#pragma once
// Flies from the launcher to a given pose, visible and able to hit on the way, then straight ahead
// at `speed` until it hits something or `timeout` runs out, and explodes.
#include "game/vehicles/Ammo.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class Missile final : public Ammo {
public:
    float speed = 10.0f;
    float timeout = 3.0f;
    Engine::Ref<Engine::ParticleSystem> smoke;
    Engine::Ref<Engine::ParticleSystem> explosion;

    void OnHit(const Hit& hit) override;
    using Ammo::Prepare;
    void Prepare() override;
    void Launch() override;
    void Destroy() override;
    void Recycle() override;

protected:
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }
};

} // namespace Game
