#pragma once
// A stunt volume that throws the player car upward: `strength` m/s along its up (or world up), and
// with a `forward` vector other than zero also along that, at the car's speed.
#include "engine/math/Vector3.h"
#include "game/racing/StuntTrigger.h"

namespace Game {

class Bouncer final : public StuntTrigger {
public:
    enum class Axis { Local = 0, World = 1 };

    Axis axis = Axis::Local;
    float strength = 20.0f; // m/s
    Engine::Vector3 forward{0.0f, 0.0f, 1.0f};

    // The car is inside a bouncer.
    static bool Bouncing() { return _bouncing; }
    static void ResetState() { _bouncing = false; }

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
    void OnCarReset() override;

private:
    static inline bool _bouncing = false;
};

} // namespace Game
