// The chase camera: where a reset puts it, how its field of view follows the race clock, drifts and
// boosts, how its dimmer fades in real time, and the minimap texture's life in a real race.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/PlayerCarTestAccess.h"
#include "game/RaceFixture.h"
#include "game/flow/GameManager.h"
#include "game/core/GameState.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/helpers/OrientationManager.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/race/camera/CameraController.h"
#include "game/racing/Booster.h"
#include "game/garage/CarCustomizer.h"
#include "game/track/Layers.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::Vector3;
using Game::CameraController;
using Game::CameraType;
using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Game::PlayerCarTestAccess;

// Compares axis by axis, so a failure names the axis that is off. The tolerance holds for each
// axis and not for the distance; the default is a millimetre, and views that are still easing in
// pass a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera rig (the controller, a camera below it and a dimmer) and a player car at the origin whose
// nose points along +z; the car drives nothing itself, the tests put its state on it.
class ChaseCamera : public ::testing::Test {
protected:
    // Builds the scene that the tests start from. The half turn about the vertical matters: the
    // car's nose is its local -z axis, so after 180 degrees it points along world +z, and "behind
    // the car" is negative z in the expected positions.
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Game::OrientationManager::ResetOrientation();
        Portrait(true);
        Engine::GameObject* carObject = Engine::GameObject::Create("PlayerCar");
        carObject->transform()->SetRotation(Engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        Engine::GameObject* target = Engine::GameObject::Create("CameraTarget");
        target->transform()->SetParent(carObject->transform(), false);
        car = carObject->AddComponent<PlayerCar>();
        car->cameraTarget = target->transform();
        // With all wheels down the airborne offset stays out of every test that does not ask for
        // it.
        PlayerCarTestAccess::SetAllGrounded(*car, true);

        Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
        // The rig stays inactive until gameCamera and dimmer are filled in, so the controller
        // finds both when it is activated. Activating it earlier would run its start-up with empty
        // fields.
        rig->SetActive(false);
        camera = rig->AddComponent<CameraController>();
        Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
        // The camera has no offset of its own below the rig, so the position and direction of the
        // rig are also those of the view.
        view->transform()->SetParent(rig->transform(), false);
        camera->gameCamera = view->AddComponent<Engine::Camera>();
        Engine::GameObject* dim = Engine::GameObject::Create("Dimmer");
        dim->transform()->SetParent(view->transform(), false);
        camera->dimmer = dim->AddComponent<Engine::SpriteRenderer>();
        camera->dimmer->SetSprite(Engine::Sprite::Create(Engine::Texture2D::whiteTexture()));
        camera->dimmer->SetEnabled(false);
        rig->SetActive(true);
        GameManager::ChangeGameState(GameState::Countdown);
        Game::RaceTimeManager::SetCurrentTime(0.0f);
        // Remembered because the quality level is global and one of the tests changes it; TearDown
        // puts this value back.
        quality = Engine::QualitySettings::GetQualityLevel();
    }
    // The world goes first, while the static state is still as the test left it. The race clock,
    // the nitro and booster flags, the game state, the quality and the screen are not part of the
    // world and would otherwise carry over into the next test. After the reset, car and camera
    // point at destroyed objects and must not be used.
    void TearDown() override {
        world.reset();
        GameManager::ChangeGameState(GameState::Menu);
        Game::RaceTimeManager::SetCurrentTime(0.0f);
        Game::NitroManager::SetInUse(false);
        Game::NitroManager::SetFullInUse(false);
        Game::Booster::SetBoosting(false);
        Engine::QualitySettings::SetQualityLevel(quality);
        Game::OrientationManager::ResetOrientation();
        Engine::Screen::ResetToDefaults();
    }

    // Changes the screen only and tells nobody. A test that needs the controller to react to the
    // change goes through Rotate. Landscape is whatever the screen's defaults are.
    static void Portrait(bool portrait) {
        if (portrait) {
            Engine::Screen::SetSize(720, 1280);
            Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
        } else {
            Engine::Screen::ResetToDefaults();
        }
    }
    // The orientation event the device sends, which sets the offset and field of view.
    static void Rotate(bool portrait) {
        // The screen has to be switched before the event is sent, because listeners run inside
        // Invoke and would otherwise still see the old orientation.
        Portrait(portrait);
        Game::OrientationManager::OnOrientationChange.Invoke();
    }
    Engine::Transform* Rig() const { return camera->transform(); }
    // Read from the camera itself and not from the controller, so it includes every part that has
    // been added to the default.
    float Fov() const { return camera->gameCamera->fieldOfView(); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    PlayerCar* car = nullptr;
    CameraController* camera = nullptr;
    int quality = 1;
};

// What a reset should give for one orientation: the camera's position in the world, with the car
// at the origin facing +z, and the vertical size of the view in degrees.
struct OrientationCase {
    bool portrait;
    Vector3 position;
    float fov;
};

class ChaseCameraReset : public ChaseCamera, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(ChaseCameraReset, PutsTheCameraBehindAndAboveTheCarLookingAtItsTarget) {
    const OrientationCase c = GetParam();
    Rotate(c.portrait);
    // The type is set before the reset, which places the camera according to it.
    camera->cameraType = CameraType::Gameplay;
    camera->ResetCamera();
    ExpectNear(Rig()->position(), c.position);
    // The target sits 2 m ahead of the car.
    ExpectNear(car->cameraTarget->position(), {0.0f, 0.0f, 2.0f});
    // The expected direction runs from the camera to the target. In portrait that is (0, 0, 2) -
    // (0, 5, -6) = (0, -5, 8), with a length of about 9.43, so the forward axis is about (0,
    // -0.53, 0.85).
    ExpectNear(Rig()->forward(), (Vector3{0.0f, 0.0f, 2.0f} - c.position).normalized());
    EXPECT_FLOAT_EQ(Fov(), c.fov);
    // The chase direction is level even though the view itself is tilted down at the target.
    ExpectNear(camera->CurrentDir(), {0.0f, 0.0f, 1.0f});
}

INSTANTIATE_TEST_SUITE_P(, ChaseCameraReset,
                         ::testing::Values(OrientationCase{true, {0.0f, 5.0f, -6.0f}, 120.0f},
                                           OrientationCase{false, {0.0f, 2.5f, -6.0f}, 80.0f}),
                         [](const auto& p) { return p.param.portrait ? "Portrait" : "Landscape"; });

TEST_F(ChaseCamera, TheChaseViewFollowsTheCarFromBehind) {
    camera->ResetCamera();
    GameManager::ChangeGameState(GameState::Gameplay);
    // The car jumps in one go and the camera has to catch up. 120 steps are two seconds, enough to
    // get within a centimetre of the car's position plus the portrait offset: (10, 0 + 5, 30 - 6).
    car->transform()->SetPosition({10.0f, 0.0f, 30.0f});
    world->Step(120);
    ExpectNear(Rig()->position(), {10.0f, 5.0f, 24.0f}, 0.01f);
    // Local z is -2 because the nose is the car's -z axis; in the world the target lies ahead of
    // the car.
    ExpectNear(car->cameraTarget->localPosition(), {0.0f, 0.0f, -2.0f});
}

TEST_F(ChaseCamera, TheFieldOfViewHoldsAtRaceClockZeroBlendsInTheFirstSecondAndThenEqualsItsParts) {
    camera->ResetCamera();
    GameManager::ChangeGameState(GameState::Gameplay);
    // A value well away from the default of 120, so that holding, blending and arriving can be
    // told apart.
    camera->gameCamera->SetFieldOfView(70.0f);
    world->Step(30);
    EXPECT_FLOAT_EQ(Fov(), 70.0f) << "the race clock stands at 0";

    Game::RaceTimeManager::SetCurrentTime(0.5f);
    // Exactly one step, so the blend starts from 70: 70 + 0.5 × (120 - 70) = 95. The test sets the
    // race clock by hand, and it is what weighs the blend, not the number of frames that have
    // passed.
    world->Step();
    EXPECT_NEAR(Fov(), 95.0f, 1e-3f) << "half the gap to 120";

    Game::RaceTimeManager::SetCurrentTime(1.0f);
    car->SetSpeed(100.0f);
    PlayerCarTestAccess::SetSliding(*car, true, 30.0f, 1);
    // The sum is checked after every step while the drift part is still changing, so a view that
    // lags behind its parts fails even if it would settle on the right value later.
    for (int i = 0; i < 20; ++i) {
        world->Step();
        EXPECT_NEAR(Fov(), camera->DefaultFov() + camera->SlipFov() + camera->BoostingFov(), 1e-3f);
    }
    EXPECT_LT(camera->SlipFov(), -1.0f) << "a drift narrows the view";
}

// One drift: the side it goes to, as +1 or -1, and the speed of the car. The speed decides whether
// there is a swing at all.
struct DriftCase {
    int sign;
    float speed;
};

class ChaseCameraDrift : public ChaseCamera, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(ChaseCameraDrift, ADriftSwingsTheCameraToOneSideAndTheTargetToTheOther) {
    const DriftCase c = GetParam();
    camera->ResetCamera();
    GameManager::ChangeGameState(GameState::Gameplay);
    car->SetSpeed(c.speed);
    PlayerCarTestAccess::SetSliding(*car, true, 40.0f, c.sign);
    world->Step(120);
    const float cameraSide = Rig()->position().x;
    const float targetSide = car->cameraTarget->localPosition().x;
    // The standing case has the same slip angle and sign as a driving one, so only the speed can
    // account for the missing swing.
    if (c.speed <= 0.0f) {
        EXPECT_NEAR(cameraSide, 0.0f, 1e-3f) << "a standing car does not swing the camera";
    } else {
        // The swing turns the chase direction about the ground normal by -(sin × slipAngleDelta).
        EXPECT_GT(cameraSide * static_cast<float>(c.sign), 0.5f);
        // Multiplying by the sign lets one check serve both directions. For a drift with sign -1
        // the camera has to be at negative x and the target at positive x, and both products come
        // out as for sign +1.
        EXPECT_LT(targetSide * static_cast<float>(c.sign), -0.1f) << "the target slides against the swing";
    }
}

INSTANTIATE_TEST_SUITE_P(, ChaseCameraDrift,
                         ::testing::Values(DriftCase{1, 100.0f}, DriftCase{-1, 100.0f}, DriftCase{1, 0.0f}),
                         [](const auto& p) {
                             return std::string(p.param.sign > 0 ? "Right" : "Left") +
                                    (p.param.speed > 0.0f ? "Driving" : "Standing");
                         });

// Grounded and in the air are separate states of the car, and the test sets each by hand: first no
// wheels down and in the air, then neither of the two.
TEST_F(ChaseCamera, AirborneTheCameraBacksOffAndReturnsAfterLanding) {
    camera->ResetCamera();
    GameManager::ChangeGameState(GameState::Gameplay);
    PlayerCarTestAccess::SetAllGrounded(*car, false);
    PlayerCarTestAccess::SetInAir(*car, true);
    // Ten seconds, because the offset eases in slowly. The rig then stands at its usual -6 plus
    // the offset of -2, which gives -8.
    world->Step(600);
    EXPECT_NEAR(camera->JumpOffset().z, -2.0f, 0.02f) << "eased in at half a unit a second";
    EXPECT_NEAR(Rig()->position().z, -8.0f, 0.05f) << "2 m further back";
    // Some wheels down: neither grounded nor in the air; the offset goes back.
    PlayerCarTestAccess::SetInAir(*car, false);
    // The way back is much quicker: one second is enough to lose nearly all of the 2 m.
    world->Step(60);
    EXPECT_NEAR(camera->JumpOffset().z, 0.0f, 0.01f);
}

// Which boosts are running and how many degrees they should add to the view. Full nitro is marked
// by both nitro flags together, and a booster widens the view as much as full nitro does.
struct BoostCase {
    const char* name;
    bool nitro;
    bool full;
    bool booster;
    float offset;
};

class BoostWidening : public ChaseCamera, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostWidening, RisesToTheBoostsOffsetHoldsWhileBoostingAndFallsBackToZero) {
    const BoostCase c = GetParam();
    camera->ResetCamera();
    GameManager::ChangeGameState(GameState::Gameplay);
    // The flags and the boosting factor are in place before OnBoost is sent, so whatever the event
    // starts can already read which boost it is.
    Game::NitroManager::SetInUse(c.nitro);
    Game::NitroManager::SetFullInUse(c.full);
    Game::Booster::SetBoosting(c.booster);
    PlayerCarTestAccess::SetBoosting(*car, 1.0f, 0.0f);
    PlayerCar::OnBoost.Invoke();
    world->Step(120);
    EXPECT_NEAR(camera->BoostingFov(), c.offset, 0.02f);
    // Two more seconds with nothing changed show that the widening does not run out by itself; it
    // lasts as long as the factor stays at 1.
    world->Step(120);
    EXPECT_NEAR(camera->BoostingFov(), c.offset, 0.02f) << "held while the boosting factor is 1";
    PlayerCarTestAccess::SetBoosting(*car, 0.5f, 0.0f);
    world->Step(120);
    // Compared exactly, not within a tolerance: the fall has to end on zero and not merely come
    // close, or a trace of the boost would stay in the field of view.
    EXPECT_EQ(camera->BoostingFov(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(, BoostWidening,
                         ::testing::Values(BoostCase{"Nitro", true, false, false, 18.0f},
                                           BoostCase{"FullNitro", true, true, false, 24.0f},
                                           BoostCase{"Booster", false, false, true, 24.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChaseCamera, AResetEndsTheBoostWidening) {
    Game::NitroManager::SetInUse(true);
    PlayerCarTestAccess::SetBoosting(*car, 1.0f, 0.0f);
    GameManager::ChangeGameState(GameState::Gameplay);
    PlayerCar::OnBoost.Invoke();
    world->Step(30);
    // Makes sure that there is a widening to end; without it the checks for zero below could pass
    // although nothing had started.
    ASSERT_GT(camera->BoostingFov(), 1.0f);
    // The widening is gone as soon as the event returns, without a step in between. The factor is
    // still 1 afterwards, so a routine that kept running would widen the view again during the
    // next 30 steps.
    PlayerCar::OnReset.Invoke();
    EXPECT_EQ(camera->BoostingFov(), 0.0f);
    world->Step(30);
    EXPECT_EQ(camera->BoostingFov(), 0.0f) << "the widening routine was stopped";
}

TEST_F(ChaseCamera, ADimLastsAThirdOfARealSecondEvenInSlowMotion) {
    // Slow motion separates the two clocks. Ten steps are a sixth of a real second but only a
    // sixtieth of a game second, so a fade on game time would still show an alpha of about 0.95
    // where 0.5 is expected.
    Engine::Time::SetTimeScale(0.1f);
    camera->Dim();
    EXPECT_TRUE(camera->dimmer->enabled());
    EXPECT_EQ(camera->dimmer->sortingOrder(), 1000);
    EXPECT_FLOAT_EQ(camera->dimmer->color().a, 1.0f);
    world->Step(10);
    // One frame is a twentieth of the fade, 0.05 of alpha, so the tolerance leaves room for being
    // one frame early or late.
    EXPECT_NEAR(camera->dimmer->color().a, 0.5f, 0.06f) << "half way after a sixth of a second";
    // 22 steps in all, about 0.37 seconds, which is just past the end of the fade at 0.33.
    world->Step(12);
    EXPECT_FALSE(camera->dimmer->enabled()) << "done after a third of a second";
}

TEST_F(ChaseCamera, AMaskHiddenHalfWayFadesFromWhereItGot) {
    camera->ShowMask(0.8f, 0);
    // Half of the fade-in of a third of a second, so the alpha has reached about half of the 0.8
    // asked for.
    world->Step(10);
    const float reached = camera->dimmer->color().a;
    EXPECT_NEAR(reached, 0.4f, 0.06f);
    // Hiding must pick up the alpha as it stands. Starting from the full 0.8 would show as a
    // flash, which is why the value is compared again before any step.
    camera->HideMask();
    EXPECT_NEAR(camera->dimmer->color().a, reached, 1e-4f);
    // Half a second, longer than a whole fade, after which the dimmer is switched off and not just
    // transparent.
    world->Step(30);
    EXPECT_FALSE(camera->dimmer->enabled());
}

TEST_F(ChaseCamera, RoadSideZoomsWithDistanceAndBacksAwayFromACloseCar) {
    camera->cameraType = CameraType::RoadSide;
    GameManager::ChangeGameState(GameState::Gameplay);
    Rig()->SetPosition({0.0f, 3.0f, 100.0f});
    camera->ResetCamera();
    // The angle would go on shrinking with distance; at 100 m the lower limit has taken over.
    EXPECT_FLOAT_EQ(Fov(), 10.0f) << "the floor of 10 degrees, 100 m away";
    // Now close enough for the camera to retreat. One step is enough to see the direction, and the
    // height must stay as it was.
    Rig()->SetPosition({0.0f, 3.0f, 10.0f});
    const Vector3 before = Rig()->position();
    world->Step();
    EXPECT_GT(Rig()->position().z, before.z) << "away from the car";
    EXPECT_NEAR(Rig()->position().y, 3.0f, 1e-4f) << "horizontally";
    // Here the level part of the way from the car to the camera is zero, so there is no direction
    // to back off in.
    Rig()->SetPosition({0.0f, 30.0f, 0.0f});
    world->Step();
    // Straight above the car it stays.
    ExpectNear(Rig()->position(), {0.0f, 30.0f, 0.0f});
}

TEST_F(ChaseCamera, TheFollowViewKeepsItsWholeOffsetInTheCarsFrameAtTheDefaultFieldOfView) {
    camera->ResetCamera();
    camera->cameraType = CameraType::Following;
    // The offset is measured from the nose and not from the transform's own axes: with the car
    // turned by 180 degrees, the raw local frame would put the camera at (-2, 1, 4), in front of
    // the car.
    camera->SetPositionOffset({2.0f, 1.0f, -4.0f});
    GameManager::ChangeGameState(GameState::Gameplay);
    // The race clock is at 0, where the chase view would keep these 50 degrees. The follow view
    // goes to the default in a single step.
    camera->gameCamera->SetFieldOfView(50.0f);
    world->Step();
    ExpectNear(Rig()->position(), {2.0f, 1.0f, -4.0f});
    EXPECT_FLOAT_EQ(Fov(), 120.0f) << "no blending";
}

TEST_F(ChaseCamera, TheStaticViewStaysOrTurnsSmoothlyTowardsItsLookTarget) {
    camera->cameraType = CameraType::Static;
    GameManager::ChangeGameState(GameState::Gameplay);
    Rig()->SetPositionAndRotation({0.0f, 2.0f, -10.0f}, Engine::Quaternion::identity());
    world->Step(10);
    ExpectNear(Rig()->forward(), {0.0f, 0.0f, 1.0f});
    ExpectNear(Rig()->position(), {0.0f, 2.0f, -10.0f});
    Engine::GameObject* mark = Engine::GameObject::Create("Mark");
    // Level with the camera and 10 m to its right, so the camera has to turn by exactly 90
    // degrees, from +z to +x, without tilting.
    mark->transform()->SetPosition({10.0f, 2.0f, -10.0f});
    camera->LookAt(mark->transform());
    EXPECT_TRUE(camera->LookingAtCustomPos());
    world->Step();
    const float first = Vector3::Angle(Rig()->forward(), {1.0f, 0.0f, 0.0f});
    // One step covers 5 / 60 of the angle, about 7.5 of the 90 degrees, which leaves about 82. A
    // view that snapped round would leave 0.
    EXPECT_GT(first, 70.0f) << "a step of 5 × dt of the way";
    world->Step(120);
    EXPECT_LT(Vector3::Angle(Rig()->forward(), {1.0f, 0.0f, 0.0f}), 0.5f);
    ExpectNear(Rig()->position(), {0.0f, 2.0f, -10.0f});
    // The look target is set from outside and would otherwise outlast the reset.
    camera->ResetCamera();
    EXPECT_FALSE(camera->LookingAtCustomPos()) << "a reset clears the look target";
}

TEST_F(ChaseCamera, PostProcessingAndTheUnderwaterLookFollowTheQualityLevel) {
    Engine::GameObject* volumes = Engine::GameObject::Create("Volumes");
    camera->postProcessLayer = camera->gameCamera->gameObject()->AddComponent<Engine::PostProcessLayer>();
    camera->postProcessVolume = volumes->AddComponent<Engine::PostProcessVolume>();
    camera->underwaterVolume = volumes->AddComponent<Engine::PostProcessVolume>();
    camera->underwaterVolume->SetEnabled(false);
    // The level the test started with, needed to come back from Low and as the harmless value to
    // set once more at the end.
    const Game::Quality level = Game::EffectsManager::QualityLevel();
    GameManager::OnCountdownStarted.Invoke();
    EXPECT_TRUE(camera->IsPostProcessEnabled()) << "the default quality is above Low";
    camera->SetUnderwater(true);
    EXPECT_TRUE(camera->Underwater());

    Game::EffectsManager::SetQualityLevel(Game::Quality::Low);
    EXPECT_FALSE(camera->IsPostProcessEnabled());
    EXPECT_FALSE(camera->postProcessLayer->enabled());
    // Asked for again at Low, where the request has to be refused although the volume is there.
    camera->SetUnderwater(true);
    EXPECT_FALSE(camera->Underwater()) << "no underwater look at the low quality";
    Game::EffectsManager::SetQualityLevel(level);
    EXPECT_TRUE(camera->IsPostProcessEnabled());

    // Toggling works on the layer as well as on the flag, at a quality level that allows
    // post-processing.
    camera->TogglePostProcess();
    EXPECT_FALSE(camera->IsPostProcessEnabled());
    EXPECT_FALSE(camera->postProcessLayer->enabled());
    camera->TogglePostProcess();
    EXPECT_TRUE(camera->postProcessLayer->enabled());

    GameManager::OnGameOver.Invoke();
    // Setting a quality level is what switched post-processing back on earlier in this test. After
    // the end of the race the same call must leave it off.
    Game::EffectsManager::SetQualityLevel(level);
    EXPECT_FALSE(camera->IsPostProcessEnabled()) << "off with the camera after the race";
}

TEST_F(ChaseCamera, AMissingProfileRestoresTheOneTheVolumeHadAtCreation) {
    Engine::GameObject* rig = Engine::GameObject::Create("OtherCamera");
    rig->SetActive(false);
    auto* other = rig->AddComponent<CameraController>();
    auto original = std::make_shared<Engine::PostProcessProfile>();
    other->postProcessVolume = rig->AddComponent<Engine::PostProcessVolume>();
    // The profile is on the volume before the rig is activated, so it is the one that the
    // controller remembers as its own. Set later, it would count as a replacement and null would
    // not bring it back.
    other->postProcessVolume->SetSharedProfile(original);
    rig->SetActive(true);
    other->SetPostProcess(std::make_shared<Engine::PostProcessProfile>());
    EXPECT_NE(other->postProcessVolume->sharedProfile(), original);
    other->SetPostProcess(nullptr);
    EXPECT_EQ(other->postProcessVolume->sharedProfile(), original);
}

// A real race of map 0 with the race camera in the scene.
TEST(ChaseCameraRace, TheMinimapTextureLivesFromCountdownStartToGameOver) {
    // The fixture comes first because the rig needs its world. The rig in turn has to be active
    // before the race starts, or it would miss the events that switch its cameras on.
    Game::Testing::RaceFixture race;
    Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
    rig->SetActive(false);
    auto* controller = rig->AddComponent<CameraController>();
    Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
    view->transform()->SetParent(rig->transform(), false);
    controller->gameCamera = view->AddComponent<Engine::Camera>();
    Engine::GameObject* minimap = Engine::GameObject::Create("MinimapCamera");
    controller->minimapCamera = minimap->AddComponent<Engine::Camera>();
    rig->SetActive(true);
    EXPECT_FALSE(controller->gameCamera->enabled()) << "off until a race starts";
    EXPECT_EQ(controller->MinimapTexture(), nullptr);

    ASSERT_TRUE(race.Start(0));
    // An assertion that stops the test, since the lines below read through the pointer.
    ASSERT_NE(controller->MinimapTexture(), nullptr);
    EXPECT_EQ(controller->MinimapTexture()->width(), CameraController::MinimapSize);
    EXPECT_EQ(controller->MinimapTexture()->height(), CameraController::MinimapSize);
    EXPECT_EQ(controller->MinimapTexture()->format(), Engine::RenderTextureFormat::ARGB1555);
    EXPECT_EQ(controller->minimapCamera->targetTexture(), controller->MinimapTexture());
    EXPECT_TRUE(controller->minimapCamera->enabled());
    EXPECT_TRUE(controller->gameCamera->enabled());

    // The chase view follows the car once it drives.
    race.StepFrames(120);
    const Engine::Transform* carTrans = race.Car()->transform();
    // The negated forward axis is the way the nose points; Planar takes out the slope of the road,
    // and 6 m against it is the place behind the car. It lies at the height of the car, so the
    // height of the camera above it uses up part of the 4 m allowed.
    const Vector3 behind = carTrans->position() - Game::PlayerCar::Planar(-carTrans->forward(), Vector3::up()) * 6.0f;
    EXPECT_LT((controller->transform()->position() - behind).magnitude(), 4.0f);

    race.Manager()->EndRace(false, 0.0f, CameraType::Static);
    EXPECT_EQ(controller->MinimapTexture(), nullptr);
    // The camera has to let go of the texture when it is released, or it would keep a target that
    // no longer exists.
    EXPECT_EQ(controller->minimapCamera->targetTexture(), nullptr);
    EXPECT_FALSE(controller->minimapCamera->enabled());
    EXPECT_FALSE(controller->gameCamera->enabled());
}

// A real race of map 0 seen through the race camera and read back headless, with something solid put
// between the camera and the car: the car stays in the picture.
struct InTheWayCase {
    const char* what;
    Engine::PrimitiveType shape;
    Vector3 scale;
    // A function and not a number, so the layer is looked up when the test runs and not when the
    // list of cases is built.
    int (*layer)();
};

class ChaseCameraView : public ::testing::TestWithParam<InTheWayCase> {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    // The cases share one surface, which is closed once after the last of them.
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }
};

TEST_P(ChaseCameraView, SomethingBetweenTheCameraAndTheCarIsLeftOutOfThePicture) {
    const InTheWayCase c = GetParam();
    if (!Engine::Testing::SharedSurface(kWidth, kHeight)) GTEST_SKIP() << "no headless rendering here";
    Game::Testing::RaceFixture race;
    Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
    rig->SetActive(false);
    auto* controller = rig->AddComponent<CameraController>();
    Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
    view->transform()->SetParent(rig->transform(), false);
    controller->gameCamera = view->AddComponent<Engine::Camera>();
    rig->SetActive(true);
    ASSERT_TRUE(race.Start(0));
    race.Car()->SetEnabled(false); // it stands at the start
    // Waits for CurrentSetup() to become empty, frame by frame. The limit of 600 frames keeps a
    // setup that never ends from hanging the test; the check of the camera type below then tells
    // whether the chase view has taken over.
    for (int i = 0; i < 600 && controller->CurrentSetup(); ++i)
        race.StepFrames(1);
    race.StepFrames(60);
    ASSERT_EQ(controller->cameraType, CameraType::Gameplay);

    const Engine::Camera* camera = controller->gameCamera.get();
    const Engine::Transform* carTrans = race.Car()->transform();
    // A point 0.8 m above the car's origin, so that the line from the camera goes through the body
    // and not through the road.
    const Vector3 middle = carTrans->position() + carTrans->up() * 0.8f;
    const Vector3 eye = camera->transform()->position();
    // Halfway along the line from the camera to the car.
    Engine::GameObject* prop = Engine::GameObject::Create(c.what);
    prop->SetLayer(c.layer());
    prop->transform()->SetPosition((eye + middle) * 0.5f);
    // Turned like the car, so the long side of the box runs along the car as that of a car right
    // behind it would.
    prop->transform()->SetRotation(carTrans->rotation());
    prop->transform()->SetLocalScale(c.scale);
    prop->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::GetPrimitive(c.shape));
    auto material = Engine::Material::Create("Engine/Lit");
    // Strongly blue, so that no pixel of the prop can be taken for the red paint.
    material->SetColor({0.1f, 0.2f, 0.95f, 1.0f});
    prop->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    race.StepFrames(1);

    // The painted back of the car, below its dark windows: a grid across it.
    const Engine::Color paint = race.Car()->CurrentBody()->customizer->GetBodyColor();
    // The pixel test below looks for red, so it means something only while the car's paint is
    // clearly red.
    ASSERT_GT(paint.r, paint.b + 0.4f) << "the default car is red";
    int red = 0, points = 0;
    // Seven points across and three up, 21 in all. The limits of 0.61 lie slightly above the last
    // value, so that rounding in the repeated additions cannot drop the outermost points.
    for (float across = -0.6f; across <= 0.61f; across += 0.2f) {
        for (float up = 0.3f; up <= 0.61f; up += 0.15f) {
            // The car's nose is its -z axis, so its back faces +z.
            const Vector3 s = camera->WorldToScreenPoint(carTrans->position() + carTrans->forward() * 2.0f +
                                                         carTrans->up() * up + carTrans->right() * across);
            // Only a point in front of the camera has a meaningful place on the screen.
            ASSERT_GT(s.z, 0.0f);
            const Engine::Color32 pixel =
                Engine::Testing::ReadScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
            // Red has to lead both other channels by 60, which allows for light and shade on the
            // paint. The sums are computed as int, so a bright channel plus 60 does not wrap round
            // at 255.
            if (pixel.r > pixel.b + 60 && pixel.r > pixel.g + 60) ++red;
            ++points;
        }
    }
    // In whole numbers 21 × 3 / 4 is 15, so at least 16 points have to show paint. The rest may
    // fall on lights, trim or the edge of the body.
    EXPECT_GT(red, points * 3 / 4) << c.what << ": " << red << " of " << points
                                   << " points across the car's back show its paint";
}

INSTANTIATE_TEST_SUITE_P(, ChaseCameraView,
                         ::testing::Values(InTheWayCase{"pole", Engine::PrimitiveType::Cylinder, {0.5f, 3.0f, 0.5f},
                                                        &Game::Layers::Default},
                                           InTheWayCase{"enemy car", Engine::PrimitiveType::Cube, {1.9f, 1.4f, 4.3f},
                                                        &Game::Layers::Enemy}),
                         [](const ::testing::TestParamInfo<InTheWayCase>& param) {
                             std::string name;
                             // Test names may not contain spaces, so "enemy car" becomes
                             // "enemycar".
                             for (const char* ch = param.param.what; *ch; ++ch)
                                 if (*ch != ' ') name += *ch;
                             return name;
                         });

} // namespace
