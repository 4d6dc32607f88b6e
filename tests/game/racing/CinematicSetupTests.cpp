// Intro camera flights: how fast the parameter runs along segments of different lengths, a path of
// no length, flights relative to the car, and how the chase camera plays a list of them.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/core/GameState.h"
#include "game/race/camera/CameraController.h"
#include "game/racing/CinematicSetup.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::CinematicSetup;

// Steps a flight's ManualUpdate once per frame (the chase camera's part while a flight plays).
class FlightDriver final : public Engine::Component {
public:
    Engine::Ref<CinematicSetup> setup;

protected:
    void Update() override {
        // A driver without a flight does nothing in its frame.
        if (setup) setup->ManualUpdate();
    }
};

// Provides a world with a player car, which local flights are measured from, and helpers to build
// a flight and run it without a chase camera.
class IntroFlight : public ::testing::Test {
protected:
    void SetUp() override {
        // The world has to exist before the first object is created.
        world = std::make_unique<Engine::Testing::TestWorld>();
        carObject = Engine::GameObject::Create("PlayerCar");
        car = carObject->AddComponent<Game::PlayerCar>();
    }
    void TearDown() override {
        world.reset();
        // The game state is static and outlives the world, so a test that moved it to Countdown
        // must not leave it there for the next one.
        Game::GameManager::ChangeGameState(Game::GameState::Menu);
    }

    // Builds a flight whose points are children of one object left at its default pose, in the
    // order given. It does not call Initialize: tests that drive the flight themselves do that
    // first, and an empty list gives a flight without points.
    CinematicSetup* Flight(const std::vector<Vector3>& points, float duration, float speed,
                           CinematicSetup::SimulationSpace space = CinematicSetup::SimulationSpace::World) {
        Engine::GameObject* go = Engine::GameObject::Create("Flight");
        auto* setup = go->AddComponent<CinematicSetup>();
        for (const Vector3& p : points) {
            Engine::GameObject* point = Engine::GameObject::Create("Point");
            point->transform()->SetParent(go->transform(), false);
            point->transform()->SetLocalPosition(p);
            setup->points.push_back(point->transform());
        }
        setup->duration = duration;
        setup->speed = speed;
        setup->simulationSpace = space;
        return setup;
    }
    // Hands the flight to a component that advances it by one frame per world step. Call it after
    // Initialize.
    void Drive(CinematicSetup* setup) {
        Engine::GameObject::Create("Driver")->AddComponent<FlightDriver>()->setup = setup;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::GameObject* carObject = nullptr;
    Game::PlayerCar* car = nullptr;
};

// One timing case; the crossing should take duration / speed seconds, so 3 and 2 give 1.5 s.
struct TwoPointCase {
    float duration;
    float speed;
};

class TwoPointFlight : public IntroFlight, public ::testing::WithParamInterface<TwoPointCase> {};

TEST_P(TwoPointFlight, CrossesItsSegmentInDurationOverSpeed) {
    const TwoPointCase c = GetParam();
    CinematicSetup* setup = Flight({{0, 0, 0}, {10, 0, 0}}, c.duration, c.speed);
    setup->Initialize();
    Drive(setup);
    // Seconds to frames at 60 per second, with 0.5 added so the cast rounds to the nearest frame:
    // the three cases give 60, 120 and 90.
    const int frames = static_cast<int>(c.duration / c.speed * 60.0f + 0.5f);
    world->Step(frames / 2);
    // In the shortest case one frame moves the parameter by 1/60, about 0.017, so 0.02 allows for
    // being a single frame off. On a 10 m segment that is the 0.2 m allowed below.
    EXPECT_NEAR(setup->SegmentTime(), 0.5f, 0.02f);
    EXPECT_NEAR(setup->Position().x, 5.0f, 0.2f);
    // The remainder instead of a second half, so an odd frame count would still add up.
    world->Step(frames - frames / 2);
    EXPECT_NEAR(setup->SegmentTime(), 1.0f, 0.02f);
    world->Step(60);
    EXPECT_GT(setup->SegmentTime(), 1.0f) << "the last segment's parameter runs on";
    EXPECT_FLOAT_EQ(setup->Position().x, 10.0f) << "and the camera stays on the last point";
}

INSTANTIATE_TEST_SUITE_P(, TwoPointFlight,
                         ::testing::Values(TwoPointCase{1.0f, 1.0f}, TwoPointCase{2.0f, 1.0f},
                                           TwoPointCase{3.0f, 2.0f}));

TEST_F(IntroFlight, ASegmentThreeTimesAsLongTakesAThirdOfTheTime) {
    // Segments of 30 and 10 on a path of 40, so the two differ by a factor of three in length.
    CinematicSetup* setup = Flight({{0, 0, 0}, {30, 0, 0}, {40, 0, 0}}, 1.0f, 1.0f);
    setup->Initialize();
    Drive(setup);
    int first = 0;
    // The cap of 2000 makes a flight that never advances fail the test instead of hanging it.
    while (setup->PointIndex() == 0 && first < 2000) {
        world->Step();
        ++first;
    }
    int second = 0;
    // Ends because the last segment's parameter is not held at 1; if it were, this loop would run
    // to its cap.
    while (setup->SegmentTime() <= 1.0f && second < 2000) {
        world->Step();
        ++second;
    }
    // duration × total / (speed × segment): 40/30 s for the long one, 40/10 s for the short one (less
    // the overshoot carried over).
    EXPECT_NEAR(first, 80, 2);
    // 4 s at 60 frames per second, against 80 frames for the long segment. The margin is wider
    // here for the overshoot that carries over.
    EXPECT_NEAR(second, 240, 3);
}

TEST_F(IntroFlight, APathOfNoLengthStaysOnItsPoint) {
    // A single point has no segment to cross, so the total length is zero and the parameter must
    // stay at exactly 0 instead of becoming the result of a division by zero.
    CinematicSetup* setup = Flight({{3, 4, 5}}, 1.0f, 1.0f);
    setup->Initialize();
    Drive(setup);
    world->Step(30);
    EXPECT_EQ(setup->SegmentTime(), 0.0f);
    EXPECT_EQ(setup->Position(), (Vector3{3, 4, 5}));
    // With no points at all the position falls back to the origin and asking for a point gives
    // null.
    CinematicSetup* empty = Flight({}, 1.0f, 1.0f);
    empty->Initialize();
    EXPECT_EQ(empty->Position(), Vector3::zero());
    EXPECT_EQ(empty->GetPoint(0), nullptr);
}

TEST_F(IntroFlight, ALocalFlightMovesAndTurnsWithTheCar) {
    CinematicSetup* setup = Flight({{0, 2, 5}, {0, 2, -5}}, 1.0f, 1.0f, CinematicSetup::SimulationSpace::Local);
    setup->points[0]->SetLocalRotation(Engine::Quaternion::AngleAxis(30.0f, Vector3::up()));
    carObject->transform()->SetPositionAndRotation({100, 0, 0}, Engine::Quaternion::AngleAxis(90.0f, Vector3::up()));
    // The car's quarter turn takes the point (0, 2, 5) to (5, 2, 0), and its position adds 100 to
    // x. The point's own 30 degrees add to the car's 90, hence the 120 below.
    const Vector3 p = setup->GetPosition(0);
    EXPECT_NEAR(p.x, 105.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(Engine::Quaternion::Angle(setup->GetRotation(0), Engine::Quaternion::AngleAxis(120.0f, Vector3::up())),
                0.0f, 0.1f);
    carObject->transform()->SetPosition({0, 0, 50});
    // The car keeps its turn, so the point adds nothing to z. The new value shows that the pose is
    // worked out from where the car is now.
    EXPECT_NEAR(setup->GetPosition(0).z, 50.0f, 1e-3f);
}

// The chase camera plays its flights one after another at countdown start, with a fade at each cut,
// and takes the chase view after the last.
TEST_F(IntroFlight, TheChaseCameraPlaysTheFlightsInTurnThenChases) {
    CinematicSetup* first = Flight({{0, 10, 0}, {10, 10, 0}}, 1.0f, 1.0f);
    first->fov = 50.0f;
    CinematicSetup* second = Flight({{0, 20, 0}, {0, 20, 10}}, 0.5f, 1.0f);
    second->fov = 40.0f;
    Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
    // Inactive until the camera and the list are assigned, so the controller wakes with both.
    rig->SetActive(false);
    auto* camera = rig->AddComponent<Game::CameraController>();
    camera->gameCamera = rig->AddComponent<Engine::Camera>();
    camera->cinematicSetups = {first, second};
    rig->SetActive(true);

    Game::GameManager::ChangeGameState(Game::GameState::Countdown);
    Game::GameManager::OnCountdownStarted.Invoke();
    // Checked before any step: the event itself starts the first flight, sets its field of view
    // and leaves the rig without a parent.
    EXPECT_EQ(camera->CurrentSetup(), first);
    EXPECT_EQ(camera->gameCamera->fieldOfView(), 50.0f);
    EXPECT_EQ(rig->transform()->parent(), nullptr);
    // Half of the first flight's 60 frames, so the rig is halfway along its 10 m.
    world->Step(30);
    EXPECT_NEAR(rig->transform()->position().x, 5.0f, 0.3f);
    EXPECT_NEAR(rig->transform()->position().y, 10.0f, 1e-3f);
    // 62 frames in all, just past the first flight's 60.
    world->Step(32);
    EXPECT_EQ(camera->CurrentSetup(), second);
    EXPECT_EQ(camera->CinematicIndex(), 1);
    EXPECT_EQ(camera->gameCamera->fieldOfView(), 40.0f);
    // 94 frames in all, past the 60 + 30 of both flights. The index goes back to 0.
    world->Step(32);
    EXPECT_EQ(camera->CurrentSetup(), nullptr) << "the intro is over";
    EXPECT_EQ(camera->CinematicIndex(), 0);
}

TEST_F(IntroFlight, NoIntroWithoutFlightsOrWithAFirstFlightWithoutPoints) {
    Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
    auto* camera = rig->AddComponent<Game::CameraController>();
    Game::GameManager::ChangeGameState(Game::GameState::Countdown);
    Game::GameManager::OnCountdownStarted.Invoke();
    EXPECT_EQ(camera->CurrentSetup(), nullptr);
    // The list now has an entry, but its first flight has no points, so a second countdown on the
    // same camera must not start an intro either.
    camera->cinematicSetups = {Flight({}, 1.0f, 1.0f)};
    Game::GameManager::OnCountdownStarted.Invoke();
    EXPECT_EQ(camera->CurrentSetup(), nullptr);
}

} // namespace
