/*
 * Draws a value as a bar and eases its changes. UpdateFill stores the new fillValue, stops a
 * running ease, then draws at once or starts Animate, which moves _oldFillValue towards fillValue
 * frame by frame. A difference left between those two fields tells OnEnable that there is
 * something to draw.
 */
#include "game/menus/UIProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Game {

ENGINE_REFLECT_ENUM(UIProgressBar::Direction, "Game.UIProgressBar+Direction", VALUE(LeftToRight), VALUE(RightToLeft),
                    VALUE(BottomToTop), VALUE(TopToBottom));
ENGINE_REFLECT_BASES(UIProgressBar, "Game.UIProgressBar", BASES(Engine::Component), FIELD(fillImage), FIELD(maskImage),
                     FIELD(fillSprite), FIELD(fullSprite), FIELD(fillValue), FIELD(cycledValue), FIELD(direction));

// With cycledValue, 2.25 is looked up at 0.25 and a whole value such as 1 at 0; otherwise 1.4 is
// looked up at 1.
float UIProgressBar::GetCurvedValue(float value) const {
    // A negative value keeps its sign through the remainder.
    if (cycledValue) return fillCurve.Evaluate(std::fmod(value, 1.0f));
    return fillCurve.Evaluate(std::clamp(value, 0.0f, 1.0f));
}

Engine::RectTransform* UIProgressBar::FillTrans() {
    if (!_fillTrans && fillImage) _fillTrans = fillImage->GetComponent<Engine::RectTransform>();
    return _fillTrans.get();
}

void UIProgressBar::UpdateGraphic(float value) {
    if (!fillImage) return;
    _drawnValue = value;
    const float c = GetCurvedValue(value);
    if (fillSprite && fullSprite) fillImage->SetSprite(c >= 1.0f ? fullSprite : fillSprite);
    if (maskImage) {
        maskImage->SetFillAmount(c);
        return;
    }
    if (Engine::RectTransform* fill = FillTrans()) {
        Engine::Vector2 min = fill->anchorMin();
        Engine::Vector2 max = fill->anchorMax();
        // Only the anchors on the bar's axis change: a curved value of 0.3 spans 0.7 to 1 for
        // RightToLeft.
        switch (direction) {
        case Direction::LeftToRight:
            min.x = 0.0f;
            max.x = c;
            break;
        case Direction::RightToLeft:
            min.x = 1.0f - c;
            max.x = 1.0f;
            break;
        case Direction::BottomToTop:
            min.y = 0.0f;
            max.y = c;
            break;
        case Direction::TopToBottom:
            min.y = 1.0f - c;
            max.y = 1.0f;
            break;
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    fillImage->gameObject()->SetActive(true);
}

void UIProgressBar::UpdateFill(float value, bool animate, float delay) {
    // The ease starts from the previous target, so this must be read before fillValue is
    // overwritten.
    _oldFillValue = fillValue;
    _delay = delay;
    _animate = animate;
    fillValue = value;
    if (_animation.IsValid()) StopRoutine(_animation);
    _animation = {};
    if (!animate || !gameObject()->activeInHierarchy()) {
        UpdateGraphic(fillValue);
        return;
    }
    UpdateGraphic(_oldFillValue);
    _animation = StartRoutine(Animate());
}

void UIProgressBar::AnimateFromTo(float from, float to, float delay) {
    // Makes `from` the stored value, which the second call then takes as its starting point.
    UpdateFill(from, false, 0.0f);
    UpdateFill(to, true, delay);
}

Engine::Routine UIProgressBar::Animate() {
    // The delay is game time: it stops while the game is paused.
    if (_delay > 0.0f) co_yield Engine::Wait::Seconds(_delay);
    for (;;) {
        // A frame of 0.02 s closes 0.14 of the gap; the clamp makes a long frame land on the
        // target instead of passing it.
        _oldFillValue += (fillValue - _oldFillValue) *
                         std::clamp(Engine::Time::unscaledDeltaTime() * EaseRate, 0.0f, 1.0f);
        UpdateGraphic(_oldFillValue);
        if (std::abs(fillValue - _oldFillValue) <= SnapDistance) {
            UpdateGraphic(fillValue);
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }
}

void UIProgressBar::OnEnable() {
    if (fillValue == _oldFillValue) return;
    if (!_animate) {
        UpdateGraphic(fillValue);
        return;
    }
    // Kept aside because the next call overwrites fillValue with the old value.
    const float target = fillValue;
    UpdateFill(_oldFillValue, false, 0.0f);
    UpdateFill(target, true, 0.0f);
}

} // namespace Game
