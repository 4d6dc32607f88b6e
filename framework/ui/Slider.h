#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "framework/kernel/events/Event.h"
#include "framework/kernel/observable/IContentContainer.h"
#include "framework/kernel/observable/IContentUpdateNotifier.h"
#include "framework/ui/Selectable.h"

namespace Engine {
class Camera;
class Image;
class RectTransform;
class Transform;
} // namespace Engine

namespace Vantrel::UI {

// A value over a numeric range shown by a fill and a handle: dragged with the primary pointer, stepped
// with navigation moves along its axis, reported through the designer's calls and content binding.
class Slider : public Selectable,
               public ::Engine::IDragHandler,
               public ::Engine::IInitializePotentialDragHandler,
               public IContentContainer<float>,
               public IContentUpdateNotifier<float> {
    ENGINE_REFLECT_ACCESS(Slider);

public:
    Slider();
    ~Slider() override;

    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    ::Engine::RectTransform* fillRect() const { return m_FillRect.get(); }
    void SetFillRect(::Engine::RectTransform* value);
    ::Engine::RectTransform* handleRect() const { return m_HandleRect.get(); }
    void SetHandleRect(::Engine::RectTransform* value);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction value);
    // With rectangle layouts the slider's own layout follows a change of axis or of reversal.
    void SetDirection(Direction value, bool includeRectLayouts);
    float minValue() const { return m_MinValue; }
    void SetMinValue(float value);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);

    // The value, rounded to the nearest whole number (halves to even) with whole numbers.
    virtual float value() const;
    virtual void SetValue(float input) { Set(input, true); }
    // 0..1 between minimum and maximum; 0 when they are (nearly) equal.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Axis axis() const;

    // Content binding: the value, and its changes.
    void SetContent(float value) override { SetValue(value); }
    ::Engine::Event<const float&>& ValueChanged() override { return valueChanged; }

    // The designer's calls, run with the value on every change.
    Events::Event<float> m_OnValueChanged;

    void OnDrag(::Engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(::Engine::PointerEventData& eventData) override;
    void OnPointerDown(::Engine::PointerEventData& eventData) override;
    void OnMove(::Engine::AxisEventData& eventData) override;
    ::Engine::Selectable* FindSelectableOnLeft() const override;
    ::Engine::Selectable* FindSelectableOnRight() const override;
    ::Engine::Selectable* FindSelectableOnUp() const override;
    ::Engine::Selectable* FindSelectableOnDown() const override;

protected:
    float ReadContent(std::type_identity<float>) const override { return value(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override;

    // Clamps (and with whole numbers rounds) the input; on a change stores it, refreshes the visuals
    // and, with sendCallback, runs the designer's calls and then raises ValueChanged.
    virtual void Set(float input, bool sendCallback);

private:
    bool reverseValue() const {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }
    float stepSize() const { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }
    float ClampValue(float input) const;
    bool MayDrag(const ::Engine::PointerEventData& eventData) const;
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(const ::Engine::PointerEventData& eventData, const ::Engine::Camera* camera);

    ::Engine::Ref<::Engine::RectTransform> m_FillRect;
    ::Engine::Ref<::Engine::RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;

    ::Engine::Ref<::Engine::Image> m_FillImage;
    ::Engine::Ref<::Engine::RectTransform> m_FillContainerRect;
    ::Engine::Ref<::Engine::RectTransform> m_HandleContainerRect;
    // Where inside the handle the pointer took hold of it.
    ::Engine::Vector2 m_Offset;
    ::Engine::DrivenRectTransformTracker m_Tracker;
    ::Engine::Event<const float&> valueChanged;
};

} // namespace Vantrel::UI
