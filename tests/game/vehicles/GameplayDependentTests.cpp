// The race hooks of gameplay components.
#include "game/core/RaceFlowTestSupport.h"

#include "game/vehicles/GameplayDependent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameState;

// Counts its hooks and gameplay steps.
class CountingComponent final : public Game::GameplayDependent {
public:
    // Names are kept in call order, so a comparison with the whole list also catches a repeated,
    // missing or misplaced hook.
    std::vector<std::string> hooks;
    int updates = 0;

protected:
    void OnCountdownStart() override { hooks.push_back("CountdownStart"); }
    // This hook and OnGameOver run the base version before recording their name; the other
    // overrides do not call the base at all.
    void OnGameStart() override {
        GameplayDependent::OnGameStart();
        hooks.push_back("GameStart");
    }
    void OnGameplayUpdate() override { ++updates; }
    void OnRaceEnd() override { hooks.push_back("RaceEnd"); }
    void OnPreGameOver() override { hooks.push_back("PreGameOver"); }
    void OnGameOver() override {
        GameplayDependent::OnGameOver();
        hooks.push_back("GameOver");
    }
    void OnPostGameOver() override { hooks.push_back("PostGameOver"); }
};

class GameplayHooks : public RaceFlowTesting::RaceFlow {};

TEST_F(GameplayHooks, FollowTheRaceAndStepThroughTheGameOverDelay) {
    auto* component = Engine::GameObject::Create("Component")->AddComponent<CountingComponent>();
    CreateGame();
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    // These 60 steps have to end before the countdown does, or the zero below would no longer
    // hold.
    world->Step(60);
    EXPECT_EQ(component->updates, 0) << "no gameplay step in the countdown";
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    world->Step(10);
    const int inGameplay = component->updates;
    // One of the ten steps may pass without an update, so the bound is 9.
    EXPECT_GE(inGameplay, 9);
    manager->EndRace(false, 0.5f, Game::CameraType::Static);
    world->Step(10);
    // Here all ten steps must count, so they have to fit inside the game-over delay.
    EXPECT_GE(component->updates, inGameplay + 10) << "the game-over delay still steps";
    ASSERT_TRUE(StepUntil(GameState::Menu));
    const int afterRace = component->updates;
    world->Step(10);
    // Once the menu is reached the count must stand still.
    EXPECT_EQ(component->updates, afterRace);
    EXPECT_EQ(component->hooks, (std::vector<std::string>{"CountdownStart", "GameStart", "RaceEnd", "PreGameOver",
                                                           "GameOver", "PostGameOver"}));
}

TEST_F(GameplayHooks, AComponentMadeMidRaceWaitsForTheNextRaceAndADestroyedOneHearsNothing) {
    auto* gone = Engine::GameObject::Create("Gone")->AddComponent<CountingComponent>();
    CreateGame();
    StartToGameplay();
    // The pointer must not be used after this. The steps and the restart below run the race on
    // with the component destroyed.
    Engine::Object::Destroy(gone->gameObject());
    auto* late = Engine::GameObject::Create("Late")->AddComponent<CountingComponent>();
    world->Step(30);
    // This component was added when gameplay had already begun, so it missed that race's start and
    // gets no updates in 30 steps.
    EXPECT_EQ(late->updates, 0);
    // The restart brings a new race start, which the late component does receive, and its updates
    // begin once gameplay is reached again.
    manager->Restart();
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    world->Step(5);
    EXPECT_GT(late->updates, 0);
}

} // namespace
