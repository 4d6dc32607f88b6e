#pragma once
// Shows one of its direct children, drawn anew for every race.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game {

class RandomizedObjectSet final : public Engine::Component {
public:
    const std::vector<Engine::Ref<Engine::GameObject>>& Objects() const { return _objects; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStart();

    Engine::Ref<Engine::Transform> _trans;
    std::vector<Engine::Ref<Engine::GameObject>> _objects;
};

} // namespace Game
