/*
 * Hooks windows into a single transform root and canvas, and expresses their order as sibling
 * indices.
 */
#include "framework/ui/TransformHierarchy.h"

#include "engine/core/Transform.h"
#include "framework/ui/Window.h"

#include <algorithm>

namespace Vantrel::UI {

TransformHierarchy::TransformHierarchy(::Engine::Transform* rootTransform, ::Engine::Canvas* canvas,
                                       bool shrankToSafeArea)
    : root(rootTransform), rootCanvas(canvas) {
    // Inherited from the base, so it can't be set in the initializer list.
    isShrankToSafeArea = shrankToSafeArea;
}

void TransformHierarchy::AssignWindow(Window* newWindow) {
    if (root) newWindow->transform()->SetParent(root, false);
    newWindow->SetCanvas(rootCanvas);
}

void TransformHierarchy::SortWindow(Window* window, int index) {
    window->transform()->SetSiblingIndex(index);
}

void TransformHierarchy::WindowWasHidden(Window* window) {
    // Removed first, so the size counts only the remaining windows: hiding one of three visible
    // windows gives it sibling index 2, after positions 0 and 1.
    visibleWindows.erase(std::remove(visibleWindows.begin(), visibleWindows.end(), window),
                         visibleWindows.end());
    if (window && window->transform())
        window->transform()->SetSiblingIndex(static_cast<int>(visibleWindows.size()));
    Hierarchy::WindowWasHidden(window);
}

} // namespace Vantrel::UI
