/*
 * Stores the new state before raising OnVisibilityChange; the event carries no argument, so
 * listeners call Visible() and must find the current value there.
 */
#include "game/track/VisibilityWatcher.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace Game {

void VisibilityWatcher::Awake() {
    _trans = transform();
}

void VisibilityWatcher::OnBecameVisible() {
    _visible = true;
    OnVisibilityChange.Invoke();
}

void VisibilityWatcher::OnBecameInvisible() {
    _visible = false;
    OnVisibilityChange.Invoke();
}

ENGINE_REFLECT_BASES(VisibilityWatcher, "Game.VisibilityWatcher", BASES(Engine::Component));

} // namespace Game
