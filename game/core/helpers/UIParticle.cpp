/*
 * Ties its object's active state to the hide events of a window above it. Awake subscribes two
 * handlers; the first records the state and switches the object off, the second restores it from
 * that record, so they depend on WillHide being raised before Hidden.
 */
#include "game/core/helpers/UIParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Window.h"

namespace Game {

ENGINE_REFLECT_BASES(UIParticle, "Game.UIParticle", BASES(Engine::Component));

void UIParticle::Awake() {
    _window = GetComponentInParent<Vantrel::UI::Window>(true);
    if (Vantrel::UI::Window* window = _window.get()) {
        window->WillHide.Add(Engine::Delegate<void()>(this, &UIParticle::WindowWillHide));
        window->Hidden.Add(Engine::Delegate<void()>(this, &UIParticle::WindowHidden));
    }
}

void UIParticle::OnDestroy() {
    // The Ref reads null if the window was destroyed first, and then there is nothing to
    // unsubscribe from.
    if (Vantrel::UI::Window* window = _window.get()) {
        window->WillHide.Remove(Engine::Delegate<void()>(this, &UIParticle::WindowWillHide));
        window->Hidden.Remove(Engine::Delegate<void()>(this, &UIParticle::WindowHidden));
    }
}

void UIParticle::WindowWillHide() {
    _active = gameObject()->activeSelf();
    if (_active) gameObject()->SetActive(false);
}

void UIParticle::WindowHidden() {
    if (_active) gameObject()->SetActive(true);
}

} // namespace Game
