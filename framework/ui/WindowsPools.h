#pragma once

#include "engine/core/Object.h"
#include "framework/ui/IWindowsPools.h"
#include "framework/ui/WindowPool.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Vantrel::UI {

class Window;

// The window service's pools: one per origin window, all under one hidden persistent object.
// Misuse (a second pool for one origin, an origin that is not a window) is reported through the
// exceptions policy and the call gives nothing.
class WindowsPools final : public IWindowsPools {
public:
    static constexpr std::string_view PoolsParentName = "CoreWindowsPools";

    WindowsPools();
    ~WindowsPools() override;

    void Initialize() override;
    void Deinitialize() override;
    IWindow* GetPooledWindowInstance(IWindow* originWindow) override;
    void ReleasePooledWindow(IWindow* window) override;
    IWindowPool* GetWindowPool(IWindow* window) override;
    IWindowPool* GetOrCreateWindowPool(IWindow* window) override;
    // A new pool for the origin, or null (reported) when it has one already or is no window.
    WindowPool* RegisterPooledWindow(IWindow* originWindow);

    ::Engine::GameObject* PoolsParent() const { return poolsParent.get(); }

private:
    WindowPool* FindPool(const IWindow* origin) const;

    ::Engine::Ref<::Engine::GameObject> poolsParent;
    std::vector<std::pair<const IWindow*, std::unique_ptr<WindowPool>>> pools;
    std::vector<std::pair<const IWindow*, WindowPool*>> instancesFromPools;
};

} // namespace Vantrel::UI
