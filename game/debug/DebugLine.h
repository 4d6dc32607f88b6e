#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <utility>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

// A pool of debug lines in the world, one line object per colour, all hidden at every physics step.
// The drawing operations accept their arguments and draw nothing.
class DebugLine final : public Engine::Component {
public:
    // One line: a stretched mesh whose renderer sits in the object's children.
    struct Line {
        Engine::Ref<Engine::GameObject> _gameObj;
        Engine::Ref<Engine::Transform> _trans;
        Engine::Vector3 _targetScale{1.0f, 1.0f, 1.0f};

        Line() = default;
        // Takes the object and colours the material of the first renderer among its children.
        Line(Engine::GameObject* gameObj, const Engine::Color& color);
        void SetActive(bool active);
        // Shows the line from `start` to `end` under `parent`, `radius` thick.
        void Set(const Engine::Vector3& start, const Engine::Vector3& end, float radius, Engine::Transform* parent);
    };

    static constexpr Engine::Color DefColor{0.0f, 0.0f, 1.0f, 1.0f};

    // The line of the default colour.
    Engine::Ref<Engine::GameObject> baseLine;

    // The lines by colour, in the order they were made.
    static std::vector<std::pair<Engine::Color, Line>>& Lines();
    static DebugLine* Instance();

    static void Draw(const Engine::Vector3& start, const Engine::Vector3& end, Engine::Transform* parent);
    static void Draw(const Engine::Vector3& start, const Engine::Vector3& end, float radius, Engine::Transform* parent);
    static void Draw(const Engine::Vector3& start, const Engine::Vector3& end, const Engine::Color& color,
                     Engine::Transform* parent);
    static void Draw(const Engine::Vector3& start, const Engine::Vector3& end, float radius, const Engine::Color& color,
                     Engine::Transform* parent);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace Game
