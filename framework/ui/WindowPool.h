#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "framework/kernel/pools/BaseObjectPool.h"
#include "framework/ui/IWindowPool.h"

namespace Engine {
class GameObject;
}

namespace Vantrel::UI {

class Window;

// The pool of one origin window. The origin lives, inactive, under the pool's object; each instance
// is a copy of it keyed "{origin key}{n}" (n counts from 1), registered with the window service while
// it is taken and put back under the pool's object when it has been hidden.
class WindowPool final : public BaseObjectPool<::Engine::Ref<Window>>, public IWindowPool {
public:
    // Moves the origin under `poolParent`, keeping its scale and its rectangle's offsets.
    WindowPool(Window* originWindow, ::Engine::GameObject* poolParent);

    Window* OriginWindow() const { return originWindow.get(); }
    ::Engine::GameObject* PoolParent() const { return poolParent.get(); }
    // The newest instance still in use, or null.
    Window* LastInstance() const;

    std::vector<IWindow*> InstancesInUse() const override;
    IWindow* GetInstance() override;
    void RemovePool() override;
    void ReleaseInstance(IWindow* instance) override;

protected:
    ::Engine::Ref<Window> CreateElement() override;
    // Pooled instances go away with the pool's object, never one by one.
    void DestroyElement(::Engine::Ref<Window>) override {}
    void OnObjectTaken(::Engine::Ref<Window> instance) override;
    void OnObjectReturned(::Engine::Ref<Window> instance) override;

private:
    ::Engine::Ref<Window> originWindow;
    ::Engine::Ref<::Engine::GameObject> poolParent;
    ::Engine::Vector3 originScale{1.0f, 1.0f, 1.0f};
};

} // namespace Vantrel::UI
