#include "game/core/helpers/ScrollHelper.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <limits>

namespace Game {

ENGINE_REFLECT_BASES(ScrollHelper, "Game.ScrollHelper", BASES(Engine::Component), FIELD(borderOffset),
                     FIELD(scrollSpeed));

namespace {

constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

// An item's rectangle in the viewport's local space, from its pivot and its own rectangle.
Engine::Rect InViewport(const Engine::RectTransform* view, const Engine::RectTransform* item) {
    const Engine::Vector3 pivot = view->transform()->InverseTransformPoint(item->transform()->position());
    Engine::Rect r = item->rect();
    r.x += pivot.x;
    r.y += pivot.y;
    return r;
}

} // namespace

Engine::ScrollRect* ScrollHelper::ScrollRect() const {
    if (!_scrollRect) _scrollRect = GetComponent<Engine::ScrollRect>();
    return _scrollRect.get();
}

Engine::RectTransform* ScrollHelper::Viewport() const {
    Engine::ScrollRect* scroll = ScrollRect();
    if (!scroll) return nullptr;
    if (Engine::RectTransform* view = scroll->viewport()) return view;
    return Engine::RectTransform::Of(scroll->transform());
}

Engine::RectTransform* ScrollHelper::Content() const {
    Engine::ScrollRect* scroll = ScrollRect();
    return scroll ? scroll->content() : nullptr;
}

Engine::Vector2 ScrollHelper::ScrollPos() const {
    Engine::RectTransform* content = Content();
    return content ? content->anchoredPosition() : Engine::Vector2::zero();
}

void ScrollHelper::JumpTo(const Engine::Vector2& pos, bool animate) {
    Engine::ScrollRect* scroll = ScrollRect();
    Engine::RectTransform* content = Content();
    Engine::RectTransform* view = Viewport();
    if (!scroll || !content || !view) return;
    const Engine::Rect& v = view->rect();
    const Engine::Rect& c = content->rect();
    const Engine::Vector2 pivot = content->pivot();
    Engine::Vector2 target = content->anchoredPosition();
    if (c.width > v.width && scroll->horizontal())
        target.x = std::clamp(pos.x, v.width - c.width * (1.0f - pivot.x), c.width * pivot.x);
    if (c.height > v.height && scroll->vertical())
        target.y = std::clamp(pos.y, -c.height * (1.0f - pivot.y), c.height * pivot.y - v.height);
    if (animate) {
        _targetPos = target;
        _isJumping = true;
    } else {
        _isJumping = false;
        content->SetAnchoredPosition(target);
    }
    scroll->StopMovement();
}

void ScrollHelper::JumpToItem(Engine::RectTransform* trans, bool animate) {
    Engine::RectTransform* view = Viewport();
    if (!trans || !view) return;
    const Engine::Rect item = InViewport(view, trans);
    const Engine::Rect& v = view->rect();
    const Engine::Vector2 from = ScrollPos();
    float x = from.x + (v.x + v.width) - (item.x + item.width) - (v.width - item.width) * 0.5f;
    if (item.width > v.width) x += (item.width - v.width) * 0.5f;
    float y = from.y + (v.y + v.height) - (item.y + item.height) - (v.height - item.height) * 0.5f;
    if (item.height > v.height) y -= (item.height - v.height) * 0.5f;
    JumpTo({x, y}, animate);
}

void ScrollHelper::JumpToItemIfOutside(Engine::RectTransform* trans, bool animate) {
    Engine::RectTransform* view = Viewport();
    if (!trans || !view) return;
    const Engine::Rect item = InViewport(view, trans);
    const Engine::Rect& v = view->rect();
    Engine::Vector2 pos = ScrollPos();
    if (item.x < v.x)
        pos.x += (v.x - item.x) + borderOffset;
    else if (item.x + item.width > v.x + v.width)
        pos.x += (v.x + v.width - (item.x + item.width)) - borderOffset;
    if (item.y < v.y)
        pos.y += (v.y - item.y) + borderOffset;
    else if (item.y + item.height > v.y + v.height)
        pos.y += (v.y + v.height - (item.y + item.height)) - borderOffset;
    JumpTo(pos, animate);
}

void ScrollHelper::JumpToTop(bool animate) {
    JumpTo({ScrollPos().x, kLowest}, animate);
}

void ScrollHelper::JumpToBottom(bool animate) {
    JumpTo({ScrollPos().x, kHighest}, animate);
}

void ScrollHelper::JumpToLeft(bool animate) {
    JumpTo({kHighest, ScrollPos().y}, animate);
}

void ScrollHelper::JumpToRight(bool animate) {
    JumpTo({kLowest, ScrollPos().y}, animate);
}

void ScrollHelper::SetScrollable(bool scrollable) {
    Engine::ScrollRect* scroll = ScrollRect();
    if (!scroll) return;
    scroll->StopMovement();
    scroll->SetEnabled(scrollable);
}

void ScrollHelper::ResetScrollJump() {
    _isJumping = false;
    if (Engine::ScrollRect* scroll = ScrollRect()) scroll->StopMovement();
}

void ScrollHelper::OnBeginDrag(Engine::PointerEventData&) {
    ResetScrollJump();
}

void ScrollHelper::Update() {
    if (!_isJumping) return;
    Engine::RectTransform* content = Content();
    if (!content) {
        ResetScrollJump();
        return;
    }
    const Engine::Vector2 position = content->anchoredPosition();
    if ((position - _targetPos).sqrMagnitude() < 0.01f) {
        content->SetAnchoredPosition(_targetPos);
        ResetScrollJump();
        return;
    }
    const float share = Engine::Mathf::Clamp01(scrollSpeed * Engine::Time::unscaledDeltaTime());
    content->SetAnchoredPosition(position + (_targetPos - position) * share);
}

} // namespace Game
