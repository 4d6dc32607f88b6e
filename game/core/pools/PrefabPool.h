#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/kernel/pools/TemplateObjectPool.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Game {

// Reusable copies of templates (the player cards of windows), one unbounded pool per template, so a
// copy is only ever handed out again for the template it was made from. A released copy is
// deactivated and keeps its parent; a copy taken again comes back still inactive, moved under the
// new parent with an identity local pose as its last child. Copies destroyed while they waited are
// skipped. Main thread only.
template <class T> class PrefabPool {
public:
    static Engine::Ref<T> Get(T* templateInstance, Engine::Transform* parent,
                              std::vector<Engine::Ref<T>>* list = nullptr) {
        if (templateInstance == nullptr) return {};
        State& state = Shared();
        const int templateId = templateInstance->GetInstanceID();
        auto found = state.pools.find(templateId);
        if (found == state.pools.end()) {
            typename Vantrel::TemplateObjectPool<T>::TypedCallbacks callbacks;
            callbacks.objectReturned = [](T* component) {
                if (component != nullptr) component->gameObject()->SetActive(false);
            };
            // Instance ids are never reused, so a pool stays with its template for the process.
            found = state.pools
                        .emplace(templateId, std::make_unique<Vantrel::TemplateObjectPool<T>>(
                                                 templateInstance, false, std::move(callbacks)))
                        .first;
        }
        Vantrel::TemplateObjectPool<T>& pool = *found->second;
        Engine::Ref<T> instance = pool.GetComponent();
        if (!instance) return {};
        state.poolOfInstance[instance->GetInstanceID()] = &pool;
        Engine::Transform* transform = instance->transform();
        transform->SetParent(parent, false);
        transform->SetLocalPosition(Engine::Vector3::zero());
        transform->SetLocalRotation(Engine::Quaternion::identity());
        transform->SetLocalScale(Engine::Vector3::one());
        transform->SetAsLastSibling();
        if (list != nullptr) list->push_back(instance);
        return instance;
    }

    // Null, destroyed, foreign and already released copies are ignored.
    static void Release(T* element) {
        if (element == nullptr || element->IsDestroyed()) return;
        State& state = Shared();
        auto found = state.poolOfInstance.find(element->GetInstanceID());
        if (found == state.poolOfInstance.end()) return;
        found->second->ReleaseComponent(element);
    }
    static void Release(std::vector<Engine::Ref<T>>& list) {
        for (const Engine::Ref<T>& element : list)
            Release(element.get());
        list.clear();
    }
    static void Release(std::vector<Engine::Ref<T>>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
        Release(list[static_cast<std::size_t>(index)].get());
        list.erase(list.begin() + index);
    }

private:
    struct State {
        std::unordered_map<int, std::unique_ptr<Vantrel::TemplateObjectPool<T>>> pools; // by template id
        std::unordered_map<int, Vantrel::TemplateObjectPool<T>*> poolOfInstance;        // by copy id
    };
    static State& Shared() {
        static State state;
        return state;
    }
};

} // namespace Game
