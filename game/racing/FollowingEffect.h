#pragma once
// Keeps a particle effect on the player car, one physics step ahead, emitting with the car's brightness.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class PlayerCar;

class FollowingEffect final : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> particle;
    float maxEmission = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _trans;
    Engine::Ref<PlayerCar> _car;
};

} // namespace Game
