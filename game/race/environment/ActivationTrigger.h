#pragma once
// A volume along the track that, when the player car drives in, switches a scene object on or activates the
// storm cycle on it. Its initial state (object off, cycle inactive in its day look) comes back one frame after
// the scene starts, at every countdown start and at a reset volume.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine

namespace Game {

class DayNightCycle;

class ActivationTrigger final : public Engine::Component {
public:
    enum class Type { SceneObject = 0, DayNightCycle = 1 };
    static constexpr std::string_view InitDelayedName = "InitDelayed";

    Engine::Ref<Engine::GameObject> holder;
    Type type = Type::SceneObject;

    void SetInitialState();
    DayNightCycle* Cycle() const { return _dayNightCycle.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    Engine::Routine InitDelayed();

    Engine::Ref<Engine::GameObject> _sceneObject;
    Engine::Ref<DayNightCycle> _dayNightCycle;
    bool _subscribed = false;
};

} // namespace Game
