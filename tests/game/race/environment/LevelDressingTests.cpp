/*
 * Checks the scenery around a race: the grid transition that uncovers the map and fades in sky and
 * shadows, props that start moving when a car enters their trigger, and a flare kept near the
 * camera's far plane. Components are mostly added to inactive objects, given their fields and then
 * activated, so that they wake with their setup complete. The grid and prop tests then send
 * countdown, game-over or trigger events and step the world at 60 frames a second to compare
 * values at known times. The skybox and the playback flag are static, so the grid fixture restores
 * them.
 */
#include "game/race/environment/CustomAnimation.h"

#include "game/race/environment/FlarePositioner.h"
#include "game/race/environment/GridTransition.h"
#include "game/track/ElementTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/PlaybackSystem.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class GridTransitionTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        sky = Engine::RenderSettings::skybox();
        // The transition writes its exposure into the current skybox, so the test puts in a
        // material of its own and keeps the earlier one to restore afterwards.
        Engine::RenderSettings::SetSkybox(Engine::Material::Create("Engine/Unlit"));
        // The sun exists before the grid is activated, because the transition looks for the
        // scene's light by itself.
        sun = Engine::GameObject::Create("Sun")->AddComponent<Engine::Light>();
        Engine::GameObject* go = Engine::GameObject::Create("Grid");
        go->SetActive(false);
        grid = go->AddComponent<GridTransition>();
        road = Engine::Material::Create("Engine/Lit");
        grid->materials = {road};
        go->SetActive(true);
        world->Step();
    }
    void TearDown() override {
        PlaybackSystem::SetPlayback(false);
        Engine::RenderSettings::SetSkybox(sky);
        ElementTest::TearDown();
    }
    float Exposure() const { return Engine::RenderSettings::skybox()->GetFloat(GridTransition::Exposure); }

    std::shared_ptr<Engine::Material> sky;
    std::shared_ptr<Engine::Material> road;
    Engine::Light* sun = nullptr;
    GridTransition* grid = nullptr;
};

// Frame counts turn into seconds by dividing by 60. At frame 126, or 2.1 s, the fade from 0.6 to
// 3.6 s is halfway: (2.1 - 0.6) / 3 = 0.5. At frame 600, or 10 s, the cull distance is 30 * 10 =
// 300, and one more second adds 30.
TEST_F(GridTransitionTest, TheMapGrowsBy30PerSecondAndTheSkyFadesInFrom06To36Seconds) {
    ASSERT_EQ(grid->SceneLight(), sun) << "the first light on a root object";
    Countdown();
    EXPECT_FLOAT_EQ(road->GetFloat(GridTransition::CullDistance), 0.0f);
    EXPECT_FLOAT_EQ(Exposure(), 0.0f);
    EXPECT_FLOAT_EQ(sun->shadowStrength(), 0.0f);
    world->Step(36); // 0.6 s
    EXPECT_NEAR(Exposure(), 0.0f, 1e-4f);
    world->Step(90); // 2.1 s
    EXPECT_NEAR(Exposure(), 0.5f, 1e-3f);
    EXPECT_NEAR(sun->shadowStrength(), 0.5f, 1e-3f);
    world->Step(474); // 10 s
    EXPECT_NEAR(road->GetFloat(GridTransition::CullDistance), 300.0f, 0.1f);
    EXPECT_FLOAT_EQ(Exposure(), 1.0f);
    world->Step(60);
    EXPECT_NEAR(road->GetFloat(GridTransition::CullDistance), 330.0f, 0.1f) << "no bound until game over";
    GameManager::OnGameOver.Invoke();
    EXPECT_FLOAT_EQ(road->GetFloat(GridTransition::CullDistance), GridTransition::FullCullDistance);
    // Further frames show that the growth has stopped; otherwise the distance would be overwritten
    // with a value that still follows the time.
    world->Step(10);
    EXPECT_FLOAT_EQ(road->GetFloat(GridTransition::CullDistance), GridTransition::FullCullDistance);
}

TEST_F(GridTransitionTest, AReplayStartShowsTheWholeMapAtOnce) {
    PlaybackSystem::SetPlayback(true);
    Countdown();
    world->Step();
    EXPECT_FLOAT_EQ(road->GetFloat(GridTransition::CullDistance), GridTransition::FullCullDistance);
    // The component switches itself off, so the full distance is not replaced by a growing one in
    // later frames.
    EXPECT_FALSE(grid->enabled());
}

// The trigger is a sphere of radius 1 at the origin, and the car waits 20 units away from it. The
// prop is a separate object, turned 90 degrees about y, so its own forward points along world x
// and tests can tell its local axes from the world's.
class CustomAnimationTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, -20.0f});
        Engine::GameObject* go = Engine::GameObject::Create("PropTrigger");
        go->SetActive(false);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        prop = Engine::GameObject::Create("Plane");
        prop->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        prop->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        rotor = Engine::GameObject::Create("Rotor")->transform();
        rotor->SetParent(prop->transform(), false);
        animation = go->AddComponent<CustomAnimation>();
        animation->animatedObject = prop;
        animation->rotors = {rotor};
        animation->rotorSpeed = 90.0f;
        animation->velocity = {0.0f, 0.0f, 10.0f};
        animation->delay = 0.5f;
        animation->showOnAnimStart = true;
        go->SetActive(true);
        world->Step();
    }
    // Puts the car into the trigger and takes it out again, with two frames for each move so that
    // physics notices both. Leaving matters, since a second call then counts as a new entry. A
    // call uses 4 frames, well below the delay of 0.5 s.
    void Enter() {
        car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        world->Step(2);
        car->transform()->SetPosition({0.0f, 0.5f, -20.0f});
        world->Step(2);
    }
    PlayerCar* car = nullptr;
    Engine::GameObject* prop = nullptr;
    Engine::Transform* rotor = nullptr;
    CustomAnimation* animation = nullptr;
};

TEST_F(CustomAnimationTest, APropAppearsAfterItsDelayAndMovesInItsOwnAxes) {
    EXPECT_FALSE(prop->activeSelf()) << "hidden until it starts";
    animation->moveMode = CustomAnimation::MoveMode::Local;
    animation->velocityMode = CustomAnimation::VelocityMode::Constant;
    Enter();
    EXPECT_FALSE(animation->active);
    // Together with the 4 frames of the entry this makes 34, just past the 30 frames of the delay.
    world->Step(30);
    ASSERT_TRUE(animation->active);
    EXPECT_TRUE(prop->activeSelf());
    // The start position is taken once the prop is under way, so the delay does not count. Sixty
    // frames at a velocity of 10 then cover 10 units.
    const Vector3 from = prop->transform()->position();
    world->Step(60);
    const Vector3 moved = prop->transform()->position() - from;
    EXPECT_NEAR(moved.x, 10.0f, 0.05f) << "its forward is world +x";
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
    // The countdown puts the prop back at its place, stops it and hides it, ready for the next
    // race.
    Countdown();
    EXPECT_EQ(prop->transform()->position(), Vector3(0.0f, 20.0f, 0.0f));
    EXPECT_FALSE(animation->active);
    EXPECT_FALSE(prop->activeSelf());
}

// The entries are about 4 frames apart, and so are their starts. At frame 38 both have come due,
// and the second must leave the running animation as it is instead of toggling it off.
TEST_F(CustomAnimationTest, TwoEntriesWithinTheDelayScheduleTwoStartsThatChangeNothingMore) {
    Enter();
    Enter();
    world->Step(30);
    ASSERT_TRUE(animation->active);
    world->Step(10);
    EXPECT_TRUE(animation->active);
}

// The velocity mode is left at its default, which eases in: about 1.5 s after the start the speed
// is between 5 and the full 10. The countdown resets the prop but not this speed. The move mode is
// also the default, and the prop travels along world z although it is turned.
TEST_F(CustomAnimationTest, AnEasedPropKeepsItsVelocityOverACountdown) {
    Enter();
    world->Step(120);
    const float eased = animation->CurrentVelocity().z;
    EXPECT_GT(eased, 5.0f);
    EXPECT_LT(eased, 10.0f);
    Countdown();
    EXPECT_FLOAT_EQ(animation->CurrentVelocity().z, eased);
    Enter();
    world->Step(30);
    const Vector3 from = prop->transform()->position();
    world->Step();
    // One frame is measured right after the restart. If the speed was 8, the prop must cover more
    // than 8 / 60 * 0.9 = 0.12 units, which a start from rest would not reach.
    EXPECT_GT((prop->transform()->position() - from).z, eased / 60.0f * 0.9f) << "it starts at that speed";
}

TEST(FlarePositionerTest, TheFlareSitsJustInsideTheFarPlaneTowardsItsPointOrOnTheCameraAtIt) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
    rig->SetActive(false);
    auto* controller = rig->AddComponent<CameraController>();
    Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
    view->transform()->SetParent(rig->transform(), false);
    controller->gameCamera = view->AddComponent<Engine::Camera>();
    controller->gameCamera->SetFarClipPlane(1000.0f);
    rig->SetActive(true);
    Engine::GameObject* go = Engine::GameObject::Create("Flare");
    go->SetActive(false);
    // The positioner's own object marks the point that the flare lies towards, while the flare
    // itself is a different object that gets moved.
    go->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    auto* positioner = go->AddComponent<FlarePositioner>();
    Engine::Transform* flare = Engine::GameObject::Create("Sun")->transform();
    positioner->flare = flare;
    go->SetActive(true);
    world.Step();
    // The flare is placed at 0.9 of the far clip distance: 1000 gives 900 along z, although the
    // point is just 50 away. Beyond the far plane it would be clipped.
    EXPECT_NEAR((flare->position() - Vector3(0.0f, 0.0f, 900.0f)).magnitude(), 0.0f, 1e-2f);
    // The camera now stands on the point, so the direction between them has no length. The flare
    // must then land on the camera itself instead of at an undefined position.
    rig->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    world.Step();
    EXPECT_NEAR((flare->position() - Vector3(0.0f, 0.0f, 50.0f)).magnitude(), 0.0f, 1e-4f);
}

} // namespace
} // namespace Game::Testing
