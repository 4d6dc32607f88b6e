#include "game/menus/UIManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/UIRequests.h"
#include "game/progression/ExpSystem.h"
#include "game/menus/LevelUpPopup.h"
#include "game/menus/SaveFailedNotice.h"
#include "game/race/hud/HUD.h"
#include "game/track/RaceHooks.h"

namespace Game {

ENGINE_REFLECT_BASES(UIManager, "Game.UIManager", BASES(Engine::Component));

namespace {
Engine::Ref<UIManager>& Cached() {
    static Engine::Ref<UIManager> instance;
    return instance;
}
} // namespace

UIManager* UIManager::Instance() {
    Engine::Ref<UIManager>& cached = Cached();
    if (!cached) cached = Engine::FindObjectOfType<UIManager>(true);
    return cached.get();
}

std::string_view UIManager::WindowKey(InterfaceType type) {
    switch (type) {
    case InterfaceType::MainMenu: return "MainMenu";
    case InterfaceType::Gameplay: return "Hud";
    case InterfaceType::RaceSummary: return "RaceSummary";
    default: return {};
    }
}

void UIManager::Awake() {
    RaceFlow::OnAllSubscenesLoaded.Add(Engine::Delegate<void()>(this, &UIManager::OnAllSubscenesLoaded));
    RaceFlow::OnGameLoad.Add(Engine::Delegate<void()>(this, &UIManager::OnGameLoad));
    RaceFlow::OnPreGameOver.Add(Engine::Delegate<void()>(this, &UIManager::OnPreGameOver));
    RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(this, &UIManager::OnPostGameOver));
}

void UIManager::OnDestroy() {
    RaceFlow::OnAllSubscenesLoaded.Remove(Engine::Delegate<void()>(this, &UIManager::OnAllSubscenesLoaded));
    RaceFlow::OnGameLoad.Remove(Engine::Delegate<void()>(this, &UIManager::OnGameLoad));
    RaceFlow::OnPreGameOver.Remove(Engine::Delegate<void()>(this, &UIManager::OnPreGameOver));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &UIManager::OnPostGameOver));
    if (Cached().get() == this) Cached().Reset();
}

void UIManager::OnGameLoad() {
    _mainMenuPending = false;
    if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) {
        if (Vantrel::UI::IWindow* window = ui->GetWindow(WindowKey(InterfaceType::MainMenu))) window->Hide();
    }
}

void UIManager::OnPreGameOver() {
    _replayEnded = ReplayState::Playback();
}

void UIManager::OnPostGameOver() {
    _mainMenuPending = !TryShowMainMenu();
    // A level reached in the race (or one never acknowledged) is announced back in the menu; a replay
    // pays nothing, and its end leaves the saved data alone.
    if (!_replayEnded && ExpSystem::NewLevelReached())
        if (LevelUpPopup* popup = LevelUpPopup::Instance()) popup->ShowPopup();
}

void UIManager::OnAllSubscenesLoaded() {
    _mainMenuPending = !TryShowMainMenu();
}

void UIManager::Update() {
    if (_mainMenuPending) _mainMenuPending = !TryShowMainMenu();
    SaveFailedNotice::ShowIfSaveFailed();
}

bool UIManager::TryShowMainMenu() {
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    if (ui == nullptr || ui->GetWindow(WindowKey(InterfaceType::MainMenu)) == nullptr) return false;
    ShowInterface(InterfaceType::MainMenu, true);
    OnMainMenuShow.Invoke();
    return true;
}

void UIManager::SetCurrentPopup(PopupType popup) {
    if (popup == s_currentPopup) return;
    s_currentPopup = popup;
    OnPopupChange.Invoke(popup);
}

void UIManager::ReportElementClick(const std::string& label, const std::string& category, const std::string& value) {
    OnElementClick.Invoke(label, category, value);
}

void UIManager::SetInterface(InterfaceType type) {
    if (type == _current) return;
    _current = type;
    OnInterfaceShow.Invoke(type);
}

void UIManager::ShowInterface(InterfaceType type, bool transition) {
    const std::string_view key = WindowKey(type);
    if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>(); ui && !key.empty()) {
        if (Vantrel::UI::IWindow* window = ui->GetWindow(key))
            transition ? window->Show() : window->ShowWithoutTransition();
    }
    SetInterface(type);
}

namespace {
LoadingWindow* GameLoadingWindow() {
    UIManager* ui = UIManager::Instance();
    return ui ? &ui->loading : nullptr;
}

// The race loader's view of the UI manager's loading window.
RaceLoadingWindow RaceLoading() {
    RaceLoadingWindow window;
    window.uiReady = [] { return UIManager::Instance() != nullptr; };
    window.showingOrVisible = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && (w->IsShowing() || w->IsVisible());
    };
    window.inTransition = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->IsInTransition();
    };
    window.showingMatching = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->ShowingMatching();
    };
    window.showingRaceInfo = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->ShowingRaceInfo();
    };
    window.show = [](const std::string& key, float progress) {
        if (LoadingWindow* w = GameLoadingWindow()) w->Show(key, progress);
    };
    window.hide = [](bool success) {
        if (LoadingWindow* w = GameLoadingWindow()) w->Hide(success);
    };
    return window;
}

// What the lower layers ask of this part: filled when the program starts.
[[maybe_unused]] const bool kUIManagerHooksFilled = [] {
    RaceHooks::Loading = RaceLoading();
    UIRequests::SetCurrentPopup = [](PopupType popup) { UIManager::SetCurrentPopup(popup); };
    UIRequests::ReportElementClick = [](const std::string& label, const std::string& category, const std::string& value) {
        UIManager::ReportElementClick(label, category, value);
    };
    UIRequests::CurrentInterface = []() -> std::optional<InterfaceType> {
        UIManager* ui = UIManager::Instance();
        if (!ui) return std::nullopt;
        return ui->CurrentInterface();
    };
    UIRequests::ShowInterface = [](InterfaceType type, bool transition) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowInterface(type, transition);
    };
    UIRequests::HudAwake = [](Engine::Component* hud) {
        if (UIManager* manager = UIManager::Instance()) manager->hud = static_cast<HUD*>(hud);
    };
    return true;
}();
} // namespace

} // namespace Game
