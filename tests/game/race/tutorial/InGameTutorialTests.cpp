// The tutorial overlay on a keyboard: Space is the nitro lesson's tap (the race held by the lesson goes on
// and the nitro burns), letting go of a steering key ends the release hint, the hints name their keys on
// desktop only, and in a replay the key fires nothing.
#include "game/race/tutorial/InGameTutorial.h"

#include "engine/core/Application.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/kernel/FakeLocalization.h"
#include "game/core/GameFeature.h"
#include "game/core/GameState.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlaybackSystem.h"
#include "game/race/tutorial/TutorialTrigger.h"
#include "game/racing/RaceTimeManager.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::KeyCode;
using Game::GameManager;
using Game::InGameTutorial;
using Game::NitroManager;

// Sends key events through the input system to a tutorial overlay built by hand, then checks the
// pause, the hints and the nitro. The fixture sets up a race in progress with nitro enabled, a
// car, the nitro manager and the overlay. A lesson pauses the race, and the matching key has to
// end both the hint and the pause. Game state, pause, replay mode and nitro are static, so
// TearDown puts them back for later tests.
class TutorialKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        // Remembered because the hint cases change the platform, and TearDown has to restore it.
        mobile = Engine::Application::isMobilePlatform();
        NitroManager::ResetState();
        GameManager::SetFeatureEnabled(Game::GameFeature::Nitro, true);
        GameManager::ChangeGameState(Game::GameState::Gameplay);
        Game::RaceTimeManager::SetCurrentTime(5.0f);
        Engine::GameObject* car = Engine::GameObject::Create("PlayerCar");
        car->AddComponent<Engine::Rigidbody>();
        car->AddComponent<Game::PlayerCar>();
        Engine::GameObject::Create("Nitro")->AddComponent<NitroManager>();
        Engine::GameObject* go = Engine::GameObject::Create("InGameTutorial");
        // Kept inactive until its four parts are assigned, so that the overlay becomes active with
        // those pointers already filled.
        go->SetActive(false);
        overlay = go->AddComponent<InGameTutorial>();
        overlay->nitroTutorial = Part(go, "NitroTutorial");
        overlay->nitroTouchArea = Part(go, "NitroTouchArea");
        overlay->releaseTutorial = Part(go, "ReleaseTutorial");
        overlay->touchArea = Part(go, "TouchArea");
        go->SetActive(true);
        // One frame for the new components to start before a test sends them anything.
        world->Step();
    }
    void TearDown() override {
        // The test in which Space leaves the release hint up ends with the race still paused, so
        // the pause is lifted here.
        GameManager::SetTimeScalePaused(false, 0.0f);
        Game::PlaybackSystem::SetPlayback(false);
        GameManager::SetFeatureEnabled(Game::GameFeature::Nitro, false);
        GameManager::ChangeGameState(Game::GameState::Menu);
        Engine::Application::SetIsMobilePlatform(mobile);
        world.reset();
        // Reset once the world is gone, so none of its components can change these values again.
        NitroManager::ResetState();
        Game::RaceTimeManager::SetCurrentTime(0.0f);
    }

    // A part starts hidden, so one that is active later was switched on by the overlay.
    static Engine::GameObject* Part(Engine::GameObject* parent, const char* name) {
        Engine::GameObject* part = Engine::GameObject::Create(name);
        part->transform()->SetParent(parent->transform(), false);
        part->SetActive(false);
        return part;
    }
    // The key goes down for a frame and comes up on the next.
    void Press(KeyCode key) {
        auto& input = world->Extension<Engine::InputSystem>();
        input.Enqueue(InputEvent::Key(InputEventType::KeyDown, key));
        world->Step();
        input.Enqueue(InputEvent::Key(InputEventType::KeyUp, key));
        world->Step();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    InGameTutorial* overlay = nullptr;
    bool mobile = false;
};

TEST_F(TutorialKeyboard, SpaceEndsTheNitroLessonThatHoldsTheRace) {
    // The level's nitro lesson: it passes at once and leaves the race held until the nitro is pressed.
    Engine::GameObject* go = Engine::GameObject::Create("NitroLesson");
    auto* lesson = go->AddComponent<Game::TutorialTrigger>();
    lesson->triggerAction = Game::TutorialTrigger::TriggerAction::Nitro;
    lesson->hint = "FTUX_NITRO";
    // The lesson is fired directly; no car has to drive into it.
    lesson->Trigger();
    world->Step(3);
    ASSERT_EQ(lesson->State(), Game::TutorialTrigger::TutorialState::Finish);
    ASSERT_TRUE(GameManager::TimeScalePaused());
    ASSERT_TRUE(overlay->NitroLessonShown());
    ASSERT_TRUE(NitroManager::ReadyToUse()) << "the lesson tops the gauge up";

    Press(KeyCode::Space);
    EXPECT_FALSE(GameManager::TimeScalePaused()) << "the race goes on";
    EXPECT_FALSE(overlay->NitroLessonShown());
    EXPECT_FALSE(overlay->nitroTutorial->activeSelf());
    EXPECT_FALSE(overlay->nitroTouchArea->activeSelf());
    EXPECT_TRUE(NitroManager::InUse());
    // The same key is both the lesson's tap and the nitro button, so one press must still count as
    // one use.
    EXPECT_EQ(NitroManager::UseCount, 1);
}

TEST_F(TutorialKeyboard, OutsideALessonSpaceIsTheNitroButton) {
    // Half a gauge is enough for the key to fire the nitro.
    NitroManager::SetCollectedAmount(0.5f);
    Press(KeyCode::Space);
    EXPECT_TRUE(NitroManager::InUse());
    EXPECT_FALSE(GameManager::TimeScalePaused());
}

TEST_F(TutorialKeyboard, InAReplaySpaceFiresNothing) {
    Game::PlaybackSystem::SetPlayback(true);
    // The gauge is full, so only the replay can be what keeps the nitro from firing.
    NitroManager::SetCollectedAmount(1.0f);
    Press(KeyCode::Space);
    EXPECT_FALSE(NitroManager::InUse()) << "the nitro button does nothing in a replay, nor does its key";
}

// Repeats the release lesson for each of the steering keys listed at the instantiation below, on a
// fresh fixture each time.
class ReleaseKey : public TutorialKeyboard, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(ReleaseKey, LettingGoOfASteeringKeyEndsTheReleaseHint) {
    overlay->ShowReleaseTutorial("FTUX_RELEASE");
    world->Step();
    ASSERT_TRUE(overlay->ReleaseLessonShown());
    ASSERT_TRUE(GameManager::TimeScalePaused());
    auto& input = world->Extension<Engine::InputSystem>();
    // Down and up are sent separately instead of through Press, because the hint has to be checked
    // while the key is still held.
    input.Enqueue(InputEvent::Key(InputEventType::KeyDown, GetParam()));
    world->Step();
    EXPECT_TRUE(overlay->ReleaseLessonShown()) << "a key going down lets nothing go";
    input.Enqueue(InputEvent::Key(InputEventType::KeyUp, GetParam()));
    world->Step();
    EXPECT_FALSE(overlay->ReleaseLessonShown());
    EXPECT_FALSE(overlay->touchArea->activeSelf());
    EXPECT_FALSE(GameManager::TimeScalePaused());
}

INSTANTIATE_TEST_SUITE_P(, ReleaseKey,
                         ::testing::Values(KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::A, KeyCode::D));

TEST_F(TutorialKeyboard, SpaceDoesNotEndTheReleaseHint) {
    overlay->ShowReleaseTutorial("FTUX_RELEASE");
    // Space goes down and comes up again, but it is not a steering key, so its release leaves both
    // the hint and the pause alone.
    Press(KeyCode::Space);
    EXPECT_TRUE(overlay->ReleaseLessonShown());
    EXPECT_TRUE(GameManager::TimeScalePaused());
}

// The platform, the hint key passed in and the key expected back. Both strings are localization
// keys, not the texts that the player reads.
struct HintCase {
    bool mobile;
    const char* hint;
    const char* shown;
};

class KeyedHint : public TutorialKeyboard, public ::testing::WithParamInterface<HintCase> {};

TEST_P(KeyedHint, NamesTheKeyOnDesktopWhenThereIsSuchAText) {
    Vantrel::Testing::FakeLocalization localization;
    // FTUX_NITRO has a second entry ending in _KEYS and FTUX_OTHER has none. On desktop the first
    // therefore becomes FTUX_NITRO_KEYS, while the second comes back unchanged.
    localization.translations = {{"FTUX_NITRO", "Tap"}, {"FTUX_NITRO_KEYS", "Press Space or tap"},
                                 {"FTUX_OTHER", "Other"}};
    Engine::Application::SetIsMobilePlatform(GetParam().mobile);
    EXPECT_EQ(InGameTutorial::KeyedHint(GetParam().hint), GetParam().shown);
}

// The two FTUX_NITRO cases differ only in the platform: desktop gets the text that names the key,
// mobile keeps the plain one.
INSTANTIATE_TEST_SUITE_P(, KeyedHint,
                         ::testing::Values(HintCase{false, "FTUX_NITRO", "FTUX_NITRO_KEYS"},
                                           HintCase{true, "FTUX_NITRO", "FTUX_NITRO"},
                                           HintCase{false, "FTUX_OTHER", "FTUX_OTHER"},
                                           HintCase{false, "", ""}));

} // namespace
