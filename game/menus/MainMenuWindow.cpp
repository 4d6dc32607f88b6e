/*
 * Ties the menu's start button to the start of a chapter race. A press runs OnStartPressed and
 * then StartPressed, which goes on to ChapterSystem only if Idle agrees. The button is looked up
 * and subscribed in Awake, selected in OnShown and released in OnDestroy. SlideToPage only records
 * the page that CurrentWindow then returns.
 */
#include "game/menus/MainMenuWindow.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/progression/ChapterSystem.h"
#include "game/menus/LevelUpPopup.h"
#include "game/menus/UIManager.h"

#include <cstdio>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(MainMenuWindow, "Game.MainMenuWindow", BASES(Vantrel::UI::StandardWindow), FIELD(startButton));

void MainMenuWindow::Awake() {
    StandardWindow::Awake();
    if (!startButton) startButton = GetComponentInChildren<AnimatedEffectButton>(true);
    if (startButton) startButton->onClick.Add(Engine::Delegate<void()>(this, &MainMenuWindow::OnStartPressed));
}

void MainMenuWindow::OnDestroy() {
    // The delegate is built from the same object and method as in Awake, which is what lets Remove
    // find it.
    if (startButton) startButton->onClick.Remove(Engine::Delegate<void()>(this, &MainMenuWindow::OnStartPressed));
    StandardWindow::OnDestroy();
}

void MainMenuWindow::ProcessBackRequest() {
    UIManager::Back();
}

void MainMenuWindow::OnShown() {
    StandardWindow::OnShown();
    // Once the menu is in (not while it comes in: the key that closed the race summary is no start).
    if (!startButton) return;
    if (Engine::EventSystem* events = Engine::EventSystem::current())
        events->SetSelectedGameObject(startButton->gameObject());
}

void MainMenuWindow::SlideToPage(InterfaceType page, bool) {
    _page = page;
}

bool MainMenuWindow::Idle() const {
    // The level-up popup stands over the menu until it is collected.
    const LevelUpPopup* levelUp = LevelUpPopup::Instance();
    // Each condition must hold; a level-up popup that doesn't exist counts as not covering the
    // menu.
    return RaceFlow::CurrentState() == GameState::Menu && RaceFlow::CurrentMode() == GameMode::None &&
           !RaceFlow::RaceLoading() && !ChapterSystem::CurrentChapter() &&
           !(levelUp && levelUp->IsVisible());
}

void MainMenuWindow::OnStartPressed() {
    StartPressed();
}

bool MainMenuWindow::StartPressed() {
    // A second press while a race is loading ends here silently; a refusal by ChapterSystem goes
    // to the error log instead.
    if (!Idle()) return false;
    std::printf("Start pressed\n");
    std::fflush(stdout);
    std::string refusal;
    if (ChapterSystem::TryStartChapter(StartChapterId, refusal)) return true;
    Engine::Debug::LogError(refusal);
    return false;
}

} // namespace Game
