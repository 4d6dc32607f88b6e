#pragma once
// A UI element that fades in and out on its canvas group, in real time (so it fades while the game is
// slowed or held), optionally growing from a start scale and sliding in from an offset. Shown, the object
// is active and fades to alpha 1 at full scale and its rest position; hidden, it fades to 0, shrinks or
// slides away, and then deactivates. A half-faded element takes the matching part of `duration`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Game {

class AlphaAnim : public Engine::Component {
public:
    float duration = 0.15f;                           // seconds of a full fade
    Engine::Vector2 scale = Engine::Vector2::one();   // the scale when hidden; (1, 1): no scaling
    Engine::Vector2 offset = Engine::Vector2::zero(); // the slide distance; (0, 0): no sliding
    bool offsetReverse = false; // hiding slides back by -offset instead of on by +offset

    // Fades in or out; at once when asked or when a parent is inactive. Hiding an element whose object
    // is off changes nothing.
    void SetActive(bool active, bool immediately);
    // Jumps to the end state: alpha 1 or 0, full scale, the rest position; switches the object on or off
    // only when `toggleGo`.
    void SetActiveImmediately(bool active, bool toggleGo);
    // The state last asked for: shown, or fading in.
    bool Active() const { return _active; }
    void SetActiveState(bool active) { _active = active; }
    // Takes the element's rectangle, group and rest position; once, on the first call.
    void Init();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Routine Fade(bool active);

    Engine::Ref<Engine::RectTransform> _trans;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Vector2 _initialPos = Engine::Vector2::zero();
    bool _initialized = false;
    bool _active = false;
};

} // namespace Game
