#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/ui/IButtonWasClickedMethodHandler.h"
#include "framework/ui/IHistoryTrigger.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/PredefinedWindows.h"
#include "framework/ui/UIConfigNode.h"
#include "framework/ui/WindowsPools.h"
#include "framework/ui/internal/LateUpdateHook.h"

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
    UIService();
    ~UIService() override;

    IWindow* GetCurrentFocusedWindow() override;
    void HideCurrentFocusedWindow() override;
    IWindow* GetWindow(std::string_view key) override;
    IWindow* GetWindow(const ::Engine::TypeInfo& windowType) override;
    using IUIService::GetWindow;
    std::vector<IWindow*> GetWindows() const override;
    using IUIService::GetWindows;
    // The registered windows that are instances of `windowType`, in the registry's order.
    std::vector<IWindow*> GetWindows(const ::Engine::TypeInfo& windowType) const;
    // Runs one raycast through every active graphic raycaster of the loaded scenes and discards the hits,
    // so their canvases have their cached state built before the first real touch.
    void CleanUpCanvases() override;
    IHistoryTrigger* GetTopHistoryWindow() const override;
    std::vector<IWindow*> GetWindowsHistory() const override;

    int Layer() const override { return layer; }
    // The UI camera. With overlay canvases it draws nothing (its object stays inactive) and is only the
    // switch of the UI's visibility.
    ::Engine::Camera* Camera() const override { return camera; }
    bool IsShrankToSafeArea() const override;
    bool IsHistoryInTransition() const override;
    bool IsFocusInTransition() const override;
    UI::Hierarchy* Hierarchy() const { return hierarchy.get(); }
    const UIConfigNode& Configuration() const { return *configNode; }
    ::Engine::GameObject* Root() const { return root; }
    IWindowsPools* WindowsPools() override { return windowsPools.get(); }
    IPredefinedWindows* PredefinedWindows() const override { return predefinedWindows.get(); }
    IDefinedWindows* DefinedWindows() const override { return predefinedWindows.get(); }

    // Disables every canvas under the root (and enables again the ones it disabled); the camera's
    // enabled flag follows, and switching that flag switches this.
    void SetUIHidden(bool hidden) override;
    bool IsUIHidden() const override { return uiHidden; }

    void RegisterWindow(IWindow* window) override;
    void UnregisterWindow(IWindow* window) override;
    IWindow* LoadAndRegisterWindow(std::string_view resourcesPath,
                                   std::string_view overrideKey = {}) override;
    void UnloadAndUnregisterWindow(IWindow* window) override;
    using IUIService::UnloadAndUnregisterWindow;
    void DropWindowsFromGroup(const std::string& groupKey) override;
    void DropWindow(IWindow* window) override;
    void ButtonWasClicked(const std::string& trackingId) override;
    void PushWindowToHistory(std::string_view windowKey) override;
    void RemoveWindowFromHistory(IHistoryTrigger* window) override;
    // Takes over the windows of every scene window group, then purges the marked scene objects.
    void LookForNewWindows() override;

    // Uses this node instead of the configuration's "UI" section (tools and tests).
    void SetConfigurationOverride(std::shared_ptr<UIConfigNode> node) { configOverride = std::move(node); }

protected:
    void Initialize(std::function<void(bool)> callback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    bool RegisterInternal(IWindow* window);
    void BuildUI();
    void RelayHierarchyEvents();
    // Applies the camera's enabled flag when it changed (once a frame).
    void FollowCamera();
    void SubscribeLookUps();
    void UnsubscribeLookUps();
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
    bool uiHidden = false;
    std::vector<::Engine::Ref<::Engine::Canvas>> hiddenCanvases; // the canvases the hiding disabled
    std::vector<::Engine::Canvas*> canvasScratch;
    ::Engine::Ref<Internal::LateUpdateHook> cameraHook;
};

} // namespace Vantrel::UI
