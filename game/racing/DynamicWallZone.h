#pragma once
// The trigger volume of a dynamic wall: it tells the wall every physics step the player car stays
// inside, and when the car leaves.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game {

class DynamicWallZone final : public Engine::Component {
public:
    Engine::Event<> OnStay;
    Engine::Event<> OnExit;

protected:
    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
