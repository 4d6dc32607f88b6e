#pragma once
// The canvas of the race's gameplay layer. UI pieces that belong to the race view (the ghost arrow, a
// ghost's label) can be moved under it and later handed back to the parent they had.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <utility>
#include <vector>

namespace Engine {
class Canvas;
class Transform;
} // namespace Engine

namespace Game {

class GameplayCanvas final : public Engine::Component {
public:
    // Moves `trans` under the gameplay canvas, remembering its parent; a transform already registered
    // keeps the parent remembered first. `canvas`, when given, is a canvas of its own that the piece no
    // longer needs and is destroyed. Nothing happens while no gameplay canvas exists.
    static void Register(Engine::Transform* trans, Engine::Canvas* canvas = nullptr);
    // Hands a registered transform back to the parent it had; nothing for one not registered.
    static void Unregister(Engine::Transform* trans);
    static bool IsRegistered(const Engine::Transform* trans);
    // The gameplay canvas's transform; null while there is none.
    static Engine::Transform* Trans();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    static inline Engine::Ref<Engine::Transform> _trans;
    // Each registered transform with the parent it had.
    static inline std::vector<std::pair<Engine::Ref<Engine::Transform>, Engine::Ref<Engine::Transform>>>
        Items;
};

} // namespace Game
