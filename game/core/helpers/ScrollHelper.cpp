/*
 * Records a page's scroll requests: a jump stores its target, and the scrollable flag is also
 * passed on as the scroll rect's enabled state.
 */
#include "game/core/helpers/ScrollHelper.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Game {

ENGINE_REFLECT(ScrollHelper, "Game.ScrollHelper", FIELD(scrollRect));
ENGINE_REFLECT(CardCategory, "Game.CardCategory", FIELD(content));

void ScrollHelper::JumpToItem(Engine::RectTransform* item, bool /*animate*/) {
    _lastTarget = Engine::Ref<Engine::RectTransform>(item);
}

void ScrollHelper::SetScrollable(bool scrollable) {
    // Stored before the check, so Scrollable() answers even without a scroll rect.
    _scrollable = scrollable;
    if (scrollRect) scrollRect->SetEnabled(scrollable);
}

} // namespace Game
