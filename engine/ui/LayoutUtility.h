#pragma once
// The layout sizes of a rectangle as its layout elements report them: for each property the answer of
// the highest-priority element that has one (ties take the largest), else the default.
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);

    using Property = float (*)(const ILayoutElement&);
    // The property over the object's enabled layout elements; `source` gets the element that answered.
    static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                   const ILayoutElement** source = nullptr);
};

} // namespace Engine
