#pragma once
// A scroll view: moves its content rectangle inside the viewport as the pointer drags or scrolls it,
// elastically past the edges (springing back), clamped, or unrestricted, keeps moving with inertia
// after a drag and slows down by decelerationRate per second, and keeps its scrollbars in step both
// ways. normalizedPosition is (0, 0) at the bottom left of the content, (1, 1) at the top right.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

#include <array>

namespace Engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler,
                   public ICanvasElement,
                   public ILayoutElement,
                   public ILayoutGroup {
    ENGINE_REFLECT_ACCESS(ScrollRect);

public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect();
    ~ScrollRect() override;

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* value) {
        _content = value;
        SetDirtyCaching();
    }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType value) { _movementType = value; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float value) { _elasticity = value; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The share of speed kept after one second.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value) { _decelerationRate = value; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }
    // The visible area (this object's rectangle unless set).
    RectTransform* viewport() const { return _viewport.get(); }
    void SetViewport(RectTransform* value) { _viewport = value; }
    Scrollbar* horizontalScrollbar() const { return _horizontalScrollbar.get(); }
    void SetHorizontalScrollbar(Scrollbar* value);
    Scrollbar* verticalScrollbar() const { return _verticalScrollbar.get(); }
    void SetVerticalScrollbar(Scrollbar* value);

    // The content's speed in units per second.
    const Vector2& velocity() const { return _velocity; }
    void SetVelocity(const Vector2& value) { _velocity = value; }
    void StopMovement() { _velocity = Vector2::zero(); }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Raised with the normalized position whenever the content moves or either rectangle changes.
    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Rebuild(CanvasUpdate executing) override;
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    Transform* elementTransform() const override;
    bool IsElementDestroyed() const override { return IsDestroyed(); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1.0f; }
    float preferredWidth() const override { return -1.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return -1.0f; }
    float preferredHeight() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    bool IsActive() const override;

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    RectTransform* viewRect() const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    Bounds GetBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void UpdateScrollbars(const Vector2& offset);
    void UpdatePrevData();
    void EnsureLayoutHasRebuilt();
    void SetDirty();
    // The cached bounds and scrollbars are brought up to date after the next layout.
    void SetDirtyCaching();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;
    Ref<RectTransform> _viewport;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;

    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Bounds _contentBounds;
    Bounds _viewBounds;
    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _prevPosition;
    Bounds _prevContentBounds;
    Bounds _prevViewBounds;
    bool _hasRebuiltLayout = false;
    bool _hasPrevData = false;
};

} // namespace Engine
