#include "game/menus/MainMenuWindow.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/track/MapManager.h"

#include <cstdio>

namespace Game {

ENGINE_REFLECT_BASES(MainMenuWindow, "Game.MainMenuWindow", BASES(Engine::Component), FIELD(startButton));

void MainMenuWindow::Awake() {
    if (!startButton) startButton = GetComponentInChildren<Vantrel::UI::Button>(true);
    if (startButton)
        startButton->Click.Add(Engine::Delegate<void(Vantrel::UI::Button*)>(this, &MainMenuWindow::OnStartPressed));
}

void MainMenuWindow::OnDestroy() {
    if (startButton)
        startButton->Click.Remove(
            Engine::Delegate<void(Vantrel::UI::Button*)>(this, &MainMenuWindow::OnStartPressed));
}

void MainMenuWindow::OnStartPressed(Vantrel::UI::Button*) {
    std::printf("Start pressed\n");
    std::fflush(stdout);
    GameManager* manager = GameManager::Instance();
    const std::vector<Map>& maps = MapManager::Maps();
    if (manager == nullptr || maps.empty()) return;
    manager->StartRace(GameMode::None, GameRule::Standard, maps.front().id, 0);
}

} // namespace Game
