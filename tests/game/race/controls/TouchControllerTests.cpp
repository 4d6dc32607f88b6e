// The touch controller: the fingers on the race screen, the side they steer, the stored autopilot
// mode and the keyboard's held side.
#include "../../core/storage/StorageTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameFeature.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlaybackSystem.h"
#include "game/race/controls/TouchController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Game::GameFeature;
using Game::GameManager;
using Game::TouchController;
using Engine::Vector2;
using Mode = TouchController::Autopilot;

// Fingers are fed straight into the controller and the two touch events are recorded, so a test
// can compare the steering, the number of tracked fingers and what listeners were told. The base
// class supplies the storage for the autopilot mode.
class Touches : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        // With turning off the controller ignores presses, so the feature has to be on before a
        // test touches the screen.
        GameManager::SetFeatureEnabled(GameFeature::Turn, true);
        controller = Engine::GameObject::Create("TouchController")->AddComponent<TouchController>();
        TouchController::OnTouchDown.Add(down);
        TouchController::OnTouchUp.Add(up);
    }
    void TearDown() override {
        // The events are static while the delegates capture this fixture. They are taken off
        // before it is destroyed, or a later touch would call into a dead object.
        TouchController::OnTouchDown.Remove(down);
        TouchController::OnTouchUp.Remove(up);
        world.reset();
        TouchController::ResetStaticState();
        GameManager::ResetStaticState();
        StorageFile::TearDown();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    TouchController* controller = nullptr;
    std::vector<Vector2> downs;
    int ups = 0;
    // The delegates are members so that the object given to Add is the same one given to Remove.
    Engine::Delegate<void(Vector2)> down{[this](Vector2 at) { downs.push_back(at); }};
    Engine::Delegate<void()> up{[this] { ++ups; }};
};

// A press position and the side it steers to. Zero is the middle of the screen and belongs to the
// right half: 0 gives 1, while -0.01 already gives -1. The distance from the middle has no effect,
// as 0 and 250 both give 1.
struct SideCase {
    float x;
    float side;
};
class PressSide : public Touches, public ::testing::WithParamInterface<SideCase> {};

TEST_P(PressSide, SteersToTheHalfOfTheScreenPressed) {
    controller->TouchDown(3, Vector2{GetParam().x, 40.0f}, false);
    EXPECT_EQ(controller->CurrentInput(), GetParam().side);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, GetParam().x);
    EXPECT_EQ(TouchController::TouchesCount(), 1);
    EXPECT_EQ(controller->CurrentFingerId(), 3);
}

INSTANTIATE_TEST_SUITE_P(, PressSide,
                         ::testing::Values(SideCase{0.0f, 1.0f}, SideCase{-0.01f, -1.0f}, SideCase{250.0f, 1.0f},
                                           SideCase{-400.0f, -1.0f}));

TEST_F(Touches, LiftingTheSteeringFingerHandsSteeringToTheOther) {
    controller->TouchDown(1, Vector2{-200.0f, 0.0f}, false);
    controller->TouchDown(2, Vector2{150.0f, 0.0f}, false);
    EXPECT_EQ(controller->CurrentInput(), 1.0f);
    EXPECT_EQ(controller->CurrentFingerId(), 2);
    // Finger 1 is tracked but does not steer at this point. Its move is stored, and that is why
    // the handover below reports (-120, 30) and not the place where it was first put down.
    controller->TouchMove(1, Vector2{-120.0f, 30.0f});

    controller->TouchUp(2);
    EXPECT_EQ(controller->CurrentInput(), -1.0f) << "the finger still down steers at once";
    EXPECT_EQ(controller->CurrentFingerId(), 1);
    ASSERT_EQ(downs.size(), 3u) << "OnTouchDown is raised again for the finger that took over";
    EXPECT_EQ(downs[2], (Vector2{-120.0f, 30.0f})) << "at its last position";
    // One finger is still down, so listeners see a new press instead of a release. The release
    // follows when the last finger lifts.
    EXPECT_EQ(ups, 0);

    controller->TouchUp(1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    EXPECT_EQ(controller->CurrentFingerId(), TouchController::NoFinger);
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    controller->TouchUp(1);
    EXPECT_EQ(ups, 1) << "a finger no longer tracked is ignored";
}

// At most two fingers are tracked. The third still raises the press event and sets the input to
// its own side, 1, while the current finger stays 2, whose side is -1. Lifting the third finds
// nothing to release, so no handover is raised.
TEST_F(Touches, AThirdFingerSteersButIsNotTracked) {
    controller->TouchDown(1, Vector2{-10.0f, 0.0f}, false);
    controller->TouchDown(2, Vector2{-20.0f, 0.0f}, false);
    controller->TouchDown(3, Vector2{30.0f, 0.0f}, false);
    EXPECT_EQ(downs.size(), 3u);
    EXPECT_EQ(controller->CurrentInput(), 1.0f);
    EXPECT_EQ(TouchController::TouchesCount(), 2);
    EXPECT_EQ(controller->CurrentFingerId(), 2);
    controller->TouchUp(3);
    EXPECT_EQ(downs.size(), 3u) << "the untracked finger's release changes nothing";
}

TEST_F(Touches, ASwipeOnlyAreaTracksWithoutSteering) {
    // The last argument marks the swipe-only area. The finger is counted, so it can be followed
    // and released, but listeners hear nothing and the input stays at 0.
    controller->TouchDown(4, Vector2{-50.0f, 0.0f}, true);
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    EXPECT_EQ(TouchController::TouchesCount(), 1);
}

// The conditions are tried one after another, and the first two are undone before the next is set,
// so a press is refused for one reason at a time. Finger 1 can be used again because no press was
// accepted.
TEST_F(Touches, NothingIsHandledWhenTurningIsOffTheFullAutopilotDrivesOrTheComponentIsOff) {
    GameManager::SetFeatureEnabled(GameFeature::Turn, false);
    controller->TouchDown(1, Vector2{10.0f, 0.0f}, false);
    GameManager::SetFeatureEnabled(GameFeature::Turn, true);
    TouchController::SetAutopilotMode(Mode::Fully);
    controller->TouchDown(1, Vector2{10.0f, 0.0f}, false);
    TouchController::SetAutopilotMode(Mode::Off);
    controller->SetEnabled(false);
    controller->TouchDown(1, Vector2{10.0f, 0.0f}, false);
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(TouchController::TouchesCount(), 0);
}

TEST_F(Touches, InAReplayAPressOnlyAsksForTheNextCamera) {
    Game::PlaybackSystem::SetPlayback(true);
    controller->TouchDown(1, Vector2{10.0f, 0.0f}, false);
    // The playback flag is static, so it is cleared before the checks and does not depend on their
    // outcome.
    Game::PlaybackSystem::SetPlayback(false);
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(TouchController::TouchesCount(), 0);
}

TEST_F(Touches, ClearingForgetsEveryFingerAndRaisesOnTouchUp) {
    controller->TouchDown(1, Vector2{-10.0f, 0.0f}, false);
    controller->TouchDown(2, Vector2{10.0f, 0.0f}, false);
    controller->ClearTouches();
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    // Two fingers were down, yet the release is raised once: it stands for the end of touching,
    // not for a single finger.
    EXPECT_EQ(ups, 1);
}

// Follows multi-touch over a race: off from the controller's creation, on from the countdown
// start, off again at the race end. A finger and a drift lock are set beforehand so that there is
// something to clear.
TEST_F(Touches, TheCountdownStartClearsTouchesAndTheDriftLockAndAllowsMultiTouch) {
    controller->TouchDown(1, Vector2{-10.0f, 0.0f}, false);
    TouchController::SetLockedDriftDir(-1);
    EXPECT_FALSE(Engine::Input::multiTouchEnabled()) << "off from creation";
    GameManager::OnCountdownStart.Invoke();
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    EXPECT_EQ(TouchController::LockedDriftDir(), 0);
    EXPECT_TRUE(Engine::Input::multiTouchEnabled());
    GameManager::OnRaceEnd.Invoke();
    EXPECT_FALSE(Engine::Input::multiTouchEnabled());
}

TEST_F(Touches, TheAutopilotModeIsStoredAndSurvivesARestart) {
    EXPECT_EQ(TouchController::AutopilotMode(), Mode::Off) << "off until set";
    TouchController::SetAutopilotMode(Mode::Semi);
    Restart();
    EXPECT_EQ(TouchController::AutopilotMode(), Mode::Semi);
    // Looking into the stored file shows that setting the mode writes it out, without waiting for
    // a later save.
    EXPECT_NE(OnDisk("Storage$$Settings").find("AutopilotMode"), std::string::npos) << "saved at once";
}

TEST_F(Touches, AHeldKeyIsAFingerOnThatSide) {
    auto& input = Engine::Input::system();
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::LeftArrow));
    // The queued key event takes effect when the world steps, so nothing can be checked before
    // this line.
    world->Step();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_LT(downs[0].x, 0.0f);
    EXPECT_EQ(controller->CurrentInput(), -1.0f);
    // The held key has a finger id of its own and goes through the same press and release events
    // as a touch. The left arrow counts as a press at a negative x, and letting it go empties the
    // list of fingers.
    EXPECT_EQ(controller->CurrentFingerId(), TouchController::KeyboardFinger);
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyUp, Engine::KeyCode::LeftArrow));
    world->Step();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(TouchController::TouchesCount(), 0);
}

} // namespace
