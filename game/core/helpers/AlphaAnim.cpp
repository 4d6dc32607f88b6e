#include "game/core/helpers/AlphaAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

void AlphaAnim::Awake() {
    _active = gameObject()->activeSelf();
}

Engine::CanvasGroup* AlphaAnim::Group() {
    if (!_group) _group = GetComponent<Engine::CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<Engine::CanvasGroup>();
    return _group.get();
}

void AlphaAnim::SetActive(bool active, bool immediately) {
    _active = active;
    StopRoutine("Fade");
    Engine::Transform* parent = transform()->parent();
    const bool inHierarchy = !parent || parent->gameObject()->activeInHierarchy();
    if (immediately || !inHierarchy || duration <= 0.0f) {
        Group()->SetAlpha(active ? 1.0f : 0.0f);
        gameObject()->SetActive(active);
        return;
    }
    if (active && !gameObject()->activeSelf()) {
        Group()->SetAlpha(0.0f);
        gameObject()->SetActive(true);
    }
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine("Fade", Fade(active));
}

Engine::Routine AlphaAnim::Fade(bool active) {
    const float target = active ? 1.0f : 0.0f;
    float alpha = Group()->alpha();
    while (alpha != target) {
        co_yield Engine::Wait::NextFrame();
        alpha = Engine::Mathf::MoveTowards(alpha, target, Engine::Time::unscaledDeltaTime() / duration);
        Group()->SetAlpha(alpha);
    }
    if (!active) gameObject()->SetActive(false);
}

ENGINE_REFLECT_BASES(AlphaAnim, "Game.AlphaAnim", BASES(Engine::Component), FIELD(duration));

} // namespace Game
