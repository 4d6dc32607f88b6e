/*
 * Forwards a page's input lock to its canvas group, keeping the group once found; a page without
 * one is left as it is.
 */
#include "game/core/helpers/ContentSliderItem.h"

#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

ENGINE_REFLECT_BASES(ContentSliderItem, "Game.ContentSliderItem", BASES(Engine::Component));

Engine::CanvasGroup* ContentSliderItem::CanvasGroup() {
    // A failed lookup is not remembered, so a group added later is still found.
    if (!_canvasGroup) _canvasGroup = GetComponent<Engine::CanvasGroup>();
    return _canvasGroup.get();
}

void ContentSliderItem::SetInteractable(bool interactable) {
    Engine::CanvasGroup* group = CanvasGroup();
    if (!group) return;
    group->SetBlocksRaycasts(interactable);
    group->SetInteractable(interactable);
}

} // namespace Game
