// Driving events: their statistics per type, combos, totals and the broadcast.
#include "RaceFlowTestSupport.h"

#include "game/core/RaceEventManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/PlayerCarTestAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameState;
using Game::RaceEvent;
using Game::RaceEventManager;
using Type = RaceEvent::Type;
using State = RaceEvent::State;

// Triggers driving events through RaceEventManager's static functions and compares what its
// broadcast delivers, along with the stored status of each type. The fixture subscribes for the
// length of a test and gathers the events in order. Status and subscription are static and outlive
// a test, so both are cleaned up at its end. Two of the tests run without a manager object; those
// that depend on the race flow create one before the game.
class RaceEvents : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        RaceEventManager::ResetStatus();
        // Stores a copy, so a later change to the shared event can't alter what was received. The
        // returned handler is kept because TearDown needs it to unsubscribe.
        received = RaceEventManager::OnRaceEvent += [this](const std::shared_ptr<RaceEvent>& e) { events.push_back(*e); };
    }
    // The handler captures this fixture, so it has to leave the static event before the fixture is
    // destroyed.
    void TearDown() override {
        RaceEventManager::OnRaceEvent -= received;
        RaceEventManager::ResetStatus();
        RaceFlow::TearDown();
    }

    std::vector<RaceEvent> events;
    Engine::Event<const std::shared_ptr<RaceEvent>&>::Handler received;
};

TEST_F(RaceEvents, EveryTypeHasItsRecordBeforeTheFirstRace) {
    for (int type = 0; type < static_cast<int>(Type::Count); ++type)
        EXPECT_EQ(RaceEventManager::GetStatus(static_cast<Type>(type)), RaceEventManager::Status{}) << type;
    RaceEventManager::Trigger(Type::Crash, State::Start);
    ASSERT_EQ(events.size(), 1u) << "a report before the first countdown works";
    EXPECT_EQ(events[0].times, 1);
    EXPECT_EQ(RaceEventManager::GetStatus(Type::Crash).times, 1);
}

TEST_F(RaceEvents, InstantEventsWithinASecondOfEachOtherCombine) {
    world->Step(120);
    RaceEventManager::Trigger(Type::Loop, State::Complete);
    world->Step(48); // 0.8 s
    RaceEventManager::Trigger(Type::Loop, State::Complete);
    world->Step(90); // 1.5 s
    // 1.5 s is over the one-second window, so the combo starts again at 1 while the count of times
    // goes on to 3.
    RaceEventManager::Trigger(Type::Loop, State::Complete);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].combos, 1);
    EXPECT_EQ(events[1].combos, 2);
    EXPECT_EQ(events[2].combos, 1);
    EXPECT_EQ(events[2].times, 3);
}

TEST_F(RaceEvents, TotalsGrowOnlyWithGameplayWhileTheDurationGoesOn) {
    auto* car = Engine::GameObject::Create("Car")->AddComponent<Game::PlayerCar>();
    Engine::GameObject::Create("Events")->AddComponent<RaceEventManager>();
    CreateGame();
    StartToGameplay();
    events.clear(); // the car's own Race start
    // The flags say whether the drift is on now and whether it was on before: true, false reports
    // Start; true, true Progress; false, true End; and false, false reports nothing.
    RaceEventManager::Trigger(Type::Drift, true, false);
    world->Step(60);
    Game::PlayerCarTestAccess::SetDrivenDistance(*car, 20.0f);
    RaceEventManager::Trigger(Type::Drift, true, true);
    GameManager::ChangeGameState(GameState::RaceEnd);
    world->Step(60);
    // The car has now driven 50 m, but 30 of them came after gameplay. The End event therefore
    // carries a distance of 50 and a total of still 20.
    Game::PlayerCarTestAccess::SetDrivenDistance(*car, 50.0f);
    RaceEventManager::Trigger(Type::Drift, false, true);
    RaceEventManager::Trigger(Type::Drift, false, false);
    ASSERT_EQ(events.size(), 3u) << "no edge, no report";
    EXPECT_EQ(events[0].state, State::Start);
    EXPECT_EQ(events[1].state, State::Progress);
    EXPECT_EQ(events[2].state, State::End);
    EXPECT_NEAR(events[1].totalDuration, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(events[1].totalDistance, 20.0f);
    EXPECT_NEAR(events[2].duration, 2.0f, 0.03f) << "the duration keeps growing after the race end";
    EXPECT_FLOAT_EQ(events[2].distance, 50.0f);
    EXPECT_NEAR(events[2].totalDuration, 1.0f, 0.02f) << "but not the totals";
    EXPECT_FLOAT_EQ(events[2].totalDistance, 20.0f);
}

TEST_F(RaceEvents, ACountdownStartZeroesEveryType) {
    Engine::GameObject::Create("Events")->AddComponent<RaceEventManager>();
    CreateGame();
    // Dirties two records, one with a started and one with a completed event, so that the zeroes
    // below prove a reset.
    RaceEventManager::Trigger(Type::Nitro, State::Start);
    RaceEventManager::Trigger(Type::Beat, State::Complete);
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(Game::GameState::Countdown));
    for (int type = 0; type < static_cast<int>(Type::Count); ++type)
        EXPECT_EQ(RaceEventManager::GetStatus(static_cast<Type>(type)), RaceEventManager::Status{}) << type;
}

} // namespace
