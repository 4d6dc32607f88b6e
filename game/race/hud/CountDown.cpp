#include "game/race/hud/CountDown.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"

namespace Game {

CountDown* CountDown::Instance() {
    static CountDown instance;
    return &instance;
}

void CountDown::StartCountdown(std::function<void()> progress, std::function<void()> finish) {
    StopCountdown();
    _progress = std::move(progress);
    _finish = std::move(finish);
    _startTime = Engine::Time::time();
    GameManager* host = GameManager::Instance();
    if (host == nullptr || !host->isActiveAndEnabled()) return;
    s_progress = Total - 1;
    _routine = host->StartRoutine(Run());
}

float CountDown::RestDuration() const {
    return Duration() - (Engine::Time::time() - _startTime);
}

void CountDown::StopCountdown() {
    if (_routine.IsValid()) {
        if (GameManager* host = GameManager::Instance()) host->StopRoutine(_routine);
    }
    _routine = {};
    // A stopped countdown leads to no start.
    _startTime = -std::numeric_limits<float>::infinity();
}

bool CountDown::IsRunning() const {
    return _routine.IsValid() && !_routine.IsDone();
}

Engine::Routine CountDown::Run() {
    // The first step shows on the frame after the start, once the countdown's start was announced.
    co_yield Engine::Wait::NextFrame();
    for (int step = 0; step < Total; ++step) {
        s_progress = Total - step - 1;
        if (_progress) _progress();
        co_yield Engine::Wait::Seconds(step + 1 < Total ? 1.0 : 0.5);
    }
    if (_finish) _finish();
}

} // namespace Game
