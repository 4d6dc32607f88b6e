/*
 * Runs a race load as one coroutine on the game manager. Load packs the two callbacks into a
 * shared request and starts LoadRoutine, which waits for the UI manager, then for the loading
 * window's transition, and then runs onLoad and onLoaded without a further wait. Running() keeps
 * the handle that IsLoading reads and the next Load stops.
 */
#include "game/core/RaceManager.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/menus/UIManager.h"

#include <memory>
#include <utility>

namespace Game {

namespace {

struct LoadRequest {
    std::function<void()> onLoad;
    std::function<void()> onLoaded;
};

Engine::Routine& Running() {
    static Engine::Routine routine;
    return routine;
}

bool TimedOut(double since) {
    return Engine::Time::realtimeSinceStartupAsDouble() - since >= RaceManager::StartTimeoutSeconds;
}

// When either wait times out, neither callback runs.
Engine::Routine LoadRoutine(std::shared_ptr<LoadRequest> request) {
    double since = Engine::Time::realtimeSinceStartupAsDouble();
    while (UIManager::Instance() == nullptr) {
        if (TimedOut(since)) {
            GameManager::RaceStartTimedOut("no UI manager");
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }
    LoadingWindow& loading = UIManager::Instance()->loading;
    if (!loading.IsShowing() && !loading.IsVisible()) loading.Show("LOADING_TRACK", 0.4f);
    // The clock restarts here, so each wait gets its own 30 seconds. The loop looks the UI manager
    // up again every frame: if it goes away, the wait ends and the load carries on without the
    // window.
    since = Engine::Time::realtimeSinceStartupAsDouble();
    while (UIManager::Instance() != nullptr && UIManager::Instance()->loading.IsInTransition()) {
        if (TimedOut(since)) {
            GameManager::RaceStartTimedOut("loading window");
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }
    if (request->onLoad) request->onLoad();
    if (UIManager* ui = UIManager::Instance()) ui->loading.Hide(true);
    std::function<void()> loaded = std::exchange(request->onLoaded, nullptr);
    if (loaded) loaded();
}

} // namespace

void RaceManager::Load(int /*map*/, int /*track*/, std::vector<std::string> /*segments*/,
                       std::function<void()> onLoad, std::function<void()> onLoaded) {
    GameManager* host = GameManager::Instance();
    // Without an active host nothing starts and neither callback is called.
    if (host == nullptr || !host->isActiveAndEnabled()) return;
    // A load stopped while it waits drops its callbacks uncalled.
    if (Running().IsValid() && !Running().IsDone()) host->StopRoutine(Running());
    auto request = std::make_shared<LoadRequest>(LoadRequest{std::move(onLoad), std::move(onLoaded)});
    Running() = host->StartRoutine(LoadRoutine(std::move(request)));
}

bool RaceManager::IsLoading() {
    return Running().IsValid() && !Running().IsDone();
}

void RaceManager::SetMapActive(bool active) {
    _mapActive = active;
}

} // namespace Game
