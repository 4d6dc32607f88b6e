#pragma once
// A volume that puts every activation trigger of the loaded scenes back to its initial state when the
// player car drives in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Game {

class ActivationTrigger;

class ActivationTriggersReset final : public Engine::Component {
public:
    size_t TriggerCount() const { return _triggers.size(); }

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    std::vector<Engine::Ref<ActivationTrigger>> _triggers;
};

} // namespace Game
