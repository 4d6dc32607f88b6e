#pragma once
// A fast straight shot: flies from its owner's pose at once with a flash at the muzzle; plays its
// impact effect and ends on a hit, or goes back to its pool 1 s after launch when it hits nothing.
#include "game/vehicles/Ammo.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class Bullet final : public Ammo {
public:
    Engine::Vector3 velocity{0.0f, 0.0f, 300.0f}; // local space, metres per second
    Engine::Ref<Engine::ParticleSystem> impact;
    // The muzzle flash, played where the shot leaves its owner; simulated in world space, so it stays at
    // the muzzle while the bullet flies on.
    Engine::Ref<Engine::ParticleSystem> flash;

    void OnHit(const Hit& hit) override;
    using Ammo::Prepare;
    void Prepare() override;
    void Launch() override;
    void Destroy() override;
    float FlightTime() const override;
};

} // namespace Game
