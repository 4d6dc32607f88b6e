#pragma once
// A scrollbar: a handle sliding along its container (the handle's parent), its position `value`
// (0..1, optionally in whole steps) and its length `size` (0..1 of the container). Dragging the handle
// moves the value; holding a press beside the handle pages towards it; arrow keys step along the axis.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Event.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Camera;
class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_REFLECT_ACCESS(Scrollbar);

public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction value);
    // Changes the direction; with includeRectLayouts the scrollbar's own layout is flipped to match.
    void SetDirection(Direction value, bool includeRectLayouts);
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return _size; }
    void SetSize(float value);
    int numberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int value);
    Axis axis() const;

    Event<float> onValueChanged;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    bool reverseValue() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    float stepSize() const { return _numberOfSteps > 1 ? 1.0f / static_cast<float>(_numberOfSteps - 1) : 0.1f; }
    RectTransform* container() const;
    Routine ClickRepeat(Vector2 screenPosition, Ref<Camera> camera);

    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    Vector2 _offset;
    bool _pointerDownAndNotDragging = false;
    DrivenRectTransformTracker _tracker;
};

} // namespace Engine
