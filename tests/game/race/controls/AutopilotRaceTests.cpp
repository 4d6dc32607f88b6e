// The full autopilot drives a whole race of the check map: it steers, and it fires the nitro only with
// a full gauge on a clear road or inside the perfect-start window.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/race/controls/TouchController.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {
namespace {

// What held at the moment the nitro fired. It is recorded inside the event, since the gauge and
// the road ahead will have changed by the time the race is over and the firings are judged.
struct Firing {
    float time;
    bool full;
    bool clearAhead;
};

TEST(AutopilotRace, FiresTheNitroOnlyWhenFullOnAClearRoadOrAtThePerfectStart) {
    RaceFixture race;
    auto* nitro = Engine::GameObject::Create("Nitro")->AddComponent<NitroManager>();
    const float window = nitro->perfectTimeThreshold;
    TouchController::SetAutopilotMode(TouchController::Autopilot::Fully);
    std::vector<Firing> firings;
    // The delegate has a name because the same object is handed to Remove after the race. It
    // captures locals by reference, so it must not stay subscribed once they are gone.
    const Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)> listen(
        [&](const std::shared_ptr<RaceEvent>& event) {
            if (event->type != RaceEvent::Type::Nitro || event->state != RaceEvent::State::Start) return;
            // An infinite cast distance means that the autopilot's look ahead met nothing, which
            // counts as a clear road.
            firings.push_back({RaceTimeManager::CurrentTime(), NitroManager::FullInUse(),
                               std::isinf(race.Car()->AutopilotCastDistance())});
        });
    RaceEventManager::OnRaceEvent.Add(listen);
    ASSERT_TRUE(race.Start(0));
    bool ended = false;
    // The limit of 7200 rounds keeps a car that gets stuck from hanging the test; the race then
    // counts as not ended.
    for (int frame = 0; frame < 60 * 120 && !ended; ++frame) {
        race.StepFrames();
        ended = GameManager::CurrentState() == GameState::RaceEnd || GameManager::CurrentState() == GameState::Menu;
    }
    RaceEventManager::OnRaceEvent.Remove(listen);
    EXPECT_TRUE(ended) << "the autopilot reaches the finish";
    // This has to stop the test, because the next line reads the first entry.
    ASSERT_FALSE(firings.empty()) << "the start window fires the nitro at least";
    EXPECT_LT(firings[0].time, window);
    for (const Firing& firing : firings)
        EXPECT_TRUE((firing.full && firing.clearAhead) || firing.time < window)
            << "fired at " << firing.time << " s, full " << firing.full << ", clear " << firing.clearAhead;
    // The nitro state is static and would otherwise carry over into later tests.
    NitroManager::ResetState();
}

} // namespace
} // namespace Game::Testing
