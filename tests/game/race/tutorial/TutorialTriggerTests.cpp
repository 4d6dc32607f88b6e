// The drift lesson of a tutorial trigger: a right turn to a heading of 90 degrees locks drifting to the right
// and is reached within 5 degrees of the target or by swinging past it; a trigger without a drift lesson
// passes on its first gameplay frame.
#include "game/race/tutorial/TutorialTrigger.h"

#include "game/track/ElementTestSupport.h"
#include "game/PlayerCarTestAccess.h"
#include "game/core/GameState.h"
#include "game/race/controls/TouchController.h"
#include "game/race/tutorial/TutorialSystem.h"

#include "engine/io/PreferenceStore.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using State = TutorialTrigger::TutorialState;

// The trigger stands at the origin and the car starts ten units behind it, outside the sphere of
// radius 1, until Enter moves it in. The Handling step is open in the fresh profile, and the
// listener collects that step's statuses in order.
class TutorialTriggerTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        // A profile of its own, with no tutorial step finished.
        folder = std::filesystem::temp_directory_path() / ("racer-trigger-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        // The process id keeps parallel runs apart, but ids are reused, so entries left by an
        // earlier run are cleared first.
        store->DeleteAll();
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Tamsol::Storage::Storage::Init(std::move(settings));
        GameManager::ChangeGameState(GameState::Gameplay);
        car = MakePlayerCar({0.0f, 0.5f, -10.0f});
        Heading(0.0f);
        TutorialSystem::OnTutorialChange.Add(onChange);
    }
    void TearDown() override {
        TutorialSystem::OnTutorialChange.Remove(onChange);
        // Some tests end in the middle of a drift lesson, with the lock still on; it is static and
        // would steer the next test.
        TouchController::SetLockedDriftDir(0);
        GameManager::SetTimeScalePaused(false, 0.0f);
        GameManager::ChangeGameState(GameState::Menu);
        ElementTest::TearDown();
        // Storage lets go of its provider, which was built on the store, before the store is
        // closed. The folder is deleted last, once nothing uses its files.
        Tamsol::Storage::Storage::Reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    // Builds the trigger while its object is inactive, so that the component first becomes active
    // with its action, angle and collider already set. Nitro is off, so the drift is the whole
    // lesson.
    TutorialTrigger* MakeTrigger(TutorialTrigger::TriggerAction action, float angle) {
        Engine::GameObject* go = Engine::GameObject::Create("TutorialTrigger");
        go->SetActive(false);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        auto* trigger = go->AddComponent<TutorialTrigger>();
        trigger->triggerAction = action;
        trigger->driftAngle = angle;
        trigger->withNitro = false;
        go->SetActive(true);
        return trigger;
    }
    // The car's nose `yaw` degrees clockwise from world forward (seen from above).
    void Heading(float yaw) { car->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 180.0f + yaw, 0.0f)); }
    // Puts the car into the sphere at once instead of driving it there, then gives two steps for
    // the contact to be noticed and the lesson to start.
    void Enter() {
        car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        world->Step(2);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    PlayerCar* car = nullptr;
    std::vector<std::string> statuses;
    // Captures `this`, so TearDown removes it before the fixture is destroyed.
    Engine::Delegate<void(TutorialStep, const std::string&)> onChange{
        [this](TutorialStep step, const std::string& status) {
            if (step == TutorialStep::Handling) statuses.push_back(status);
        }};
};

TEST_F(TutorialTriggerTest, ARightTurnLocksDriftingRightAndIsReachedWithinFiveDegrees) {
    TutorialTrigger* trigger = MakeTrigger(TutorialTrigger::TriggerAction::TurnRight, 90.0f);
    EXPECT_NEAR(trigger->TargetDir().x, 1.0f, 1e-5f) << "90 degrees clockwise from forward is world right";
    Enter();
    ASSERT_EQ(trigger->State(), State::Progress);
    ASSERT_FALSE(TutorialSystem::CheckFinished(TutorialStep::Handling));
    EXPECT_EQ(TouchController::LockedDriftDir(), 1);
    EXPECT_EQ(TutorialTrigger::CurrentTrigger(), trigger);
    // Closes in from the left without getting there: at 84 there are still 6 degrees to go, one
    // more than the tolerance. The 86 that follows leaves 4 and counts.
    for (float yaw : {20.0f, 50.0f, 80.0f, 84.0f}) {
        Heading(yaw);
        world->Step();
        EXPECT_FALSE(trigger->DriftAngleReached()) << yaw;
    }
    Heading(86.0f);
    world->Step();
    EXPECT_TRUE(trigger->DriftAngleReached());
    // Reaching the angle and finishing are two steps apart in the loop: the state is only checked
    // after one more frame, when the lock and the current trigger must be cleared too.
    world->Step();
    EXPECT_EQ(trigger->State(), State::Finish) << "no nitro lesson follows";
    EXPECT_EQ(TouchController::LockedDriftDir(), 0);
    EXPECT_EQ(TutorialTrigger::CurrentTrigger(), nullptr);
    EXPECT_EQ(statuses, (std::vector<std::string>{"TurnRight_trigger", "TurnRight_pass"}));
}

TEST_F(TutorialTriggerTest, SwingingPastTheTargetReachesIt) {
    TutorialTrigger* trigger = MakeTrigger(TutorialTrigger::TriggerAction::TurnRight, 90.0f);
    Enter();
    Heading(70.0f);
    world->Step();
    ASSERT_FALSE(trigger->DriftAngleReached());
    // From 20 degrees short to 20 degrees past: neither heading is within 5 of the target, so only
    // the change of side can count.
    Heading(110.0f);
    world->Step();
    EXPECT_TRUE(trigger->DriftAngleReached());
}

TEST_F(TutorialTriggerTest, AHeadingPastTheTargetByMoreThanAQuarterTurnIsNoCrossing) {
    TutorialTrigger* trigger = MakeTrigger(TutorialTrigger::TriggerAction::TurnLeft, 300.0f);
    Enter();
    ASSERT_EQ(trigger->State(), State::Progress) << trigger->DriftAngleReached();
    EXPECT_EQ(TouchController::LockedDriftDir(), -1);
    // Measured from the target at 300, a heading of 40 lies 100 degrees to the right and 160 lies
    // 140 degrees to the left. The side changes, but behind the car, more than 90 degrees from the
    // target, so it must not count as swinging past.
    Heading(40.0f);
    world->Step();
    Heading(160.0f);
    world->Step();
    EXPECT_FALSE(trigger->DriftAngleReached());
}

TEST_F(TutorialTriggerTest, ATriggerWithoutADriftLessonPassesOnItsFirstGameplayFrame) {
    // With no action and an angle of -1 there is nothing to wait for, so the two steps in Enter
    // cover both the trigger and the pass.
    TutorialTrigger* trigger = MakeTrigger(TutorialTrigger::TriggerAction::None, -1.0f);
    Enter();
    EXPECT_EQ(trigger->State(), State::Finish);
    EXPECT_EQ(statuses, (std::vector<std::string>{"None_trigger", "None_pass"}));
    // Leaves the sphere for two steps so that the second Enter is a real new contact. The count of
    // statuses staying at 2 shows that it was ignored.
    car->transform()->SetPosition({0.0f, 0.5f, -10.0f});
    world->Step(2);
    Enter();
    EXPECT_EQ(statuses.size(), 2u) << "a finished trigger does not fire again";
    // The finished state lasts until the next countdown, which makes the trigger usable for
    // another race.
    Countdown();
    EXPECT_EQ(trigger->State(), State::Idle) << "re-armed at the countdown";
}

} // namespace
} // namespace Game::Testing
