#pragma once
// A mine: placed in a level and launched at each countdown start, it stays where it lands and
// explodes on the first contact with the player car or an enemy.
#include "game/vehicles/Ammo.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class Explosive final : public Ammo {
public:
    Engine::Ref<Engine::ParticleSystem> explosion;

    void OnHitPlayer(const Hit& hit) override;
    void OnHitEnemy(const Hit& hit, Enemy* enemy) override;
    void OnHitOthers(const Hit& hit) override;
    using Ammo::Prepare;
    void Prepare() override;
    void Destroy() override;
};

} // namespace Game
