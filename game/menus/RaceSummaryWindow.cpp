#include "game/menus/RaceSummaryWindow.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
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
                     FIELD(resultLabel), FIELD(positionLabel), FIELD(timeLabel), FIELD(coinsLabel),
                     FIELD(expLabel), FIELD(okButton));

namespace {

Vantrel::UI::IUIService* UI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

} // namespace

RaceSummaryWindow* RaceSummaryWindow::Instance() {
    Vantrel::UI::IUIService* ui = UI();
    return ui ? dynamic_cast<RaceSummaryWindow*>(ui->GetWindow(WindowKey)) : nullptr;
}

RaceSummaryWindow::Result RaceSummaryWindow::CurrentResult() {
    Result result;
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
    if (MapInfo* info = MapInfo::Loaded())
        result.cars = std::max(1, static_cast<int>(info->rankedCars.size()));
    if (PlayerCar* car = PlayerCar::Instance())
        result.position = std::clamp(car->RacePosition(), 1, result.cars);
    return result;
}

std::string RaceSummaryWindow::FormatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
    char text[64];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

void RaceSummaryWindow::Confirm() {
    if (RaceSummaryWindow* window = Instance()) window->_waiting = false;
    if (Vantrel::UI::IUIService* ui = UI()) ui->HideWindow(WindowKey);
    RaceFlow::PostGameOver();
}

void RaceSummaryWindow::Awake() {
    HudWindow::Awake();
    if (okButton) okButton->onClick.Add(Engine::Delegate<void()>(this, &RaceSummaryWindow::OnOkClick));
}

void RaceSummaryWindow::OnDestroy() {
    if (okButton) okButton->onClick.Remove(Engine::Delegate<void()>(this, &RaceSummaryWindow::OnOkClick));
    HudWindow::OnDestroy();
}

void RaceSummaryWindow::OnWillShow() {
    HudWindow::OnWillShow();
    const Result result = CurrentResult();
    if (resultLabel)
        resultLabel->SetText(result.won ? "RACE_SUMMARY_WIN" : result.quit ? "RACE_SUMMARY_QUIT" : "RACE_SUMMARY_LOSE");
    if (positionLabel)
        positionLabel->SetText("RACE_SUMMARY_POSITION", std::to_string(result.position),
                               std::to_string(result.cars));
    if (timeLabel) timeLabel->SetText("RACE_SUMMARY_TIME", FormatTime(result.time));
    if (coinsLabel) coinsLabel->SetText("RACE_SUMMARY_COINS", std::to_string(result.coins));
    if (expLabel) expLabel->SetText("RACE_SUMMARY_EXP", std::to_string(result.exp));
    _waiting = true;
}

void RaceSummaryWindow::Update() {
    HudWindow::Update();
    if (_waiting && Engine::Input::GetKeyDown(Engine::KeyCode::Return)) OnOkClick();
}

void RaceSummaryWindow::OnOkClick() {
    if (!_waiting || RaceFlow::CurrentState() != GameState::Menu) return;
    Confirm();
}

} // namespace Game
