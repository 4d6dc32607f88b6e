#pragma once
// A strike from above: it climbs from the launcher for 0.5 s with only its smoke showing while its
// ground marker waits on the target point, then dives along the marker's forward from half a second
// of flight before it, and explodes on the player car, an enemy, or after `timeout`.
#include "game/vehicles/Ammo.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class Rocket final : public Ammo {
public:
    float speed = 100.0f;
    float timeout = 3.0f;
    Engine::Ref<Engine::Transform> indicator; // the ground marker, a child of the rocket at rest
    Engine::Ref<Engine::ParticleSystem> smoke;
    Engine::Ref<Engine::ParticleSystem> explosion;

    void OnHit(const Hit& hit) override;
    void OnHitPlayer(const Hit& hit) override;
    void OnHitEnemy(const Hit& hit, Enemy* enemy) override;
    void OnHitOthers(const Hit& hit) override;
    using Ammo::Prepare;
    void Prepare() override;
    void Launch() override;
    void Destroy() override;
    void Recycle() override;
    float FlightTime() const override;
};

} // namespace Game
