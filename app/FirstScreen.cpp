#include "app/FirstScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/effects/Effect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/IWindow.h"
#include "game/core/GameState.h"
#include "game/core/RaceFlow.h"
#include "game/menus/SplashScreen.h"
#include "game/menus/UIManager.h"

#include <vector>

namespace App {

namespace {

bool LoadingOnScreen() {
    Game::UIManager* manager = Game::UIManager::Instance();
    const Game::LoadingWindow* loading = manager ? manager->Loading() : nullptr;
    return loading && (loading->IsShowing() || loading->IsVisible());
}

// The main menu is in and so are its parts that fade in on effects of their own (the title).
bool MenuSettled(Vantrel::UI::IUIService& ui) {
    Vantrel::UI::IWindow* menu = ui.GetWindow(Game::UIManager::WindowKey(Game::InterfaceType::MainMenu));
    if (!menu || !menu->IsVisible() || menu->IsInTransition()) return false;
    if (const auto* component = dynamic_cast<const Engine::Component*>(menu)) {
        std::vector<Vantrel::Effects::Effect*> effects;
        component->GetComponentsInChildren(effects);
        for (const Vantrel::Effects::Effect* effect : effects)
            if (effect->IsPlaying()) return false;
    }
    return true;
}

} // namespace

bool FirstScreen::Shown() {
    // The start's splash covers whatever is under it until it has gone.
    if (LoadingOnScreen() || Engine::FindObjectOfType<Game::SplashScreen>()) return false;
    // A first start drives the tutorial's race before any menu.
    const Game::GameState state = Game::RaceFlow::CurrentState();
    if (state == Game::GameState::Countdown || state == Game::GameState::Gameplay) return true;
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    return ui && state == Game::GameState::Menu && MenuSettled(*ui);
}

void FirstScreen::Update() {
    if (_quitting) return;
    _shownFrames = Shown() ? _shownFrames + 1 : 0;
    if (_shownFrames >= SettledFrames) {
        _quitting = true;
        Engine::Application::Quit();
        return;
    }
    if (Engine::Time::unscaledTime() < TimeoutSeconds) return;
    _quitting = true;
    Engine::Debug::LogWarning("The first screen did not settle; the screenshot shows the last frame");
    Engine::Application::Quit();
}

} // namespace App
