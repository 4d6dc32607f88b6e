/*
 * Drives the menu from command-line requests. The main menu's show event only raises a flag;
 * Update polls until the menu has settled, then opens the requested screen, makes the league
 * claims and starts the input replay, in that order and once. While a replay runs, Update also
 * watches for its end and quits the application after a short wait.
 */
#include "app/MenuCheck.h"

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/types/InterfaceType.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/menus/LeagueWindow.h"
#include "game/menus/QuestsPopup.h"
#include "game/menus/UIManager.h"
#include "game/progression/League.h"
#include "game/showroom/FullCarPreview.h"

namespace App {

void MenuCheck::Awake() {
    Game::UIManager::OnMainMenuShow.Add(Engine::Delegate<void()>(this, &MenuCheck::OnMainMenuShow));
}

void MenuCheck::OnDestroy() {
    // A delegate built from the same object and method stands for the one added in Awake, so none
    // has to be stored.
    Game::UIManager::OnMainMenuShow.Remove(Engine::Delegate<void()>(this, &MenuCheck::OnMainMenuShow));
}

void MenuCheck::OnMainMenuShow() {
    _menuAsked = true;
}

void MenuCheck::TryStart() {
    if (!_menuAsked || _shown) return;
    // Once the menu is in: a screen shown while it still comes in would give way to it.
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    Vantrel::UI::IWindow* menu = ui ? ui->GetWindow(Game::UIManager::WindowKey(Game::InterfaceType::MainMenu)) : nullptr;
    // Without a window service or a registered menu window there is nothing to wait for, and the
    // start goes ahead.
    if (menu && (!menu->IsVisible() || menu->IsInTransition())) return;
    _shown = true;
    if (!show.empty()) {
        // The quests popup opens over the menu, as the lobby's quests button opens it.
        Game::QuestsPopup* quests = show == Game::QuestsPopup::Key ? Game::QuestsPopup::Instance() : nullptr;
        if (quests) {
            quests->ShowPopup();
        } else if (show == Game::FullCarPreview::WindowKey) {
            // The full preview opens on a car: the one in use, in its stored look.
            const std::shared_ptr<Game::CarModel> car = Game::CarSystem::CurrentCarModel();
            Game::FullCarPreview::ShowCar(car, car ? Game::VisualSystem::GetProfile(car->configId) : nullptr);
        } else {
            Game::UIManager::ShowInterface(show);
        }
    }
    // Counts the requests down to zero, so 2 gives two claims in this one call. The window is
    // looked up for each claim; when there is none, the rewards are given directly.
    for (; leagueClaims > 0; --leagueClaims) {
        if (Game::LeagueWindow* league = Game::LeagueWindow::Instance()) league->OnClaimClick();
        else Game::League::GiveRewards(nullptr);
    }
    if (input) {
        Engine::World::Current().Extension<Engine::InputSystem>().StartPlayback(std::move(*input));
        // Moving the recording out leaves the optional engaged, so it is emptied explicitly.
        input.reset();
        _replaying = true;
    }
}

void MenuCheck::Update() {
    TryStart();
    if (!_replaying) return;
    const Engine::InputPlayback* playback = Engine::World::Current().Extension<Engine::InputSystem>().playback();
    // A missing playback counts as finished, so the run still ends.
    if (playback && !playback->finished()) return;
    // Adds up real frame time after the replay's end, whatever the game's time scale: with frames
    // of 0.25 s the fourth such update reaches 1.0 and quits.
    _sinceLastEvent += Engine::Time::unscaledDeltaTime();
    if (_sinceLastEvent < EndSeconds) return;
    _replaying = false;
    Engine::Application::Quit();
}

std::string MenuCheck::UILine() {
    std::string line = "UI: interface=";
    line += Game::InterfaceTypeName(Game::UIManager::CurrentInterface());
    line += " popup=";
    line += Engine::EnumName(Game::UIManager::CurrentPopup());
    line += " history=[";
    // Puts the separator before each entry but the first; an empty history prints as "history=[]".
    bool first = true;
    for (Game::InterfaceType type : Game::UIManager::InterfaceHistory()) {
        if (!first) line += ", ";
        first = false;
        line += Game::InterfaceTypeName(type);
    }
    return line + "]";
}

} // namespace App
