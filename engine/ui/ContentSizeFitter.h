#pragma once
// Sizes its own rectangle to the minimum or preferred size its layout elements report, per axis (a
// label that grows with its text, a list that grows with its rows).
#include "engine/core/ReflectAccess.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    ENGINE_REFLECT_ACCESS(ContentSizeFitter);

public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
    DrivenRectTransformTracker _tracker;
};

} // namespace Engine
