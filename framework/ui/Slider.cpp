#include "framework/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/SetPropertyUtility.h"

namespace Vantrel::UI {

Slider::Slider() = default;
Slider::~Slider() = default;

using ::Engine::Mathf;
using ::Engine::RectTransform;
using ::Engine::Vector2;

void Slider::SetFillRect(RectTransform* value) {
    ::Engine::Ref<RectTransform> ref(value);
    if (!SetPropertyUtility::SetClass(m_FillRect, ref)) return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* value) {
    ::Engine::Ref<RectTransform> ref(value);
    if (!SetPropertyUtility::SetClass(m_HandleRect, ref)) return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetDirection(Direction value) {
    if (SetPropertyUtility::SetStruct(m_Direction, value)) UpdateVisuals();
}

void Slider::SetDirection(Direction value, bool includeRectLayouts) {
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    SetDirection(value);
    if (!includeRectLayouts) return;
    RectTransform* rt = rectTransform();
    if (axis() != oldAxis) ::Engine::RectTransformUtility::FlipLayoutAxes(rt, true, true);
    if (reverseValue() != oldReverse)
        ::Engine::RectTransformUtility::FlipLayoutOnAxis(rt, static_cast<int>(axis()), true, true);
}

void Slider::SetMinValue(float value) {
    if (!SetPropertyUtility::SetStruct(m_MinValue, value)) return;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!SetPropertyUtility::SetStruct(m_MaxValue, value)) return;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (!SetPropertyUtility::SetStruct(m_WholeNumbers, value)) return;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::value() const {
    return m_WholeNumbers ? Mathf::RoundHalfToEven(m_Value) : m_Value;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0.0f;
    return Mathf::Clamp01((value() - m_MinValue) / (m_MaxValue - m_MinValue));
}

void Slider::SetNormalizedValue(float value) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(value));
}

Slider::Axis Slider::axis() const {
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                          : Axis::Vertical;
}

float Slider::ClampValue(float input) const {
    float clamped = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers) clamped = Mathf::RoundHalfToEven(clamped);
    return clamped;
}

void Slider::Set(float input, bool sendCallback) {
    const float next = ClampValue(input);
    if (m_Value == next) return;
    m_Value = next;
    UpdateVisuals();
    if (!sendCallback) return;
    m_OnValueChanged.Execute(next);
    valueChanged.Invoke(next);
}

void Slider::Awake() {
    Selectable::Awake();
    m_OnValueChanged.Initialize();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnDisable() {
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

void Slider::OnDidApplyAnimationProperties() {
    // An animation may have moved the value out of range or changed the fill or handle directly.
    m_Value = ClampValue(m_Value);
    float shown = normalizedValue();
    const int a = static_cast<int>(axis());
    if (m_FillContainerRect) {
        if (m_FillImage && m_FillImage->type() == ::Engine::Image::Type::Filled)
            shown = m_FillImage->fillAmount();
        else if (RectTransform* fill = m_FillRect.get())
            shown = reverseValue() ? 1.0f - fill->anchorMin()[a] : fill->anchorMax()[a];
    } else if (m_HandleContainerRect) {
        if (RectTransform* handle = m_HandleRect.get())
            shown = reverseValue() ? 1.0f - handle->anchorMin()[a] : handle->anchorMin()[a];
    }
    UpdateVisuals();
    if (shown != normalizedValue()) m_OnValueChanged.Execute(m_Value);
    valueChanged.Invoke(m_Value);
}

void Slider::UpdateCachedReferences() {
    m_FillImage = nullptr;
    m_FillContainerRect = nullptr;
    m_HandleContainerRect = nullptr;
    if (RectTransform* fill = m_FillRect.get(); fill && fill != rectTransform()) {
        m_FillImage = fill->gameObject()->GetComponent<::Engine::Image>();
        m_FillContainerRect = fill->parentRect();
    } else {
        m_FillRect = nullptr;
    }
    if (RectTransform* handle = m_HandleRect.get(); handle && handle != rectTransform())
        m_HandleContainerRect = handle->parentRect();
    else
        m_HandleRect = nullptr;
}

void Slider::UpdateVisuals() {
    m_Tracker.Clear();
    const int a = static_cast<int>(axis());
    const float n = normalizedValue();
    if (RectTransform* fill = m_FillRect.get(); fill && m_FillContainerRect) {
        m_Tracker.Add(this, fill, ::Engine::DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
        if (m_FillImage && m_FillImage->type() == ::Engine::Image::Type::Filled) {
            m_FillImage->SetFillAmount(n);
        } else if (reverseValue()) {
            anchorMin[a] = 1.0f - n;
        } else {
            anchorMax[a] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = m_HandleRect.get(); handle && m_HandleContainerRect) {
        m_Tracker.Add(this, handle, ::Engine::DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const ::Engine::PointerEventData& eventData) const {
    return IsActive() && IsInteractable() &&
           eventData.button() == ::Engine::PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const ::Engine::PointerEventData& eventData, const ::Engine::Camera* camera) {
    RectTransform* box = m_HandleContainerRect ? m_HandleContainerRect.get() : m_FillContainerRect.get();
    if (!box) return;
    const int a = static_cast<int>(axis());
    const float size = box->rect().size()[a];
    if (size <= 0.0f) return;
    Vector2 local;
    if (!::Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(box, eventData.position(), camera,
                                                                            local))
        return;
    local -= box->rect().position();
    const float v = Mathf::Clamp01((local - m_Offset)[a] / size);
    SetNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    m_Offset = Vector2::zero();
    RectTransform* handle = m_HandleContainerRect ? m_HandleRect.get() : nullptr;
    if (handle && ::Engine::RectTransformUtility::RectangleContainsScreenPoint(
                      handle, eventData.position(), eventData.enterEventCamera())) {
        Vector2 local;
        if (::Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                handle, eventData.position(), eventData.pressEventCamera(), local))
            m_Offset = local;
    } else {
        // A press beside the handle jumps the value to the pointer.
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(::Engine::PointerEventData& eventData) {
    eventData.SetUseDragThreshold(false);
}

void Slider::OnMove(::Engine::AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == Axis::Horizontal;
    // Left and down lower the value, right and up raise it; a reversed slider the other way round.
    const float step = reverseValue() ? -stepSize() : stepSize();
    switch (eventData.moveDir()) {
    case ::Engine::MoveDirection::Left:
        if (horizontal && !FindSelectableOnLeft())
            Set(value() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case ::Engine::MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight())
            Set(value() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case ::Engine::MoveDirection::Up:
        if (!horizontal && !FindSelectableOnUp())
            Set(value() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case ::Engine::MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown())
            Set(value() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case ::Engine::MoveDirection::None:
        break;
    }
}

::Engine::Selectable* Slider::FindSelectableOnLeft() const {
    if (navigation().mode == ::Engine::Navigation::Mode::Automatic && axis() == Axis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}

::Engine::Selectable* Slider::FindSelectableOnRight() const {
    if (navigation().mode == ::Engine::Navigation::Mode::Automatic && axis() == Axis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}

::Engine::Selectable* Slider::FindSelectableOnUp() const {
    if (navigation().mode == ::Engine::Navigation::Mode::Automatic && axis() == Axis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}

::Engine::Selectable* Slider::FindSelectableOnDown() const {
    if (navigation().mode == ::Engine::Navigation::Mode::Automatic && axis() == Axis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

ENGINE_REFLECT_ENUM(Slider::Direction, "Vantrel.UI.Slider.Direction", VALUE(LeftToRight), VALUE(RightToLeft),
                    VALUE(BottomToTop), VALUE(TopToBottom));
ENGINE_REFLECT_BASES(Slider, "Vantrel.UI.Slider", BASES(Selectable), SERIALIZED_FIELD(m_FillRect),
                     SERIALIZED_FIELD(m_HandleRect), SERIALIZED_FIELD(m_Direction),
                     SERIALIZED_FIELD(m_MinValue), SERIALIZED_FIELD(m_MaxValue),
                     SERIALIZED_FIELD(m_WholeNumbers), SERIALIZED_FIELD(m_Value), FIELD(m_OnValueChanged));

} // namespace Vantrel::UI
