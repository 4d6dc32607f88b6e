/*
 * Ties a canvas group's alpha and interactivity to the displays below this object. Awake gathers
 * the displays once, and OnEnable and OnDisable attach and detach the two handlers. Showing one
 * display is enough to show the group, while hiding one makes it check all of them.
 */
#include "framework/crosspromo/interactiveiconsui/IconContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/crosspromo/interactiveiconsui/InteractiveIconsUiSingleDisplay.h"

#include <algorithm>

namespace Vantrel::CrossPromo::InteractiveIconsUI {

ENGINE_REFLECT_BASES(IconContainer, "Vantrel.CrossPromo.InteractiveIconsUI.IconContainer", BASES(::Engine::Component),
                     FIELD(canvasGroup));

void IconContainer::Awake() {
    // Built once and kept, so that OnDisable removes the same delegates that OnEnable added.
    shownHandler = {this, &IconContainer::OnShown};
    hiddenHandler = {this, &IconContainer::OnHidden};
    // The children that are active themselves: while this object wakes, they may not be marked active yet.
    std::vector<InteractiveIconsUiSingleDisplay*> found;
    GetComponentsInChildren(found, true);
    for (InteractiveIconsUiSingleDisplay* display : found) {
        bool active = true;
        // Walks from the display up to, but not including, this object. An active icon under an
        // inactive row is left out, and it is not added if the row is activated later.
        for (::Engine::Transform* t = display->transform(); t && t != transform(); t = t->parent())
            active = active && t->gameObject()->activeSelf();
        if (active) icons.emplace_back(display);
    }
}

void IconContainer::OnEnable() {
    // References whose display no longer exists are skipped. The group itself keeps its alpha
    // until the next event.
    for (const auto& icon : icons)
        if (InteractiveIconsUiSingleDisplay* display = icon.get()) {
            display->Shown += shownHandler;
            display->Hidden += hiddenHandler;
        }
}

void IconContainer::OnDisable() {
    for (const auto& icon : icons)
        if (InteractiveIconsUiSingleDisplay* display = icon.get()) {
            display->Shown -= shownHandler;
            display->Hidden -= hiddenHandler;
        }
}

void IconContainer::OnShown(InteractiveIconsUiSingleDisplay*) {
    if (::Engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
    }
}

void IconContainer::OnHidden(InteractiveIconsUiSingleDisplay*) {
    const bool anyVisible = std::any_of(icons.begin(), icons.end(), [](const auto& icon) {
        const InteractiveIconsUiSingleDisplay* display = icon.get();
        return display && display->IsVisible();
    });
    // With three displays visible, hiding two leaves the group as it is; hiding the third makes it
    // transparent and not interactable.
    if (anyVisible) return;
    if (::Engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
    }
}

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
