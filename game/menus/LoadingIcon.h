#pragma once
// The waiting screens' animated icon: its image fills clockwise to full, then empties counter-clockwise,
// and again, one sweep every 2/3 s of game time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}

namespace Game {

class LoadingIcon final : public Engine::Component {
public:
    // Fill amount per second of game time.
    static constexpr float Speed = 1.5f;

    Engine::Ref<Engine::Image> anim;

protected:
    void Update() override;

private:
    float _targetFill = 1.0f;
    float _fillDirection = -1.0f;
};

} // namespace Game
