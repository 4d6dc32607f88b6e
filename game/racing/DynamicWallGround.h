#pragma once
// A ground collider that raises its dynamic wall while the car drives on it. Scene-configured calls
// raise and lower the walls; the grounds are registered by collider.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game {

class DynamicWall;

class DynamicWallGround final : public Engine::Component {
public:
    Engine::Ref<DynamicWall> dynamicWall;

    // Raises the wall of the ground with that collider; nothing for a collider without one.
    static void Trigger(const Engine::Collider* collider);
    // Lowers the walls of all raised grounds and empties the set of raised grounds.
    static void DisableAll();
    // The ground registered for the collider, or null.
    static DynamicWallGround* Get(const Engine::Collider* collider);
    // The grounds whose wall is up.
    static const std::vector<Engine::Ref<DynamicWallGround>>& EnabledSet();

    // Raises this ground's wall.
    void Trigger();
    // Lowers it.
    void Disable();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
