/*
 * Drives a graphic's colour from another effect's progress. The play methods set the direction,
 * stop a running Follow routine and then either start a new one or, on an inactive object, write
 * the end colour. Follow samples the progress once a frame and hands it to LerpColors, and every
 * colour goes through Apply, which records it and writes it to the widget.
 */
#include "game/core/helpers/UIColorChangeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "framework/effects/Effect.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(UIColorChangeEffect, "Game.UIColorChangeEffect", BASES(Engine::Component),
                     FIELD(hijackedEffect), FIELD(widget), FIELD(overrideAlpha), FIELD(beginColor),
                     FIELD(targetColor));

void UIColorChangeEffect::PlayEffect() {
    _isForward = true;
    // Stopped before the branch, so an earlier play cannot go on writing over the colour set by
    // this one.
    StopRoutine("Follow");
    if (gameObject()->activeInHierarchy())
        Restart();
    else
        Apply(targetColor);
}

void UIColorChangeEffect::PlayEffectReversed() {
    _isForward = false;
    StopRoutine("Follow");
    if (gameObject()->activeInHierarchy())
        Restart();
    else
        Apply(beginColor);
}

void UIColorChangeEffect::SkipEffect() {
    _isForward = true;
    StopRoutine("Follow");
    Apply(targetColor);
}

void UIColorChangeEffect::ResetWidgetsColor(bool reverseToBegin) {
    Apply(reverseToBegin ? beginColor : targetColor);
}

void UIColorChangeEffect::LerpColors(float t, bool reverse) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Reverse swaps the ends, not t: with red going from 1.0 to 0.96, t = 0.25 gives 0.99 forward
    // and 0.97 in reverse.
    const Engine::Color& from = reverse ? targetColor : beginColor;
    const Engine::Color& to = reverse ? beginColor : targetColor;
    Apply(Engine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                        from.a + (to.a - from.a) * t});
}

void UIColorChangeEffect::Apply(Engine::Color color) {
    // The graphic's own alpha is taken over before the colour is recorded, so CurrentColor()
    // reports the alpha that was applied.
    if (!overrideAlpha && widget) color.a = widget->color().a;
    _currentColor = color;
    if (widget) widget->SetColor(color);
}

void UIColorChangeEffect::Restart() {
    StartRoutine("Follow", Follow());
}

Engine::Routine UIColorChangeEffect::Follow() {
    // The effect's progress runs 0..1 in either direction and falls back to 0 when its play ends: the
    // tint ends on the frame it sees 1, or on the end colour once the effect is idle again.
    bool started = false;
    for (;;) {
        // Without an effect the progress counts as 1, so the first pass sets the end colour and
        // the routine finishes.
        const float p = hijackedEffect ? hijackedEffect->Progress() : 1.0f;
        if (p > 0.0f) started = true;
        // A zero before any positive progress means that the effect has not begun, so the loop
        // waits on the start colour. The samples 0, 0.4, 0 therefore end on the third, with the
        // end colour.
        if (started && p <= 0.0f) {
            LerpColors(1.0f, !_isForward);
            co_return;
        }
        LerpColors(p, !_isForward);
        if (p >= 1.0f) co_return;
        co_yield Engine::Wait::NextFrame();
    }
}

} // namespace Game
