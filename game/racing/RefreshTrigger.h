#pragma once
// A volume that brings its buff pick-ups and enemies back when the player car enters it, once per
// entry however many of the car's colliders overlap it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game {

class BuffTrigger;
class Enemy;

class RefreshTrigger final : public Engine::Component {
public:
    std::vector<Engine::Ref<BuffTrigger>> buffTriggers;
    std::vector<Engine::Ref<Enemy>> enemies;

    int Contacts() const { return _contacts; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStart() { _contacts = 0; }

    int _contacts = 0;
};

} // namespace Game
