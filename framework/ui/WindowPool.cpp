/*
 * Makes copies of one origin window and hands them out again after use. Taking a copy registers it
 * with the window service and resets its scale and offsets; returning it drops its hierarchy entry
 * and parks it under the pool's object. The base pool keeps the list of objects in use, and the
 * hooks here do the window work around each take and return.
 */
#include "framework/ui/WindowPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/Hierarchy.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Window.h"

#include <string>

namespace Vantrel::UI {

WindowPool::WindowPool(Window* origin, ::Engine::GameObject* parent)
    : originWindow(origin), poolParent(parent) {
    if (!origin || !parent) return;
    ::Engine::Transform* transform = origin->transform();
    // Scale and offsets are read before the move and written back after it, because changing the
    // parent can alter them. The scale is also kept for the instances.
    originScale = transform->localScale();
    ::Engine::RectTransform* rect = origin->rectTransform();
    const ::Engine::Vector2 offsetMin = rect ? rect->offsetMin() : ::Engine::Vector2{};
    const ::Engine::Vector2 offsetMax = rect ? rect->offsetMax() : ::Engine::Vector2{};
    transform->SetParent(parent->transform(), false);
    transform->SetLocalScale(originScale);
    if (rect) {
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
    }
}

Window* WindowPool::LastInstance() const {
    // Goes from newest to oldest and passes over entries whose window has been destroyed.
    for (auto it = objectsInUse.rbegin(); it != objectsInUse.rend(); ++it)
        if (Window* instance = it->get()) return instance;
    return nullptr;
}

std::vector<IWindow*> WindowPool::InstancesInUse() const {
    std::vector<IWindow*> result;
    result.reserve(objectsInUse.size());
    for (const auto& instance : objectsInUse)
        if (Window* window = instance.get()) result.push_back(window);
    return result;
}

IWindow* WindowPool::GetInstance() {
    return Get().get();
}

void WindowPool::ReleaseInstance(IWindow* instance) {
    // Null, or a window of another type, becomes an empty reference; WindowsPools uses this to
    // give back a slot that got no copy.
    Release(::Engine::Ref<Window>(dynamic_cast<Window*>(instance)));
}

void WindowPool::RemovePool() {
    // The loop ends only because Release takes the entry out of the list. Releasing first also
    // clears the hierarchy entries and brings the instances under the object destroyed below.
    while (!objectsInUse.empty()) {
        ::Engine::Ref<Window> newest = objectsInUse.back();
        if (newest)
            Release(newest);
        else
            objectsInUse.pop_back(); // destroyed while in use
    }
    if (::Engine::GameObject* parent = poolParent.get()) ::Engine::Object::Destroy(parent);
    poolParent.Reset();
    originWindow.Reset();
}

::Engine::Ref<Window> WindowPool::CreateElement() {
    Window* origin = originWindow.get();
    ::Engine::GameObject* parent = poolParent.get();
    if (!origin || !parent) return {};
    ::Engine::GameObject* copy = ::Engine::Instantiate(origin->gameObject(), parent->transform());
    auto* instance = copy ? copy->GetComponent<Window>() : nullptr;
    if (!instance) return {};
    copy->SetName(origin->gameObject()->name());
    // With origin key "menu" and a Count() of 2, the copy is keyed "menu3". The hierarchy is not
    // asked.
    instance->SetKeyInternal(origin->Key() + std::to_string(Count() + 1));
    // Without the mark, a copy that has pooling switched on would count as an origin, and showing
    // it would take another instance.
    instance->MarkAsPoolInstance();
    return ::Engine::Ref<Window>(instance);
}

void WindowPool::OnObjectTaken(::Engine::Ref<Window> instance) {
    Window* window = instance.get();
    if (!window) return;
    // Done on each take, since a return removes the window from the hierarchy. The scene, scale
    // and offsets are set afterwards, so they override what registration left there.
    if (IUIService* ui = CoreSeam::GetService<IUIService>()) ui->RegisterWindow(window);
    // An instance belongs to its pool, not to the scene its object happens to be in.
    window->SetSourceScene("");
    window->transform()->SetLocalScale(originScale);
    if (::Engine::RectTransform* rect = window->rectTransform()) {
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
}

void WindowPool::OnObjectReturned(::Engine::Ref<Window> instance) {
    Window* window = instance.get();
    if (!window) return;
    window->SetSourceScene("");
    if (Hierarchy* hierarchy = window->ParentHierarchy()) {
        // Only when the registry still holds this very window under its key.
        if (hierarchy->GetWindow(window->Key()) == static_cast<IWindow*>(window))
            hierarchy->RemoveWindow(window->Key());
    }
    if (::Engine::GameObject* parent = poolParent.get())
        window->transform()->SetParent(parent->transform(), false);
}

} // namespace Vantrel::UI
