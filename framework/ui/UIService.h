#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/ui/IButtonWasClickedMethodHandler.h"
#include "framework/ui/IHistoryTrigger.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/PredefinedWindows.h"
#include "framework/ui/UIConfigNode.h"
#include "framework/ui/WindowsPools.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class GameObject;
} // namespace Engine

namespace Vantrel::UI {

class Hierarchy;
class Window;

// The framework's window service: one persistent root "Core UI" with the main canvas and one window
// hierarchy, the window pools and the predefined windows, windows registered under unique keys (from
// scene groups and packaged templates), the back key turned into a back request, and the tracking
// ids of framework buttons relayed.
class UIService final : public AsyncCoreService, public IUIService, public IButtonWasClickedMethodHandler {
public:
    ::Engine::Event<const std::string&> ButtonClicked;

    UIService();
    ~UIService() override;

    IWindow* GetCurrentFocusedWindow() override;
    void HideCurrentFocusedWindow() override;
    IWindow* GetWindow(std::string_view key) override;
    IWindow* GetWindow(const ::Engine::TypeInfo& windowType) override;
    using IUIService::GetWindow;
    std::vector<IWindow*> GetWindows() const;
    // The registered windows that are instances of `windowType`, in the registry's order.
    std::vector<IWindow*> GetWindows(const ::Engine::TypeInfo& windowType) const;
    // Runs one raycast through every active graphic raycaster of the loaded scenes and discards the hits,
    // so their canvases have their cached state built before the first real touch.
    void CleanUpCanvases();
    IHistoryTrigger* GetTopHistoryWindow() const;
    std::vector<IWindow*> GetWindowsHistory() const;

    int Layer() const { return layer; }
    ::Engine::Camera* Camera() const { return camera; }
    bool IsShrankToSafeArea() const override;
    bool IsHistoryInTransition() const;
    bool IsFocusInTransition() const;
    UI::Hierarchy* Hierarchy() const { return hierarchy.get(); }
    const UIConfigNode& Configuration() const { return *configNode; }
    ::Engine::GameObject* Root() const { return root; }
    IWindowsPools* WindowsPools() override { return windowsPools.get(); }
    IPredefinedWindows* PredefinedWindows() const { return predefinedWindows.get(); }
    IDefinedWindows* DefinedWindows() const { return predefinedWindows.get(); }

    void RegisterWindow(IWindow* window) override;
    void UnregisterWindow(IWindow* window) override;
    IWindow* LoadAndRegisterWindow(std::string_view resourcesPath,
                                   std::string_view overrideKey = {}) override;
    void UnloadAndUnregisterWindow(IWindow* window);
    void UnloadAndUnregisterWindow(std::string_view windowKey);
    void UnloadRegisteredWindow(IWindow* window) { UnloadAndUnregisterWindow(window); }
    void UnloadRegisteredWindow(std::string_view windowKey) { UnloadAndUnregisterWindow(windowKey); }
    void DropWindowsFromGroup(const std::string& groupKey);
    void ButtonWasClicked(const std::string& trackingId) override;
    void PushWindowToHistory(std::string_view windowKey);
    void RemoveWindowFromHistory(IHistoryTrigger* window);
    // Takes over the windows of every scene window group, then purges the marked scene objects.
    void LookForNewWindows();

    // Uses this node instead of the configuration's "UI" section (tools and tests).
    void SetConfigurationOverride(std::shared_ptr<UIConfigNode> node) { configOverride = std::move(node); }

protected:
    void Initialize(std::function<void(bool)> callback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    bool RegisterInternal(IWindow* window);
    void BuildUI();
    void SubscribeLookUps();
    void SubscribeBackKey();
    void OnCoreInitialized();
    void OnQuitting();
    void OnSceneLoaded(::Engine::Scene scene, ::Engine::LoadSceneMode mode);
    void OnSceneUnloaded(::Engine::Scene scene);

    std::shared_ptr<UIConfigNode> configNode;
    std::shared_ptr<UIConfigNode> configOverride;
    std::unique_ptr<UI::Hierarchy> hierarchy;
    std::unique_ptr<UI::WindowsPools> windowsPools;
    std::unique_ptr<UI::PredefinedWindows> predefinedWindows;
    ::Engine::GameObject* root = nullptr;
    ::Engine::Canvas* mainCanvas = nullptr;
    ::Engine::Camera* camera = nullptr;
    ::Engine::KeyCode backKey = ::Engine::KeyCode::Escape;
    int layer = 5;
    bool backEnabled = false;
    bool lookUpsSubscribed = false;
};

} // namespace Vantrel::UI
