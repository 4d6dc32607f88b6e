/*
 * Answers layout queries from stored values instead of measuring anything. LayoutUtility reads the
 * sizes of enabled elements, and LayoutGroup reads ignoreLayout while it gathers its children. A
 * setter that changes a value ends in SetDirty, as the lifecycle callbacks do, and that marks the
 * rectangle for a rebuild.
 */
#pragma once
// Overrides the layout sizes of its object (values below 0 leave a size to the other elements), or
// takes the object out of its parent's layout altogether.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_REFLECT_ACCESS(LayoutElement);

public:
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return _minWidth; }
    void SetMinWidth(float value) { Set(_minWidth, value); }
    float minHeight() const override { return _minHeight; }
    void SetMinHeight(float value) { Set(_minHeight, value); }
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    float flexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    float flexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    int layoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int value);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    // Marks before the move as well as after it, while the object still sits under its old parent,
    // whose layout also changes.
    void OnBeforeTransformParentChanged() override { SetDirty(); }

private:
    void Set(float& field, float value);
    void SetDirty();

    bool _ignoreLayout = false;
    // Negative means unset: LayoutUtility skips it and lets another element or the default answer.
    // Zero is a real answer.
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    // One above the 0 that LayoutGroup reports, so a size set here beats a group's on the same
    // object, even a larger one.
    int _layoutPriority = 1;
};

} // namespace Engine
