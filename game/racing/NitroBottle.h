#pragma once
// A nitro bottle on the road: the player car driving through it gets half a tank of nitro, once per
// race; the bottle then fades out and stays, invisible, until the next countdown.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Game {

class NitroBottle final : public Engine::Component {
public:
    static constexpr float kNitroAmount = 0.5f;

    bool Collected() const { return _collected; }
    // The bottle's current colour (its alpha fades to 0 once collected).
    Engine::Color CurrentColor() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnCountdownStart();
    Engine::Routine FadeOut();

    bool _collected = false;
    bool _subscribed = false;
    std::shared_ptr<Engine::Material> _material;
    Engine::Color _originalColor = Engine::Color::white();
};

} // namespace Game
