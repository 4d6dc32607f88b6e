#pragma once
// A wall shown at full strength while the player car crashes, fading out afterwards ("_Fade").
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Game {

class PlayerCar;

class ShieldWall final : public Engine::Component {
public:
    float fadeFactor = 10.0f;

    static int Fade();
    float CurrentFade() const { return _fade; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _fade = 0.0f;
    Engine::Ref<PlayerCar> _car;
    std::shared_ptr<Engine::Material> _material;
};

} // namespace Game
