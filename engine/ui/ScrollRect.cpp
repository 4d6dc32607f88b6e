/*
 * Moves a content rectangle behind a view in response to drags, the wheel, scrollbars and its own
 * momentum. The work rests on two boxes in the view's local space, one for the view and one for
 * the content; they are measured again before a movement is computed, and CalculateOffset tells
 * from them how far the content has left an edge. Input handlers move the content at once, while
 * LateUpdate adds inertia and spring-back, then updates the scrollbars and listeners if something
 * changed. Rebuild takes the first measurements once layout is done.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

// Without a viewport of its own the scroll area serves as the view, so callers need no null test.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = _viewport.get()) return v;
    return rectTransform();
}

// Yields null once this component is destroyed, without asking for the transform then.
Transform* ScrollRect::elementTransform() const {
    return IsDestroyed() ? nullptr : transform();
}

// Having content is part of being active, which is why the handlers that test this may use
// _content without a check of their own.
bool ScrollRect::IsActive() const {
    return UIBehaviour::IsActive() && _content;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* value) {
    // The old bar's listener goes first. Otherwise a replaced bar would keep moving the content,
    // and assigning the same bar twice would subscribe it twice.
    if (Scrollbar* old = _horizontalScrollbar.get())
        old->onValueChanged.Remove(Delegate<void(float)>(this, &ScrollRect::SetHorizontalNormalizedPosition));
    _horizontalScrollbar = value;
    if (value) value->onValueChanged.Add(Delegate<void(float)>(this, &ScrollRect::SetHorizontalNormalizedPosition));
    SetDirtyCaching();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* value) {
    if (Scrollbar* old = _verticalScrollbar.get())
        old->onValueChanged.Remove(Delegate<void(float)>(this, &ScrollRect::SetVerticalNormalizedPosition));
    _verticalScrollbar = value;
    if (value) value->onValueChanged.Add(Delegate<void(float)>(this, &ScrollRect::SetVerticalNormalizedPosition));
    SetDirtyCaching();
}

void ScrollRect::OnEnable() {
    // Registered even when there is no content yet, whereas SetDirty does nothing in that case.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
    SetDirty();
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    _dragging = false;
    _scrolling = false;
    // Makes the next use after enabling force a layout pass again instead of relying on sizes from
    // before.
    _hasRebuiltLayout = false;
    _velocity = Vector2::zero();
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Differs from SetDirty in also registering for a rebuild, whose PostLayout step refreshes the
// scrollbars.
void ScrollRect::SetDirtyCaching() {
    if (!IsActive()) return;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::SetLayoutHorizontal() {
    UpdateBounds();
}

void ScrollRect::SetLayoutVertical() {
    UpdateBounds();
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
    // Sizes are settled only after layout. Storing them as the previous data means the next
    // LateUpdate does not report the change made by layout itself.
    if (executing == CanvasUpdate::PostLayout) {
        UpdateBounds();
        UpdateScrollbars(Vector2::zero());
        UpdatePrevData();
        _hasRebuiltLayout = true;
    }
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    // During a layout pass no update is forced, as that would start a second pass inside the
    // running one.
    if (!_hasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    // A press stops a gliding content at once, before it is known whether a drag will follow.
    _velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left || !IsActive()) return;
    UpdateBounds();
    // The cursor and the content position are kept from the start of the drag. OnDrag works from
    // this fixed pair, so errors do not add up from event to event.
    _pointerStartLocalCursor = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position(), eventData.pressEventCamera(),
                                                            _pointerStartLocalCursor);
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    // The velocity is left alone, so the content glides on from the speed LateUpdate gathered
    // during the drag.
    _dragging = false;
}

// Shortens a pull past the edge, keeping its sign. The result grows ever more slowly and stays
// below the view size: 100 past the edge of a 100 wide view gives (1 - 1 / 1.55) * 100, about
// 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button() != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position(),
                                                                 eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    // The bounds describe the content where it is now, so the offset is asked for the step from
    // there, not for the whole drag. Adding it puts the content back on the edge.
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        // Past the edge the content follows the pointer less and less.
        const Vector3 viewSize = _viewBounds.size();
        // The offset points back inside, so subtracting moves outwards again: with an offset of
        // -100 in a 100 wide view the content ends about 35.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data.scrollDelta();
    delta.y *= -1.0f; // wheel up moves the content down
    if (_vertical && !_horizontal) {
        // With one scroll direction the stronger wheel axis drives it. The sign of y was turned
        // before this, so a delta of (3, 1) becomes (3, -1) and then (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Lasts until the end of the next LateUpdate, where it makes the spring-back slower so that it
    // does not fight the wheel.
    if (data.IsScrolling()) _scrolling = true;
    Vector2 position = _content->anchoredPosition();
    position += delta * _scrollSensitivity;
    // Elastic content may be pushed past the edge here; LateUpdate brings it back.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// The common way out for drags, the wheel and momentum. An axis that does not scroll keeps its
// current value whatever the caller computed. The content must not be null.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.get();
    const Vector2 current = content->anchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled time keeps the scrolling alive while the game's time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // A frame without elapsed time is skipped, as the velocity below is found by dividing by dt.
    if (dt > 0.0f) {
        if (!_dragging && (!(offset == Vector2::zero()) || !(_velocity == Vector2::zero()))) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Each axis is handled on its own: one can spring back while the other still
                // glides. The spring takes precedence over inertia, and it starts from the current
                // velocity so the turn is smooth.
                if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = _velocity[axis];
                    float smoothTime = _elasticity;
                    if (_scrolling) smoothTime *= 3.0f;
                    position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis],
                                                       content->anchoredPosition()[axis] + offset[axis], speed, smoothTime,
                                                       Mathf::Infinity, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // Raising the rate to the power of dt makes the slowdown independent of the
                    // frame rate: at a rate of 0.25 half a second halves the speed, in one step or
                    // in many.
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0.0f;
                }
            }
            if (_movementType == MovementType::Clamped) {
                // Measured again for the new position; the scrollbars below then get this offset
                // instead of the one from the start of the frame.
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            // The speed is blended in over several frames, a fifth of the way at a dt of 0.02.
            // Holding the pointer still feeds in zero, so a pause before release lets the glide
            // die away.
            const Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
            _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10.0f);
        }
    }
    // Compares with the state last reported, so a resized view or content counts as a change as
    // well as a move. Without previous data the first frame reports once.
    if (!_hasPrevData || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        !(content->anchoredPosition() == _prevPosition)) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    _scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = _content ? _content->anchoredPosition() : Vector2::zero();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrevData = true;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    const Vector3 contentSize = _contentBounds.size(), viewSize = _viewBounds.size();
    if (Scrollbar* h = _horizontalScrollbar.get()) {
        // The handle shows the visible share and shrinks past an edge: a view of 100 on a content
        // of 400 gives 0.25, and 0.2 when pulled 20 too far. Empty content fills the bar.
        h->SetSize(contentSize.x > 0.0f ? Mathf::Clamp01((viewSize.x - std::fabs(offset.x)) / contentSize.x) : 1.0f);
        h->SetValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = _verticalScrollbar.get()) {
        v->SetSize(contentSize.y > 0.0f ? Mathf::Clamp01((viewSize.y - std::fabs(offset.y)) / contentSize.y) : 1.0f);
        v->SetValue(verticalNormalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float content = _contentBounds.size().x, view = _viewBounds.size().x;
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    // Otherwise 0 is the left end and 1 the right: content 300 wide starting 50 left of a 100 wide
    // view gives 50 / 200 = 0.25.
    if (content <= view || Mathf::Approximately(content, view)) return _viewBounds.min().x > _contentBounds.min().x ? 1.0f : 0.0f;
    return (_viewBounds.min().x - _contentBounds.min().x) / (content - view);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float content = _contentBounds.size().y, view = _viewBounds.size().y;
    // As for the horizontal position, with 0 at the bottom of the content and 1 at the top.
    if (content <= view || Mathf::Approximately(content, view)) return _viewBounds.min().y > _contentBounds.min().y ? 1.0f : 0.0f;
    return (_viewBounds.min().y - _contentBounds.min().y) / (content - view);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // Where the content's lower edge has to lie. For a view of 100 from 0, content of 300 and a
    // value of 0.25 this is 0 - 0.25 * 200 = -50; if the edge is now at -10, the content moves by
    // -40.
    const float contentMin = _viewBounds.min()[axis] - value * hidden;
    Vector3 local = content->transform()->localPosition();
    const float target = local[axis] + contentMin - _contentBounds.min()[axis];
    // Smaller differences are ignored and leave the velocity running. A real jump clears it on
    // this axis, or inertia would carry the content away from the place asked for.
    if (std::fabs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        content->transform()->SetLocalPosition(local);
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

Bounds ScrollRect::GetBounds() const {
    const RectTransform* content = _content.get();
    if (!content) return {};
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    // The corners go through world space into the view's space, so a content that is scaled or
    // rotated is measured by the upright box around it.
    const Matrix4x4 toView = viewRect()->transform()->worldToLocalMatrix();
    Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    for (const Vector3& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

namespace {
// A content smaller than the view behaves as if it filled the view, placed by its pivot.
void AdjustBounds(const Bounds& view, const Vector2& pivot, Vector3& size, Vector3& centre) {
    // Keeps the pivot's place while the box grows. Content from 0 to 60 in a 100 wide view with
    // pivot 0 has its centre moved from 30 to 50, so it spans 0 to 100; with pivot 1 it would grow
    // to the left.
    const Vector3 excess = view.size() - size;
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0.0f) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
}
} // namespace

// Measures both boxes afresh. Clamped movement also shifts the content's box, but only these
// measured bounds change here; the content's transform is not written.
void ScrollRect::UpdateBounds() {
    const Rect& view = viewRect()->rect();
    _viewBounds = Bounds({view.center().x, view.center().y, 0.0f}, {view.width, view.height, 0.0f});
    _contentBounds = GetBounds();
    RectTransform* content = _content.get();
    if (!content) return;
    Vector3 size = _contentBounds.size(), centre = _contentBounds.center;
    const Vector2 pivot = content->pivot();
    AdjustBounds(_viewBounds, pivot, size, centre);
    _contentBounds.SetSize(size);
    _contentBounds.center = centre;
    if (_movementType != MovementType::Clamped) return;
    // Clamped content is held so the view never shows past its edges.
    Vector2 delta;
    const Vector3 vMin = _viewBounds.min(), vMax = _viewBounds.max(), cMin = _contentBounds.min(), cMax = _contentBounds.max();
    for (int axis = 0; axis < 2; ++axis) {
        // Takes the smaller shift that closes the gap: for a view from 0 to 100 and content from
        // -250 to 50 the candidates are 250 and 50, and 50 brings the content to -200 to 100.
        if (vMax[axis] > cMax[axis]) delta[axis] = std::min(vMin[axis] - cMin[axis], vMax[axis] - cMax[axis]);
        else if (vMin[axis] < cMin[axis]) delta[axis] = std::max(vMin[axis] - cMin[axis], vMax[axis] - cMax[axis]);
    }
    if (delta.sqrMagnitude() > 1e-12f) {
        Vector3 moved = centre;
        if (_horizontal) moved.x += delta.x;
        if (_vertical) moved.y += delta.y;
        AdjustBounds(_viewBounds, pivot, size, moved);
        _contentBounds.SetSize(size);
        _contentBounds.center = moved;
    }
}

// Tells how far the content must move back to cover the view after a step of delta, without moving
// it. A step of 30 that opens a gap of 30 at the left gives -30. Unrestricted movement and axes
// that do not scroll give no correction, and gaps up to 0.001 are taken as rounding.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Vector3 min = _contentBounds.min(), max = _contentBounds.max();
    const Vector3 vMin = _viewBounds.min(), vMax = _viewBounds.max();
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = vMax.x - max.x, minOffset = vMin.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = vMax.y - max.y, minOffset = vMin.y - min.y;
        // The upper edge is tested first here, where the horizontal case starts with the left one.
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

ENGINE_REFLECT_ENUM(ScrollRect::MovementType, "Engine.ScrollRect.MovementType", VALUE(Unrestricted), VALUE(Elastic),
                    VALUE(Clamped));
// The scrollbars are not among these fields; their setters attach them together with the listener.
ENGINE_REFLECT_BASES(ScrollRect, "Engine.ScrollRect", BASES(UIBehaviour), SERIALIZED_FIELD(_content),
                     SERIALIZED_FIELD(_horizontal), SERIALIZED_FIELD(_vertical), SERIALIZED_FIELD(_movementType),
                     SERIALIZED_FIELD(_elasticity), SERIALIZED_FIELD(_inertia), SERIALIZED_FIELD(_decelerationRate),
                     SERIALIZED_FIELD(_scrollSensitivity), SERIALIZED_FIELD(_viewport));

} // namespace Engine
