/*
 * Builds one root object for the UI, gives it a camera and a window hierarchy, and forwards window
 * lookups, focus and history calls to that hierarchy. Windows come in from scene groups through
 * LookForNewWindows or from prefabs through LoadAndRegisterWindow, and both paths meet in
 * RegisterInternal. The hierarchy exists from BuildUI until quitting or Deinitialize; outside that
 * span queries answer null, false or an empty list. Scene and framework events are joined after
 * the root and the preloaded windows are in place, and left before teardown. A per-frame hook on
 * the root keeps uiHidden opposite to the camera's enabled flag.
 */
#include "framework/ui/UIService.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Platform.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/CanvasHierarchy.h"
#include "framework/ui/CanvasUtility.h"
#include "framework/ui/PurgeableUIHierarchy.h"
#include "framework/ui/TransformHierarchy.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowGroup.h"
#include "framework/ui/internal/BackKeyListener.h"
#include "framework/ui/internal/LateUpdateHook.h"

#include <typeinfo>

namespace Vantrel::UI {

// Defined here rather than in the header, where Hierarchy is just forward-declared: destroying the
// unique_ptr member needs the complete type.
UIService::UIService() = default;
UIService::~UIService() {
    // A service dropped without Deinitialize (its owner failed to start, or the game quit) still leaves
    // the process-wide events it joined.
    ::Engine::Application::quitting.Remove(::Engine::Event<>::Handler(this, &UIService::OnQuitting));
    UnsubscribeLookUps();
    // The hook's lambda holds a raw pointer to this service, and the component lives on the root,
    // which can outlast the service. Emptying it stops later frames from calling into a dead
    // object.
    if (cameraHook) cameraHook->run = nullptr;
}

// Called by both Deinitialize and the destructor; the flag turns the second call, or one made
// before SubscribeLookUps ran, into a no-op.
void UIService::UnsubscribeLookUps() {
    if (!lookUpsSubscribed) return;
    // Each Remove gets a newly built handler, so the object and method here must be the same pair
    // that SubscribeLookUps added.
    Core::InitializationSucceeded().Remove(::Engine::Event<>::Handler(this, &UIService::OnCoreInitialized));
    ::Engine::SceneManager::sceneLoaded.Remove(
        ::Engine::Event<::Engine::Scene, ::Engine::LoadSceneMode>::Handler(this, &UIService::OnSceneLoaded));
    ::Engine::SceneManager::sceneUnloaded.Remove(
        ::Engine::Event<::Engine::Scene>::Handler(this, &UIService::OnSceneUnloaded));
    lookUpsSubscribed = false;
}

// The steps depend on each other: the configuration is settled before BuildUI reads it, BuildUI
// makes the hierarchy that preloaded windows register in, and the back key listener needs the
// root. The outcome goes to the callback as the last step.
void UIService::Initialize(std::function<void(bool)> callback) {
    Log::Info("[ui] Starting Initialization of UI service...");
    windowsPools = std::make_unique<UI::WindowsPools>();
    windowsPools->Initialize();
    if (configOverride) {
        // An override replaces the configuration section entirely; the two are not merged.
        configNode = configOverride;
    } else if (std::shared_ptr<Config::Config> config = CoreSeam::Config()) {
        configNode = config->GetDeserializedPropertyTree<UIConfigNode>(UIConfigNode::ConfigKey);
    }
    // With neither an override nor a stored section, a default node is used. From here on
    // configNode is non-null, which BuildUI, RegisterInternal and Configuration() rely on, and
    // Deinitialize leaves it set.
    if (!configNode) configNode = std::make_shared<UIConfigNode>();
    BuildUI();
    predefinedWindows = std::make_unique<UI::PredefinedWindows>();
    // A missing or broken template is reported by the load and skipped; the others still register, and
    // the start reports the failure.
    std::size_t failedWindows = 0;
    // Empty paths are skipped without counting as failures. With the paths "A", "" and "B", where
    // B has no prefab, A registers, failedWindows ends at 1 and the start is reported as false.
    for (const std::string& path : configNode->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths)
        if (!path.empty() && LoadAndRegisterWindow(path) == nullptr) ++failedWindows;
    SubscribeLookUps();
    const int platform = Platform::Current();
    const bool phone = platform == Platform::Android || platform == Platform::Amazon;
    // On the two phone platforms the key is fixed to Escape and has its own enabling switch;
    // elsewhere both the switch and the key come from the configuration.
    backEnabled = phone ? configNode->enableBackWithSystemButton : configNode->enableBack;
    backKey = phone ? ::Engine::KeyCode::Escape : configNode->standaloneBackKeyCode;
    SubscribeBackKey();
    // The game quits without deinitializing its services; the hierarchy's command queue must stop
    // while the framework can still take its routine back.
    ::Engine::Application::quitting.Add(::Engine::Event<>::Handler(this, &UIService::OnQuitting));
    const bool started = failedWindows == 0 && root != nullptr && hierarchy != nullptr;
    if (!started)
        Log::ErrorFormat("[ui] UI service failed to start: {0} of its preloaded windows could not be registered.",
                         failedWindows);
    // A false result does not undo anything: the root, the hierarchy and the event subscriptions
    // stay until Deinitialize or the destructor removes them.
    if (callback) callback(started);
}

// After this the service acts as one without windows: lookups return null, scene events return at
// once, and a later Deinitialize skips its unloading loop.
void UIService::OnQuitting() {
    hierarchy.reset();
}

void UIService::SubscribeBackKey() {
    if (!backEnabled || !root) return;
    // Read once a frame on the root, which lives exactly as long as the service runs.
    auto* listener = root->AddComponent<Internal::BackKeyListener>();
    listener->key = backKey;
    // Captures nothing, so unlike the camera hook this callback needs no clearing when the service
    // goes away.
    listener->pressed = [] { Core::RequestBack(); };
}

// Creates the root, camera, hook and hierarchy in that order, since the hierarchy is constructed
// from the root and camera. The event relay comes last because it dereferences the new hierarchy.
void UIService::BuildUI() {
    layer = configNode->uiLayer;
    root = ::Engine::GameObject::Create("Core UI");
    root->SetLayer(layer);
    root->transform()->SetPosition(configNode->instantiateAtPosition);
    root->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Overlay canvases need no camera: then the UI camera's object stays inactive, so it never draws, and
    // the camera is only the switch the game flips to hide the whole UI.
    camera = CanvasUtility::CreateUiCamera(*configNode, root->transform());
    // Any other render mode takes the else branch and deactivates the camera's object. In a
    // stacking pipeline the UI camera is also added to the main camera's stack.
    if (configNode->mainCanvas.renderMode == ::Engine::RenderMode::ScreenSpaceCamera) {
        if (CanvasUtility::IsStackingPipeline())
            CanvasUtility::AddCameraToStack(::Engine::Camera::main(), camera);
    } else {
        camera->gameObject()->SetActive(false);
    }
    // Polling is needed because game code can flip the camera's enabled flag directly, without
    // going through SetUIHidden.
    cameraHook = root->AddComponent<Internal::LateUpdateHook>();
    cameraHook->run = [this] { FollowCamera(); };
    // Kept across scene loads once its whole tree is there.
    ::Engine::Object::DontDestroyOnLoad(root);
    // In this branch mainCanvas stays null, as just the transform-based hierarchy below is given a
    // single main canvas.
    if (configNode->useCanvasHierarchy) {
        hierarchy = std::make_unique<CanvasHierarchy>(root, camera, configNode);
    } else {
        ::Engine::RectTransform* windowsRoot = nullptr;
        // Filled in by CreateCanvasFromConfig together with mainCanvas and windowsRoot, then
        // passed on so that the hierarchy can answer IsShrankToSafeArea.
        bool shrankToSafeArea = false;
        CanvasUtility::CreateCanvasFromConfig(root, camera, configNode->mainCanvas, *configNode, mainCanvas,
                                              windowsRoot, shrankToSafeArea);
        hierarchy =
            std::make_unique<TransformHierarchy>(windowsRoot->transform(), mainCanvas, shrankToSafeArea);
    }
    RelayHierarchyEvents();
}

// Subscribers attach to the service's own events, and these lambdas pass each hierarchy event on
// with its arguments unchanged. They capture the service, which owns the hierarchy. A new
// hierarchy needs this call again, or its events reach nobody outside.
void UIService::RelayHierarchyEvents() {
    // The hierarchy is built at initialization and dropped at quitting; subscribers of the service keep
    // their subscriptions across both.
    UI::Hierarchy& h = *hierarchy;
    h.WindowHidden += [this](IWindow* w) { WindowHidden.Invoke(w); };
    h.WindowShown += [this](IWindow* w) { WindowShown.Invoke(w); };
    h.WindowDisabled += [this](IWindow* w) { WindowDisabled.Invoke(w); };
    h.WindowEnabled += [this](IWindow* w) { WindowEnabled.Invoke(w); };
    h.WindowWillShow += [this](IWindow* w) { WindowWillShow.Invoke(w); };
    h.WindowWillHide += [this](IWindow* w) { WindowWillHide.Invoke(w); };
    h.WindowFocused += [this](IFocusable* w) { WindowFocused.Invoke(w); };
    h.WindowUnfocused += [this](IFocusable* w) { WindowUnfocused.Invoke(w); };
    h.HistoryTransitionWillStart +=
        [this](IHistoryTrigger* from, IHistoryTrigger* to) { HistoryTransitionWillStart.Invoke(from, to); };
    h.HistoryTransitionEnded +=
        [this](IHistoryTrigger* from, IHistoryTrigger* to) { HistoryTransitionEnded.Invoke(from, to); };
}

// The two flags should be opposite, so equal values mean that the camera was switched from
// outside. If uiHidden is false and the game disables the camera, both are false and
// SetUIHidden(true) runs; the next frame they differ and nothing happens.
void UIService::FollowCamera() {
    if (camera && camera->enabled() == uiHidden) SetUIHidden(!camera->enabled());
}

// Reached from game code and from FollowCamera. The camera is brought in line first, so that the
// next poll sees no mismatch and does not reverse the change.
void UIService::SetUIHidden(bool hidden) {
    if (camera && camera->enabled() == hidden) camera->SetEnabled(!hidden);
    // Repeating the current state ends here, after at most correcting the camera, and leaves the
    // recorded canvases untouched.
    if (hidden == uiHidden || !root) return;
    uiHidden = hidden;
    if (hidden) {
        // Nested canvases too: under a disabled canvas they would draw as canvases of their own.
        root->GetComponentsInChildren<::Engine::Canvas>(canvasScratch, true);
        for (::Engine::Canvas* canvas : canvasScratch)
            if (canvas->enabled()) {
                // Canvases that were already disabled are not recorded, so showing the UI leaves
                // them off. With A enabled and B disabled, hiding records A alone and showing
                // enables A alone.
                canvas->SetEnabled(false);
                hiddenCanvases.emplace_back(canvas);
            }
        // Drops the raw pointers, which could dangle later, while the vector's storage can be
        // reused by the next hide.
        canvasScratch.clear();
    } else {
        // The Ref tests false for a canvas destroyed while the UI was hidden, so such entries are
        // skipped.
        for (const ::Engine::Ref<::Engine::Canvas>& canvas : hiddenCanvases)
            if (canvas) canvas->SetEnabled(true);
        hiddenCanvases.clear();
    }
}

void UIService::SubscribeLookUps() {
    // No state service is built into this game: the look-up follows the framework's start and every
    // scene load.
    Core::InitializationSucceeded().Add(::Engine::Event<>::Handler(this, &UIService::OnCoreInitialized));
    ::Engine::SceneManager::sceneLoaded.Add(
        ::Engine::Event<::Engine::Scene, ::Engine::LoadSceneMode>::Handler(this, &UIService::OnSceneLoaded));
    ::Engine::SceneManager::sceneUnloaded.Add(
        ::Engine::Event<::Engine::Scene>::Handler(this, &UIService::OnSceneUnloaded));
    lookUpsSubscribed = true;
}

// Picks up windows of scenes that were loaded before this service subscribed to scene loads.
void UIService::OnCoreInitialized() {
    LookForNewWindows();
}

void UIService::OnSceneLoaded(::Engine::Scene, ::Engine::LoadSceneMode) {
    LookForNewWindows();
}

// The hierarchy receives the scene's name and calls back for windows to remove. The callback goes
// through UnregisterWindow so that pooled windows are released from their pool as well.
void UIService::OnSceneUnloaded(::Engine::Scene scene) {
    if (!hierarchy) return;
    hierarchy->OnSceneUnloaded(scene.name(), [this](IWindow* window) { UnregisterWindow(window); });
}

// Windows are unloaded while the hierarchy and the pools still exist, because UnregisterWindow
// uses both. When the framework is already shutting down, that loop is skipped and the window
// objects are left to the root's destruction or the engine.
void UIService::Deinitialize(std::function<void()> callback) {
    ::Engine::Application::quitting.Remove(::Engine::Event<>::Handler(this, &UIService::OnQuitting));
    UnsubscribeLookUps();
    if (hierarchy && !Core::IsShuttingDown()) {
        // By key: unloading a pool origin takes its instances along.
        std::vector<std::string> keys;
        for (IWindow* window : hierarchy->GetWindows())
            keys.push_back(window->Key());
        // Each key is looked up again because an earlier pass may have removed its window. If
        // unloading origin "A" also takes instance "B" along, the lookup of "B" gives null and the
        // loop moves on, where a saved pointer would dangle.
        for (const std::string& key : keys) {
            IWindow* window = hierarchy->GetWindow(key);
            if (!window) continue;
            if (!window->SourceScene().empty()) {
                Log::WarningFormat(
                    "Unloading window '{0}' while deinitializing '{1}' which has a source scene: "
                    "'{2}'. Unload the scene before deinitializing Core.",
                    window->Key(), std::string("UIService"), window->SourceScene());
                // UnloadAndUnregisterWindow refuses a window that has a source scene, so the
                // binding is cleared first.
                if (auto* w = dynamic_cast<Window*>(window)) w->SetSourceScene("");
            }
            UnloadAndUnregisterWindow(window);
        }
    }
    if (windowsPools) windowsPools->Deinitialize();
    windowsPools.reset();
    predefinedWindows.reset();
    hierarchy.reset();
    hiddenCanvases.clear();
    uiHidden = false;
    // Cut before the root is destroyed, so the hook cannot run against the members being reset
    // here, whenever the engine actually removes the component.
    if (cameraHook) cameraHook->run = nullptr;
    cameraHook = nullptr;
    if (root) ::Engine::Object::Destroy(root);
    root = nullptr;
    mainCanvas = nullptr;
    camera = nullptr;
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

// Compares the window's runtime type, not its static one, and returns the first match in the
// hierarchy's order. Windows that are not engine objects, or whose type has no registry entry, are
// passed over.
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

std::vector<IWindow*> UIService::GetWindows(const ::Engine::TypeInfo& windowType) const {
    std::vector<IWindow*> windows;
    for (IWindow* window : GetWindows()) {
        auto* object = dynamic_cast<::Engine::Object*>(window);
        if (!object) continue;
        const ::Engine::TypeInfo* type = ::Engine::TypeRegistry::Instance().Get(typeid(*object));
        if (type && windowType.IsAssignableFrom(*type)) windows.push_back(window);
    }
    return windows;
}

// Uses the first active event system found, or null if there is none, and leaves the pointer data
// otherwise as constructed. The hits of all raycasters pile up in one list that is dropped at the
// end.
void UIService::CleanUpCanvases() {
    ::Engine::EventSystem* eventSystem = nullptr;
    for (::Engine::EventSystem* candidate : ::Engine::FindObjectsOfType<::Engine::EventSystem>())
        if (candidate->isActiveAndEnabled()) {
            eventSystem = candidate;
            break;
        }
    const ::Engine::PointerEventData pointer(eventSystem);
    std::vector<::Engine::RaycastResult> discarded;
    for (::Engine::GraphicRaycaster* raycaster : ::Engine::FindObjectsOfType<::Engine::GraphicRaycaster>())
        if (raycaster->isActiveAndEnabled()) raycaster->Raycast(pointer, discarded);
}

// Shared by every registration path. False means the window was not added, because there is no
// hierarchy or it rejected the key. Initializing is left to the callers, since LookForNewWindows
// must register its whole batch first.
bool UIService::RegisterInternal(IWindow* window) {
    if (!hierarchy || !hierarchy->IsValidWindowKey(window->Key())) return false;
    hierarchy->AddWindow(window);
    // Binding needs the concrete Window class; another IWindow implementation is added to the
    // hierarchy without it.
    if (auto* w = dynamic_cast<Window*>(window)) {
        w->BindToHierarchy(hierarchy.get(), layer, configNode->resetWindowPositionAtInit);
        Log::InfoFormat("[ui] Registered a window with key \"{0}\"", window->Key());
    }
    return true;
}

// The window is initialized even when its key was refused, so being initialized does not prove
// that it is registered.
void UIService::RegisterWindow(IWindow* window) {
    if (!window) return;
    RegisterInternal(window);
    if (auto* w = dynamic_cast<Window*>(window)) w->TryInitialize();
}

// Suppose A is registered as "shop" and B, with the same key, was refused. Unregistering B finds A
// under "shop", sees a different pointer and leaves A in place.
void UIService::UnregisterWindow(IWindow* window) {
    if (!window) {
        Log::Error("Window to unregister is null");
        return;
    }
    // Only this very window leaves: another one may hold the key by now.
    if (hierarchy && hierarchy->GetWindow(window->Key()) == window) hierarchy->RemoveWindow(window->Key());
    // Runs even if the hierarchy did not hold the window, so a pooled window still gets back to
    // its pool.
    if (auto* w = dynamic_cast<Window*>(window); w && w->UseWindowPool() && windowsPools)
        windowsPools->ReleasePooledWindow(window);
}

IHistoryTrigger* UIService::GetTopHistoryWindow() const {
    return hierarchy ? hierarchy->TopHistoryWindow() : nullptr;
}

std::vector<IWindow*> UIService::GetWindowsHistory() const {
    return hierarchy ? hierarchy->WindowsHistory() : std::vector<IWindow*>{};
}

bool UIService::IsShrankToSafeArea() const {
    return hierarchy && hierarchy->IsShrankToSafeArea();
}

bool UIService::IsHistoryInTransition() const {
    return hierarchy && hierarchy->IsHistoryInTransition();
}

bool UIService::IsFocusInTransition() const {
    return hierarchy && hierarchy->IsFocusInTransition();
}

void UIService::PushWindowToHistory(std::string_view windowKey) {
    IWindow* window = GetWindow(windowKey);
    if (!window) {
        Log::ErrorFormat("Can't push window '{0}' to the history, because it can't be found in Core!",
                         std::string(windowKey));
        return;
    }
    auto* trigger = dynamic_cast<IHistoryTrigger*>(window);
    if (!trigger) {
        Log::ErrorFormat("Can't push window '{0}' to the history, because it's not valid history trigger",
                         std::string(windowKey));
        return;
    }
    // No null test is needed here: GetWindow returns null without a hierarchy, and that case has
    // already returned above.
    hierarchy->AddWindowToHistory(trigger);
}

void UIService::RemoveWindowFromHistory(IHistoryTrigger* window) {
    if (hierarchy) hierarchy->RemoveWindowFromHistory(window);
}

// Works in passes: collect, register all, initialize all, purge. Because every registration comes
// before the first initialization, a window can look up others of its batch by key while it
// initializes.
void UIService::LookForNewWindows() {
    if (!hierarchy) return;
    std::vector<Window*> found;
    for (Internal::WindowGroup* group : ::Engine::FindObjectsOfType<Internal::WindowGroup>()) {
        // An inactive group is left untouched, so a later look-up can still take it once it is
        // active. A group that was read is destroyed afterwards, which removes the component and
        // not its windows.
        if (!group->isActiveAndEnabled()) continue;
        for (Window* window : group->GetWindows())
            found.push_back(window);
        ::Engine::Object::Destroy(group);
    }
    // Held as Refs because registering or initializing one window may run code that destroys
    // another; the tests in both loops then skip it.
    std::vector<::Engine::Ref<Window>> windows(found.begin(), found.end());
    for (const auto& window : windows)
        if (window) RegisterInternal(window.get());
    // A window whose key was taken stays out of the registry and is still initialized.
    for (const auto& window : windows)
        if (window) window->TryInitialize();
    for (Internal::PurgeableUIHierarchy* purgeable :
         ::Engine::FindObjectsOfType<Internal::PurgeableUIHierarchy>())
        if (purgeable->isActiveAndEnabled()) purgeable->Purge();
}

// Returns the registered window, or null after any failure. Every failure past instantiation
// destroys the instance, so no unregistered copy stays under the root.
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
        // The cleanup after Throw takes effect when that call returns instead of unwinding the
        // stack, so both lines are needed.
        Exceptions::Throw(ArgumentException("Prefab in the path \"" + std::string(resourcesPath) +
                                            "\" does not have Window component"));
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    // A non-empty override wins over the template's key. A template with key "Shop" loaded with
    // override "Shop2" is checked and registered as "Shop2", which lets one template serve several
    // windows.
    const std::string key = overrideKey.empty() ? window->key : std::string(overrideKey);
    // The same message also covers an empty key and a missing hierarchy, not just a duplicate.
    if (!hierarchy || key.empty() || hierarchy->GetWindow(key)) {
        Exceptions::Throw(
            ArgumentException("Window with key '" + key + "' is already registered in the hierarchy"));
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    // The instance carries the template's own name.
    if (const nlohmann::json& tree = prefab->root(); tree.is_object())
        if (auto name = tree.find("name"); name != tree.end() && name->is_string())
            instance->SetName(name->get<std::string>());
    // Must precede RegisterInternal, which reads the key from the window itself.
    if (!overrideKey.empty()) window->SetKeyInternal(key);
    // The hierarchy's own key check can still refuse a key that passed the test above.
    if (!RegisterInternal(window)) {
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    window->TryInitialize();
    // An empty source scene marks the window as not bound to a scene, which
    // UnloadAndUnregisterWindow requires before it will destroy it.
    window->SetSourceScene("");
    window->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    return window;
}

// Counterpart of LoadAndRegisterWindow: it unregisters and also destroys the game object, whereas
// UnregisterWindow does not destroy the object itself. Windows with a source scene are refused and
// stay registered.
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
    // Unregistering a pool origin already destroys it with its pool.
    ::Engine::Ref<::Engine::Component> component(dynamic_cast<::Engine::Component*>(window));
    // The window pointer may dangle after this call, so the code below relies on the Ref alone.
    UnregisterWindow(window);
    if (component) ::Engine::Object::Destroy(component->gameObject());
}

void UIService::DropWindowsFromGroup(const std::string& groupKey) {
    if (hierarchy) hierarchy->DropWindowsFromGroup(groupKey);
}

void UIService::DropWindow(IWindow* window) {
    if (hierarchy && window) hierarchy->DropWindow(window);
}

void UIService::ButtonWasClicked(const std::string& trackingId) {
    if (!ButtonClicked.IsEmpty()) ButtonClicked.Invoke(trackingId);
}

} // namespace Vantrel::UI

// The start order is declared here and not in Initialize, which preloads and initializes windows
// right away and so counts on these services being ready.
ENGINE_REFLECT_BASES(
    Vantrel::UI::UIService, "Vantrel.UI.UIService", BASES(Vantrel::AsyncCoreService, Vantrel::UI::IUIService),
    ATTR(Vantrel::RequiredServicesAttribute({Vantrel::ServiceTypeName::Of<Vantrel::IEngineHostService>()}),
         Vantrel::InitializeAfterServicesAttribute(
             {Vantrel::ServiceTypeName::Of<Vantrel::FilteredLoggerConfigurator::ILoggerConfiguratorService>(),
              // Windows show translated texts from their first frame.
              Vantrel::ServiceTypeName::Of<Vantrel::Localization::ILocalizationService>()})));
