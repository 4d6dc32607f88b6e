/*
 * Routes the end of a race to one of three panels and gathers the race's figures from wherever its
 * mode keeps them. OnWillShow picks the panel from RaceFlow's mode and stores it in _panel;
 * OnOkClick, ButtonsShown and Update then follow that stored choice instead of asking the mode
 * again. The static methods look the window up through the UI service, so a caller needs no
 * reference to it, and CurrentResult reads the race's systems without a window at all.
 */
#include "game/menus/RaceSummaryWindow.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/core/GameObject.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/menus/ChapterSummary.h"
#include "game/menus/LevelSummary.h"
#include "game/menus/MatchSummary.h"
#include "game/core/RaceFlow.h"
#include "game/racing/RaceTimeManager.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/racing/MapInfo.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game {

ENGINE_REFLECT_BASES(RaceSummaryWindow, "Game.RaceSummaryWindow", BASES(Vantrel::UI::HudWindow),
                     FIELD(chapterSummary), FIELD(levelSummary), FIELD(matchSummary));

namespace {

Vantrel::UI::IUIService* UI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

} // namespace

RaceSummaryWindow* RaceSummaryWindow::Instance() {
    Vantrel::UI::IUIService* ui = UI();
    // A missing service, a missing window and a window of another type all end as null, which the
    // callers here test for.
    return ui ? dynamic_cast<RaceSummaryWindow*>(ui->GetWindow(WindowKey)) : nullptr;
}

RaceSummaryWindow::Result RaceSummaryWindow::CurrentResult() {
    Result result;
    // A summary counts only while its own mode is the current one; otherwise the next branch is
    // tried. The last branch fills no coins or exp, so a match reports 0 for both.
    if (const auto summary = ChapterSystem::SummaryData(); summary && RaceFlow::IsChapterMode()) {
        result.won = summary->result == GameResult::Win;
        result.quit = summary->result == GameResult::Cancel;
        result.coins = summary->rewardCoins;
        result.exp = summary->rewardExps;
    } else if (const auto level = LevelSystem::SummaryData(); level && RaceFlow::IsLevelMode()) {
        result.won = level->result == GameResult::Win;
        result.quit = level->result == GameResult::Cancel;
        result.coins = level->rewardCoins;
        result.exp = level->rewardExps;
    } else if (RaceFlow::HasManager()) {
        result.won = RaceFlow::RaceWon();
        result.quit = !result.won && RaceFlow::GameCanceledByUser();
    }
    // The clock as the race ended, not as it ran on until the game over.
    result.time = RaceTimeManager::LastRaceTime();
    // The car count comes before the position because it is the clamp's upper bound, and at least
    // 1 keeps that range valid. With 6 ranked cars a position of 0 becomes 1; without a map the
    // count stays 1 and so does the position.
    if (MapInfo* info = MapInfo::Loaded())
        result.cars = std::max(1, static_cast<int>(info->rankedCars.size()));
    if (PlayerCar* car = PlayerCar::Instance())
        result.position = std::clamp(car->RacePosition(), 1, result.cars);
    return result;
}

std::string RaceSummaryWindow::FormatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.999 s
    // gives 6000 and prints "1:00.00", not "0:60.00". 65.32 s gives 6532, that is 1, 5 and 32.
    const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
    char text[64];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

void RaceSummaryWindow::Confirm() {
    RaceSummaryWindow* window = Instance();
    // The panel is None until the window is first about to show. Then no panel can take the OK, so
    // the window is hidden and the race ended here.
    if (window && window->_panel != Panel::None) {
        window->OnOkClick();
        return;
    }
    if (Vantrel::UI::IUIService* ui = UI()) ui->HideWindow(WindowKey);
    RaceFlow::PostGameOver();
}

bool RaceSummaryWindow::ButtonsShown() {
    const RaceSummaryWindow* window = Instance();
    if (!window || window->IsHidden()) return false;
    switch (window->_panel) {
    case Panel::Chapter: return window->chapterSummary && window->chapterSummary->ButtonsShown();
    case Panel::Level: return window->levelSummary && window->levelSummary->ButtonsShown();
    case Panel::Match: return window->matchSummary && window->matchSummary->ButtonsShown();
    case Panel::None: break;
    }
    return false;
}

void RaceSummaryWindow::OnWillShow() {
    HudWindow::OnWillShow();
    _panel = RaceFlow::IsChapterMode() ? Panel::Chapter : RaceFlow::IsLevelMode() ? Panel::Level : Panel::Match;
    // The panels are switched before ShowResult runs, so the chosen one is already active when it
    // starts its reveal.
    if (chapterSummary) chapterSummary->gameObject()->SetActive(_panel == Panel::Chapter);
    if (levelSummary) levelSummary->gameObject()->SetActive(_panel == Panel::Level);
    if (matchSummary) matchSummary->gameObject()->SetActive(_panel == Panel::Match);
    switch (_panel) {
    case Panel::Chapter:
        if (chapterSummary) chapterSummary->ShowResult();
        break;
    case Panel::Level:
        if (levelSummary) levelSummary->ShowResult();
        break;
    case Panel::Match:
        if (matchSummary) matchSummary->ShowResult();
        break;
    case Panel::None: break;
    }
}

void RaceSummaryWindow::Update() {
    HudWindow::Update();
    // Return is ignored until the panel has revealed its buttons, so a key press cannot cut the
    // reveal short.
    if (ButtonsShown() && Engine::Input::GetKeyDown(Engine::KeyCode::Return)) OnOkClick();
}

void RaceSummaryWindow::OnOkClick() {
    switch (_panel) {
    case Panel::Chapter:
        if (chapterSummary) chapterSummary->OnOkClick();
        break;
    case Panel::Level:
        if (levelSummary) levelSummary->OnOkClick();
        break;
    case Panel::Match:
        if (matchSummary) matchSummary->OnOkClick();
        break;
    case Panel::None: break;
    }
}

} // namespace Game
