#include "framework/ui/UIService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/TransformHierarchy.h"
#include "framework/ui/Window.h"

#include <typeinfo>

namespace Vantrel::UI {

UIService::UIService() = default;
UIService::~UIService() = default;

void UIService::Initialize(std::function<void(bool)> callback) {
    Log::Info("[ui] Starting Initialization of UI service...");
    if (configOverride) {
        configNode = configOverride;
    } else if (std::shared_ptr<Config::Config> config = CoreSeam::Config()) {
        configNode = config->GetDeserializedPropertyTree<UIConfigNode>(UIConfigNode::ConfigKey);
    }
    if (!configNode) configNode = std::make_shared<UIConfigNode>();
    BuildUI();
    for (const std::string& path : configNode->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths)
        LoadAndRegisterWindow(path);
    if (configNode->enableBack) {
        if (IEngineHostService* host = Core::EngineHost()) {
            host->Update().Add(::Engine::Event<>::Handler(this, &UIService::OnUpdate));
            backSubscribed = true;
        }
    }
    if (callback) callback(true);
}

void UIService::BuildUI() {
    layer = configNode->uiLayer;
    root = ::Engine::GameObject::Create("Core UI");
    root->SetLayer(layer);
    auto* canvasRect = ::Engine::RectTransform::Create("main", root->transform());
    canvasRect->gameObject()->SetLayer(layer);
    mainCanvas = canvasRect->gameObject()->AddComponent<::Engine::Canvas>();
    mainCanvas->SetRenderMode(::Engine::RenderMode::ScreenSpaceOverlay);
    canvasRect->gameObject()->AddComponent<::Engine::GraphicRaycaster>();
    auto* windowsRoot = ::Engine::RectTransform::Create("Windows", canvasRect->transform());
    windowsRoot->SetAnchorMin({0, 0});
    windowsRoot->SetAnchorMax({1, 1});
    windowsRoot->SetOffsetMin({0, 0});
    windowsRoot->SetOffsetMax({0, 0});
    // Kept across scene loads once its whole tree is there.
    ::Engine::Object::DontDestroyOnLoad(root);
    hierarchy = std::make_unique<TransformHierarchy>(windowsRoot->transform(), mainCanvas);
}

void UIService::OnUpdate() {
    if (::Engine::Input::GetKeyDown(::Engine::KeyCode::Escape)) Core::RequestBack();
}

void UIService::Deinitialize(std::function<void()> callback) {
    if (backSubscribed) {
        if (IEngineHostService* host = Core::EngineHost())
            host->Update().Remove(::Engine::Event<>::Handler(this, &UIService::OnUpdate));
        backSubscribed = false;
    }
    if (hierarchy) {
        for (IWindow* window : hierarchy->GetWindows()) {
            if (!window->SourceScene().empty()) {
                Log::WarningFormat(
                    "Unloading window '{0}' while deinitializing '{1}' which has a source scene: "
                    "'{2}'. Unload the scene before deinitializing Core.",
                    window->Key(), std::string("UIService"), window->SourceScene());
                if (auto* w = dynamic_cast<Window*>(window)) w->SetSourceScene("");
            }
            UnloadAndUnregisterWindow(window);
        }
    }
    hierarchy.reset();
    if (root) ::Engine::Object::Destroy(root);
    root = nullptr;
    mainCanvas = nullptr;
    if (callback) callback();
}

IWindow* UIService::GetCurrentFocusedWindow() {
    return hierarchy ? hierarchy->CurrentFocusedWindow() : nullptr;
}

void UIService::HideCurrentFocusedWindow() {
    if (hierarchy) hierarchy->HideCurrentFocusedWindow();
}

IWindow* UIService::GetWindow(std::string_view key) {
    return hierarchy ? hierarchy->GetWindow(key) : nullptr;
}

IWindow* UIService::GetWindow(const ::Engine::TypeInfo& windowType) {
    if (!hierarchy) return nullptr;
    for (IWindow* window : hierarchy->GetWindows()) {
        auto* object = dynamic_cast<::Engine::Object*>(window);
        if (!object) continue;
        const ::Engine::TypeInfo* type = ::Engine::TypeRegistry::Instance().Get(typeid(*object));
        if (type && windowType.IsAssignableFrom(*type)) return window;
    }
    return nullptr;
}

std::vector<IWindow*> UIService::GetWindows() const {
    return hierarchy ? hierarchy->GetWindows() : std::vector<IWindow*>{};
}

bool UIService::RegisterInternal(IWindow* window) {
    if (!hierarchy || !hierarchy->IsValidWindowKey(window->Key())) return false;
    hierarchy->AddWindow(window);
    if (auto* w = dynamic_cast<Window*>(window)) {
        w->BindToHierarchy(hierarchy.get(), layer, configNode->resetWindowPositionAtInit);
        Log::InfoFormat("[ui] Registered a window with key \"{0}\"", window->Key());
    }
    return true;
}

void UIService::RegisterWindow(IWindow* window) {
    if (!window) return;
    RegisterInternal(window);
    if (auto* w = dynamic_cast<Window*>(window)) w->TryInitialize();
}

void UIService::UnregisterWindow(IWindow* window) {
    if (!window) {
        Log::Error("Window to unregister is null");
        return;
    }
    if (hierarchy) hierarchy->RemoveWindow(window->Key());
}

IWindow* UIService::LoadAndRegisterWindow(std::string_view resourcesPath, std::string_view overrideKey) {
    if (resourcesPath.empty()) return nullptr;
    std::shared_ptr<::Engine::Prefab> prefab = ::Engine::Resources::Load<::Engine::Prefab>(resourcesPath);
    if (!prefab) {
        Log::WarningFormat("[ui] Prefab loaded from path \"{0}\" is null.", std::string(resourcesPath));
        return nullptr;
    }
    ::Engine::GameObject* instance = ::Engine::Instantiate(*prefab, root ? root->transform() : nullptr);
    if (!instance) {
        Log::Error("[ui] Instantiated object is null.");
        return nullptr;
    }
    auto* window = instance->GetComponent<Window>();
    if (!window) {
        Exceptions::Throw(ArgumentException("Prefab in the path \"" + std::string(resourcesPath) +
                                            "\" does not have Window component"));
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    const std::string key = overrideKey.empty() ? window->key : std::string(overrideKey);
    if (!hierarchy || key.empty() || hierarchy->GetWindow(key)) {
        Exceptions::Throw(
            ArgumentException("Window with key '" + key + "' is already registered in the hierarchy"));
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    if (!overrideKey.empty()) window->SetKeyInternal(key);
    if (!RegisterInternal(window)) {
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    window->TryInitialize();
    window->SetSourceScene("");
    return window;
}

void UIService::UnloadAndUnregisterWindow(IWindow* window) {
    if (!window) {
        Log::Error("Window to unregister is null");
        return;
    }
    if (!window->SourceScene().empty()) {
        Log::ErrorFormat(
            "Can't unload window '{0}' because it's bound to a scene. If you want to unregister window "
            "that manually register use 'UnregisterWindow'.",
            window->Key());
        return;
    }
    UnregisterWindow(window);
    if (auto* component = dynamic_cast<::Engine::Component*>(window))
        ::Engine::Object::Destroy(component->gameObject());
}

void UIService::UnloadAndUnregisterWindow(std::string_view windowKey) {
    UnloadAndUnregisterWindow(GetWindow(windowKey));
}

void UIService::DropWindowsFromGroup(const std::string& groupKey) {
    if (hierarchy) hierarchy->DropWindowsFromGroup(groupKey);
}

void UIService::ButtonWasClicked(const std::string& trackingId) {
    if (!ButtonClicked.IsEmpty()) ButtonClicked.Invoke(trackingId);
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(
    Vantrel::UI::UIService, "Vantrel.UI.UIService", BASES(Vantrel::AsyncCoreService, Vantrel::UI::IUIService),
    ATTR(Vantrel::RequiredServicesAttribute({Vantrel::ServiceTypeName::Of<Vantrel::IEngineHostService>()}),
         Vantrel::InitializeAfterServicesAttribute(
             {Vantrel::ServiceTypeName::Of<Vantrel::FilteredLoggerConfigurator::ILoggerConfiguratorService>(),
              // Windows show translated texts from their first frame.
              Vantrel::ServiceTypeName::Of<Vantrel::Localization::ILocalizationService>()})));
