#include "game/menus/UIManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/GameManager.h"
#include "game/core/PlaybackSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelUpPopup.h"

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
    GameManager::OnAllSubscenesLoaded.Add(Engine::Delegate<void()>(this, &UIManager::OnAllSubscenesLoaded));
    GameManager::OnGameLoad.Add(Engine::Delegate<void()>(this, &UIManager::OnGameLoad));
    GameManager::OnPreGameOver.Add(Engine::Delegate<void()>(this, &UIManager::OnPreGameOver));
    GameManager::OnPostGameOver.Add(Engine::Delegate<void()>(this, &UIManager::OnPostGameOver));
}

void UIManager::OnDestroy() {
    GameManager::OnAllSubscenesLoaded.Remove(Engine::Delegate<void()>(this, &UIManager::OnAllSubscenesLoaded));
    GameManager::OnGameLoad.Remove(Engine::Delegate<void()>(this, &UIManager::OnGameLoad));
    GameManager::OnPreGameOver.Remove(Engine::Delegate<void()>(this, &UIManager::OnPreGameOver));
    GameManager::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &UIManager::OnPostGameOver));
    if (Cached().get() == this) Cached().Reset();
}

void UIManager::OnGameLoad() {
    _mainMenuPending = false;
    if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) {
        if (Vantrel::UI::IWindow* window = ui->GetWindow(WindowKey(InterfaceType::MainMenu))) window->Hide();
    }
}

void UIManager::OnPreGameOver() {
    _replayEnded = PlaybackSystem::Playback();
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

} // namespace Game
