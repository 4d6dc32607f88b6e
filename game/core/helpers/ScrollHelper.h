#pragma once
// Beside a scroll view: moves the view's content to an item (centred, or just enough to bring it into
// view), to either end, animated in unscaled time or at once, and switches scrolling off and on. Every
// target is clamped so the content still covers the viewport (the content anchored at the viewport's
// left and top edges); along an axis where the content is no larger than the viewport it never moves.
// A drag by the player stops an animated jump.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystemHandlers.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Game {

class ScrollHelper final : public Engine::Component, public Engine::IBeginDragHandler {
public:
    // Margin kept between an item brought into view and the viewport's edge.
    float borderOffset = 100.0f;
    // Share of the remaining distance covered per second of an animated jump.
    float scrollSpeed = 10.0f;

    // Centres the item in the viewport (an item larger than the viewport is aligned at its left or top
    // edge); nothing without an item.
    void JumpToItem(Engine::RectTransform* trans, bool animate);
    // Moves the item just inside the viewport, borderOffset from the edge it sticks out of; an item
    // fully inside leaves the content where it is.
    void JumpToItemIfOutside(Engine::RectTransform* trans, bool animate);
    void JumpTo(const Engine::Vector2& pos, bool animate);
    void JumpToTop(bool animate);
    void JumpToBottom(bool animate);
    void JumpToLeft(bool animate);
    void JumpToRight(bool animate);
    // Stops the view's movement and switches the scroll view on or off.
    void SetScrollable(bool scrollable);
    // Ends an animated jump where the content is.
    void ResetScrollJump();

    // The anchored position of the view's content.
    Engine::Vector2 ScrollPos() const;
    // The scroll view on this object, looked up once.
    Engine::ScrollRect* ScrollRect() const;
    bool IsJumping() const { return _isJumping; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    Engine::RectTransform* Viewport() const;
    Engine::RectTransform* Content() const;

    bool _isJumping = false;
    Engine::Vector2 _targetPos;
    mutable Engine::Ref<Engine::ScrollRect> _scrollRect;
};

} // namespace Game
