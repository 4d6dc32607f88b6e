/*
 * Finds the topmost windows below the group's object and switches their objects off when the group
 * wakes. The group's own object is not searched.
 */
#include "framework/ui/WindowGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "framework/ui/Window.h"

namespace Vantrel::UI::Internal {

namespace {

void CollectFirstWindows(::Engine::Transform* parent, std::vector<Window*>& out) {
    for (int i = 0; i < parent->childCount(); ++i) {
        ::Engine::Transform* child = parent->GetChild(i);
        // The search stops at a window, so windows nested inside it are neither listed nor
        // deactivated by the group. A child without one is searched deeper, at any depth.
        if (auto* window = child->gameObject()->GetComponent<Window>())
            out.push_back(window);
        else
            CollectFirstWindows(child, out);
    }
}

} // namespace

std::vector<Window*> WindowGroup::GetWindows() const {
    std::vector<Window*> windows;
    CollectFirstWindows(transform(), windows);
    return windows;
}

void WindowGroup::Awake() {
    for (Window* window : GetWindows())
        window->gameObject()->SetActive(false);
}

} // namespace Vantrel::UI::Internal

ENGINE_REFLECT_BASES(Vantrel::UI::Internal::WindowGroup, "Vantrel.UI.Internal.WindowGroup",
                     BASES(Engine::Component));
