#pragma once
// The scroll view helper of a page, until the scrolling helpers are built: it remembers the item it was
// last asked to centre and whether scrolling is allowed, and switches its scroll view on and off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Game {

class ScrollHelper final : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollRect> scrollRect;

    // Centres an item in the scroll view (with an animation when asked).
    void JumpToItem(Engine::RectTransform* item, bool animate);
    // Stops any movement and allows or forbids scrolling.
    void SetScrollable(bool scrollable);

    Engine::RectTransform* LastTarget() const { return _lastTarget.get(); }
    bool Scrollable() const { return _scrollable; }

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Engine::RectTransform> _lastTarget;
    bool _scrollable = true;
};

// A section of cards; `content` is the rectangle a jump to the section centres.
class CardCategory final : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> content;

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
