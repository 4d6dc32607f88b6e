#pragma once
// A value from 0 to 1 drawn as a filled bar: the fill image's anchors follow the value along the bar's
// direction (or a mask image's fill amount does), and a change can ease from the value drawn before,
// after a delay of game time. A bar changed while inactive draws its change when it is enabled again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

#include <memory>

namespace Engine {
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Game {

class UIProgressBar final : public Engine::Component {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    // The eased share of the gap closed per second of unscaled time.
    static constexpr float EaseRate = 7.0f;
    // How close the eased value comes before it snaps onto the target.
    static constexpr float SnapDistance = 0.01f;

    Engine::Ref<Engine::Image> fillImage;  // shows the fill; without it nothing is drawn
    Engine::Ref<Engine::Image> maskImage;  // when set, its fill amount shows the value instead
    std::shared_ptr<Engine::Sprite> fillSprite;
    std::shared_ptr<Engine::Sprite> fullSprite; // shown at a full curved value when both sprites are set
    float fillValue = 0.0f;
    bool cycledValue = false; // only the fractional part of a value is shown
    Direction direction = Direction::LeftToRight;
    // Set in code: curves are not read from templates.
    Engine::AnimationCurve fillCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Sets the value, drawn at once or eased after `delay` seconds of game time.
    void UpdateFill(float value, bool animate, float delay);
    // Draws `from` at once, then eases to `to` after `delay`.
    void AnimateFromTo(float from, float to, float delay);

    float GetCurvedValue(float value) const;
    float CurvedValue() const { return GetCurvedValue(fillValue); }
    // Draws a value without changing fillValue.
    void UpdateGraphic(float value);

    // The value drawn now (the eased one during an animation).
    float DrawnValue() const { return _drawnValue; }
    bool Animating() const { return _animation.IsValid() && !_animation.IsDone(); }

protected:
    void OnEnable() override;

private:
    Engine::Routine Animate();
    Engine::RectTransform* FillTrans();

    bool _animate = false;
    float _oldFillValue = 0.0f;
    float _delay = 0.0f;
    float _drawnValue = 0.0f;
    Engine::Ref<Engine::RectTransform> _fillTrans;
    Engine::Routine _animation;
};

} // namespace Game
