/*
 * Records which rectangles a driver controls, so that Clear can release them together.
 */
#include "engine/ui/DrivenRectTransformTracker.h"

namespace Engine {

void DrivenRectTransformTracker::Add(const Object* driver, RectTransform* rectTransform,
                                     DrivenTransformProperties drivenProperties) {
    if (!rectTransform || rectTransform->IsDestroyed()) return;
    // Properties this driver already holds are kept, so adding SizeDeltaY after SizeDeltaX leaves
    // both driven; another driver's are not merged.
    const DrivenTransformProperties already =
        rectTransform->drivenByObject() == driver ? rectTransform->drivenProperties() : DrivenTransformProperties::None;
    rectTransform->SetDriven(driver, already | drivenProperties);
    _tracked.push_back({Ref<RectTransform>(rectTransform), driver});
}

void DrivenRectTransformTracker::Clear() {
    for (Entry& e : _tracked)
        if (RectTransform* rt = e.rect.get()) rt->ClearDriven(e.driver);
    _tracked.clear();
}

} // namespace Engine
