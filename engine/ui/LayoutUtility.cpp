/*
 * Works out one layout size of a rectangle from its live layout elements. The named getters each
 * pass a captureless lambda to GetLayoutProperty, which picks the winning answer, and the axis
 * versions choose between the width and height getters. Nothing is cached, so each call scans the
 * components again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace Engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                       const ILayoutElement** source) {
    if (source) *source = nullptr;
    // A null or destroyed rectangle gives 0, whatever defaultValue is.
    if (!rect || rect->IsDestroyed()) return 0.0f;
    float value = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& c : rect->gameObject()->components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        const auto* element = CachedCast<const ILayoutElement>(c.get());
        if (!element) continue;
        const int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        const float v = property(*element);
        // Skipped before bestPriority is touched, so an unset size cannot block a lower priority:
        // -1 at priority 1 and 80 at priority 0 give 80.
        if (v < 0.0f) continue;
        // A higher priority replaces even a larger value: 50 at priority 1 beats 80 at priority 0,
        // in either component order.
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
            if (source) *source = element;
        } else if (v > value) {
            value = v;
            if (source) *source = element;
        }
    }
    return value;
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
}

float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    // Raised to the minimum: a minimum of 100 and a preferred width of 60 give 100.
    return std::max(GetMinWidth(rect),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
}

float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return std::max(GetMinHeight(rect),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// Axis 0 is width; any other value means height.
float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

} // namespace Engine
