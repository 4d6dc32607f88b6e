#pragma once
// A track volume that announces what enters it: checkpoint, track end, suture, reset or cancel. The
// racing cars decide what each type means for them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Collider;
}

namespace Game {

class ActionTrigger final : public Engine::Component {
public:
    enum class Type { Checkpoint = 0, TrackEnd = 1, Suture = 2, Reset = 3, Cancel = 4 };

    // Raised with the volume and the entering collider: a collider entering a trigger volume, or the
    // start of a collision with a solid one.
    static inline Engine::Event<ActionTrigger*, Engine::Collider*> OnEnter;

    Type type = Type::Checkpoint;

protected:
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
