#pragma once
// Tells its owner when the renderer on its object becomes visible to some camera or invisible to all,
// so pick-ups, obstacles and enemies can skip work while unseen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Game {

class VisibilityWatcher final : public Engine::Component {
public:
    Engine::Event<> OnVisibilityChange;

    Engine::Transform* Trans() const { return _trans.get(); }
    bool Visible() const { return _visible; }

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    Engine::Ref<Engine::Transform> _trans;
    bool _visible = false;
};

} // namespace Game
