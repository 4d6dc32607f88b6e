/*
 * Ties a component to the parameter announcements: the subclass is initialized before it is
 * subscribed, so no announcement finds it half set up, and destruction unsubscribes it.
 */
#include "game/core/Configurable.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_BASES(Configurable, "Game.Configurable", BASES(Engine::Component));

void Configurable::InternalInit() {
    Initialize();
    OnParametersUpdate.Add(Engine::Delegate<void()>(this, &Configurable::UpdateParameters));
}

void Configurable::OnDestroy() {
    OnParametersUpdate.Remove(Engine::Delegate<void()>(this, &Configurable::UpdateParameters));
}

} // namespace Game
