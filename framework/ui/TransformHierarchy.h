#pragma once

#include "framework/ui/Hierarchy.h"

namespace Engine {
class Canvas;
class Transform;
} // namespace Engine

namespace Vantrel::UI {

// Keeps every window under one root of one canvas and orders them by their sibling position.
class TransformHierarchy final : public Hierarchy {
public:
    // `root` is the windows root inside `rootCanvas`.
    TransformHierarchy(::Engine::Transform* root, ::Engine::Canvas* rootCanvas,
                       bool shrankToSafeArea = false);

    ::Engine::Transform* Root() const { return root; }
    ::Engine::Canvas* RootCanvas() const { return rootCanvas; }

    void AssignWindow(Window* newWindow) override;
    void SortWindow(Window* window, int index) override;
    void WindowWasHidden(Window* window) override;

private:
    ::Engine::Transform* root = nullptr;
    ::Engine::Canvas* rootCanvas = nullptr;
};

} // namespace Vantrel::UI
