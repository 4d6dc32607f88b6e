#pragma once
// A health bar of sprites in the 3D scene: the health part, a shield part, a buffer that trails recent
// loss, a shield frame and optional tick lines every 10 points of the combined health-and-shield scale.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Game {

class LifeBar final : public Engine::Component {
public:
    struct Line {
        Engine::Ref<Engine::Transform> trans;
        Engine::Ref<Engine::SpriteRenderer> renderer;
    };

    Engine::Vector2 size{3.0f, 0.23f};
    float shieldBgThickness = 0.05f;
    Engine::Ref<Engine::SpriteRenderer> bg;
    Engine::Ref<Engine::SpriteRenderer> shieldBg;
    Engine::Ref<Engine::SpriteRenderer> shieldBar;
    Engine::Ref<Engine::SpriteRenderer> bufferBar;
    Engine::Ref<Engine::SpriteRenderer> lifeBar;
    Engine::Ref<Engine::SpriteRenderer> lifeBarLine;
    bool gradient = false;
    bool showLines = false;

    void Init();
    void UpdateHp(float currentHp, int maxHp, float shield, bool force);
    // The health part turns white and fades back.
    void Blink();
    // Tick lines shown now.
    int VisibleLines() const;
    const std::vector<Line>& Lines() const { return _lines; }

protected:
    void Awake() override { Init(); }
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    float _currentHp = -1.0f;
    int _maxHp = -1;
    float _shield = -1.0f;
    bool _initialized = false;
    std::vector<Line> _lines;
};

} // namespace Game
