#pragma once
// A star on the road: it spins, is collected by the player car (the three star sounds play in turn)
// and is taken away uncounted by a ghost car that reaches it first.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game {

class CollectibleStar final : public Engine::Component {
public:
    // The star model.
    Engine::Ref<Engine::Transform> model;

    // Stars collected by the player in this race.
    static int CollectedAmount() { return _collectedAmount; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnCountdownStart();
    void OnGameOver();
    void ApplyRotation();

    float _angle = 0.0f;

    static inline int _collectedAmount = 0;
};

} // namespace Game
