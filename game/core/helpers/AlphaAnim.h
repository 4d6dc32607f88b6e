#pragma once
// A UI element that fades in and out on its canvas group, in real time (so it fades while the game is
// slowed or held): shown, the object is active and fades to alpha 1; hidden, it fades to 0 and then
// deactivates.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class CanvasGroup;
}

namespace Game {

class AlphaAnim : public Engine::Component {
public:
    float duration = 0.2f; // seconds of a fade

    // Fades in or out; at once when asked or when the object is not in the hierarchy.
    void SetActive(bool active, bool immediately);
    // Shown, or fading in.
    bool Active() const { return _active; }

protected:
    void Awake() override;

private:
    Engine::CanvasGroup* Group();
    Engine::Routine Fade(bool active);

    Engine::Ref<Engine::CanvasGroup> _group;
    bool _active = false;
};

} // namespace Game
