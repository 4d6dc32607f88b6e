/*
 * Fades an element by stepping its canvas group's alpha, with its scale and position alongside, in
 * one routine named "Fade". SetActive either starts that routine or jumps to the end through
 * SetActiveImmediately, which OnDisable also uses to finish an interrupted fade. All of them rely
 * on Init having captured the rest position, and on _active naming the state to end in.
 */
#include "game/core/helpers/AlphaAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Game {

namespace {

bool IsOne(const Engine::Vector2& v) {
    return v.x == 1.0f && v.y == 1.0f;
}

bool IsZero(const Engine::Vector2& v) {
    return v.x == 0.0f && v.y == 0.0f;
}

Engine::Vector3 Widened(const Engine::Vector2& v) {
    return {v.x, v.y, 0.0f};
}

} // namespace

void AlphaAnim::Awake() {
    _active = gameObject()->activeSelf();
    Init();
}

void AlphaAnim::Init() {
    // SetActive and SetActiveImmediately call this too, so it can run ahead of Awake. The guard
    // keeps the rest position from being read again after a fade has moved the element.
    if (_initialized) return;
    _initialized = true;
    _trans = Engine::RectTransform::Of(transform());
    if (_trans) {
        // The layout is rebuilt first, so the position read next is the laid-out one.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_trans.get());
        _initialPos = _trans->anchoredPosition();
    }
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
}

void AlphaAnim::SetActive(bool active, bool immediately) {
    Init();
    if (!immediately) {
        if (active && !gameObject()->activeSelf()) {
            // Made transparent before it is switched on, so it does not flash at its old alpha and
            // the fade covers the full distance.
            _canvasGroup->SetAlpha(0.0f);
            gameObject()->SetActive(true);
        } else if (!active && !gameObject()->activeSelf()) {
            return;
        }
        // A routine needs an object that is active in the hierarchy; under an inactive parent the
        // code falls through to the immediate switch.
        if (gameObject()->activeInHierarchy()) {
            StopRoutine("Fade");
            _active = active;
            StartRoutine("Fade", Fade(active));
            return;
        }
    }
    SetActiveImmediately(active, true);
    _active = active;
}

void AlphaAnim::SetActiveImmediately(bool active, bool toggleGo) {
    Init();
    // Set before the object is switched off, because OnDisable reads it to choose the end state.
    _active = active;
    _canvasGroup->SetAlpha(active ? 1.0f : 0.0f);
    if (!IsOne(scale)) transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
    if (!IsZero(offset) && _trans) _trans->SetAnchoredPosition(_initialPos);
    if (toggleGo) gameObject()->SetActive(active);
    StopRoutine("Fade");
}

void AlphaAnim::OnDisable() {
    // A fade cut short (the object or a parent switched off) ends in its final state.
    if (_initialized) SetActiveImmediately(_active, false);
}

Engine::Routine AlphaAnim::Fade(bool active) {
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    const float targetAlpha = active ? 1.0f : 0.0f;
    const bool scaling = !IsOne(scale);
    const bool sliding = !IsZero(offset) && _trans;
    const Engine::Vector2 one = Engine::Vector2::one();
    const Engine::Vector2 targetScale = active ? one : scale;
    // With offset (0, 20) and rest at y 0, showing slides from -20 to 0; hiding goes on to 20, or
    // back to -20 when reversed.
    const Engine::Vector2 hiddenPos = offsetReverse ? _initialPos - offset : _initialPos + offset;
    const Engine::Vector2 targetPos = active ? _initialPos : hiddenPos;
    // The start scale and position are taken at once.
    if (scaling) transform()->SetLocalScale(Widened(active ? scale : one));
    if (sliding) _trans->SetAnchoredPosition(active ? _initialPos - offset : _initialPos);
    // With duration 0.15 and alpha at 0.4, fading in covers 0.6 and so takes 0.09 seconds.
    const float period = duration * std::fabs(targetAlpha - _canvasGroup->alpha());
    for (;;) {
        const float elapsed = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - start);
        // A period of 0 leaves here, before the division by it.
        if (!(elapsed < period)) break;
        const float t = Engine::Mathf::Clamp01(elapsed / period);
        const float alpha = _canvasGroup->alpha();
        // Moves from the current value, not the starting one, so the fade is not linear: from 0 to
        // 1, a step at half the period gives 0.5, and one at three quarters then gives 0.875.
        _canvasGroup->SetAlpha(alpha + (targetAlpha - alpha) * t);
        if (scaling) {
            const Engine::Vector3 s = transform()->localScale();
            const Engine::Vector2 now{s.x, s.y};
            transform()->SetLocalScale(Widened(now + (targetScale - now) * t));
        }
        if (sliding) {
            const Engine::Vector2 now = _trans->anchoredPosition();
            _trans->SetAnchoredPosition(now + (targetPos - now) * t);
        }
        co_yield Engine::Wait::NextFrame();
    }
    // The last step in the loop may stop short of the target, so the exact values are set here.
    _canvasGroup->SetAlpha(targetAlpha);
    if (scaling) transform()->SetLocalScale(Widened(targetScale));
    if (sliding) _trans->SetAnchoredPosition(targetPos);
    if (!active) gameObject()->SetActive(false);
}

ENGINE_REFLECT_BASES(AlphaAnim, "Game.AlphaAnim", BASES(Engine::Component), FIELD(duration), FIELD(scale),
                     FIELD(offset), FIELD(offsetReverse));

} // namespace Game
