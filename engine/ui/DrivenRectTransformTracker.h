#pragma once
// Marks values of rect transforms as set by a component (a layout group driving its children's sizes,
// a fitter driving its own size), and releases them again. Clearing keeps the list's capacity, so a
// layout pass that re-adds the same children allocates nothing.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {

class DrivenRectTransformTracker {
public:
    DrivenRectTransformTracker() = default;
    DrivenRectTransformTracker(const DrivenRectTransformTracker&) = delete;
    DrivenRectTransformTracker& operator=(const DrivenRectTransformTracker&) = delete;
    ~DrivenRectTransformTracker() { Clear(); }

    void Add(const Object* driver, RectTransform* rectTransform, DrivenTransformProperties drivenProperties);
    // Releases every rect transform this tracker marked.
    void Clear();

    int count() const { return static_cast<int>(_tracked.size()); }

private:
    struct Entry {
        Ref<RectTransform> rect;
        const Object* driver;
    };
    std::vector<Entry> _tracked;
};

} // namespace Engine
