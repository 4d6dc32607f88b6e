#pragma once
// A buff-selection gate on the track: the player car driving through it is offered three buffs (the
// constant types, the rest drawn from the random pool) in the race controls' picker, which holds the
// race almost still until one is picked. In a replay the gate only plays its sound. It disappears once
// passed and comes back at every countdown start.
#include "engine/core/Component.h"
#include "game/core/types/BuffType.h"

#include <vector>

namespace Game {

class BuffSelectionTrigger final : public Engine::Component {
public:
    static constexpr int OfferCount = 3;

    std::vector<BuffType> constantTypes; // always offered
    std::vector<BuffType> randomTypes;   // the pool for the remaining offers

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStarted() { gameObject()->SetActive(true); }
};

} // namespace Game
