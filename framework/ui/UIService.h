#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/ui/IButtonWasClickedMethodHandler.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/UIConfigNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

namespace Vantrel::UI {

class Hierarchy;
class Window;

// The framework's window service: one persistent root "Core UI" with the main canvas and one window
// hierarchy, windows registered under unique keys (from scene groups and packaged templates), the
// back key turned into a back request, and the tracking ids of framework buttons relayed.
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

    int Layer() const { return layer; }
    UI::Hierarchy* Hierarchy() const { return hierarchy.get(); }
    const UIConfigNode& Configuration() const { return *configNode; }

    void RegisterWindow(IWindow* window);
    void UnregisterWindow(IWindow* window);
    IWindow* LoadAndRegisterWindow(std::string_view resourcesPath, std::string_view overrideKey = {});
    void UnloadAndUnregisterWindow(IWindow* window);
    void UnloadAndUnregisterWindow(std::string_view windowKey);
    void DropWindowsFromGroup(const std::string& groupKey);
    void ButtonWasClicked(const std::string& trackingId) override;

    // Uses this node instead of the configuration's "UI" section (tools and tests).
    void SetConfigurationOverride(std::shared_ptr<UIConfigNode> node) { configOverride = std::move(node); }

protected:
    void Initialize(std::function<void(bool)> callback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    bool RegisterInternal(IWindow* window);
    void BuildUI();
    void OnUpdate();

    std::shared_ptr<UIConfigNode> configNode;
    std::shared_ptr<UIConfigNode> configOverride;
    std::unique_ptr<UI::Hierarchy> hierarchy;
    ::Engine::GameObject* root = nullptr;
    ::Engine::Canvas* mainCanvas = nullptr;
    int layer = 5;
    bool backSubscribed = false;
};

} // namespace Vantrel::UI
