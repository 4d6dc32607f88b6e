#include "game/menus/MainMenuWindow.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "framework/ui/Button.h"
#include "framework/ui/IWindow.h"
#include "game/core/RaceFlow.h"
#include "game/progression/ChapterSystem.h"
#include "game/menus/LevelUpPopup.h"

#include <cstdio>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(MainMenuWindow, "Game.MainMenuWindow", BASES(Engine::Component), FIELD(startButton));

void MainMenuWindow::Awake() {
    if (!startButton) startButton = GetComponentInChildren<Vantrel::UI::Button>(true);
    if (startButton)
        startButton->Click.Add(
            Engine::Delegate<void(Vantrel::UI::Button*)>(this, &MainMenuWindow::OnStartPressed));
}

void MainMenuWindow::OnDestroy() {
    if (startButton)
        startButton->Click.Remove(
            Engine::Delegate<void(Vantrel::UI::Button*)>(this, &MainMenuWindow::OnStartPressed));
}

void MainMenuWindow::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Return)) return;
    // Not while the menu comes in: the key that closed the race summary is not a start.
    const auto* window = GetComponent<Vantrel::UI::IWindow>();
    if (window && (!window->IsVisible() || window->IsInTransition())) return;
    StartPressed();
}

bool MainMenuWindow::Idle() const {
    // The level-up popup stands over the menu until it is collected.
    const LevelUpPopup* levelUp = LevelUpPopup::Instance();
    return RaceFlow::CurrentState() == GameState::Menu && RaceFlow::CurrentMode() == GameMode::None &&
           !RaceFlow::RaceLoading() && !ChapterSystem::CurrentChapter() &&
           !(levelUp && levelUp->IsVisible());
}

void MainMenuWindow::OnStartPressed(Vantrel::UI::Button*) {
    StartPressed();
}

bool MainMenuWindow::StartPressed() {
    if (!Idle()) return false;
    std::printf("Start pressed\n");
    std::fflush(stdout);
    std::string refusal;
    if (ChapterSystem::TryStartChapter(StartChapterId, refusal)) return true;
    Engine::Debug::LogError(refusal);
    return false;
}

} // namespace Game
