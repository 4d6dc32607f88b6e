#include "framework/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "framework/ui/FocusableWindow.h"

namespace Vantrel::UI {

void Selectable::OnPointerClick(::Engine::PointerEventData&) {
    for (::Engine::Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* window = t->gameObject()->GetComponent<FocusableWindow>()) {
            window->OnPointerClick();
            return;
        }
    }
}

ENGINE_REFLECT_ENUM(Selectable::Transition, "Vantrel.UI.Selectable.Transition", VALUE(None),
                    VALUE(ColorTint), VALUE(SpriteSwap), VALUE(Animation), VALUE(Effect));
ENGINE_REFLECT_BASES(Selectable, "Vantrel.UI.Selectable", BASES(::Engine::Selectable),
                     SERIALIZED_FIELD(_expandedTransition));

} // namespace Vantrel::UI
