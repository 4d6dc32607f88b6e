#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Vantrel::UI {

// Small helpers of the window framework.
class UiUtils {
public:
    // The first T on an ancestor of the component's object (its own object is not searched), or null.
    template <class T> static T* GetComponentInParentExcludingSelf(const ::Engine::Component* component) {
        if (!component) return nullptr;
        for (const ::Engine::Transform* node = component->transform()->parent(); node; node = node->parent())
            if (T* found = node->gameObject()->template GetComponent<T>()) return found;
        return nullptr;
    }

    // Swaps two items when both indices are inside the list; otherwise leaves it as it is.
    template <class T> static void Swap(std::vector<T>& list, int indexA, int indexB) {
        const auto count = static_cast<long long>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) return;
        using std::swap;
        swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }
};

} // namespace Vantrel::UI
