#pragma once
// Tints one graphic between a begin and a target colour in step with the progress of an effect it
// follows (the hijacked effect): forward from begin to target, in reverse back. An effect button plays
// it with its own effects. While its object is inactive a play applies the end colour at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace Engine {
class Graphic;
}
namespace Vantrel::Effects {
class Effect;
}

namespace Game {

class UIColorChangeEffect final : public Engine::Component {
public:
    // The effect whose progress drives the tint.
    Engine::Ref<Vantrel::Effects::Effect> hijackedEffect;
    // The graphic tinted.
    Engine::Ref<Engine::Graphic> widget;
    // The colours' alpha is applied too; off, the graphic keeps its own alpha.
    bool overrideAlpha = true;
    Engine::Color beginColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color targetColor{0.96f, 0.925f, 0.31f, 1.0f};

    void PlayEffect();
    void PlayEffectReversed();
    // The same as a reversed play.
    void StopEffect() { PlayEffectReversed(); }
    void SkipEffect();
    void ResetEffect() { SetBeginColor(); }
    // The begin colour when `reverseToBegin`, else the target colour.
    void ResetWidgetsColor(bool reverseToBegin);
    void SetBeginColor() { Apply(beginColor); }
    void SetTargetColor() { Apply(targetColor); }
    // The colour at `t` (clamped to 0..1) from begin to target, or from target to begin in reverse.
    void LerpColors(float t, bool reverse);

    const Engine::Color& CurrentColor() const { return _currentColor; }
    bool IsForward() const { return _isForward; }

private:
    void Apply(Engine::Color color);
    void Restart();
    Engine::Routine Follow();

    bool _isForward = true;
    Engine::Color _currentColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Game
