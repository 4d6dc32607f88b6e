/*
 * Puts a player car, and where needed a camera, beside track effects and reads back what they
 * show: drift bands, water, map effects, random sets, sparks and a shield wall. Tests place the
 * car directly and set its state through CarState, then run frames so the effects can sample it.
 * State therefore has to be set before the step that should see it. Several effects react to
 * static game events instead, and the tests raise those by hand.
 */
#include "game/racing/DriftArea.h"

#include "ElementTestSupport.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/FollowingEffect.h"
#include "game/racing/ShieldWall.h"
#include "game/racing/Water.h"
#include "game/track/MapEffect.h"
#include "game/track/RandomizedObjectSet.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// A flat strip 6 m wide and 10 m long from z = 0, its texture coordinate v running 0 to 1 along it.
std::shared_ptr<Engine::Mesh> StripMesh() {
    auto mesh = std::make_shared<Engine::Mesh>();
    const std::vector<Vector3> vertices = {{-3, 0, 0}, {3, 0, 0}, {-3, 0, 10}, {3, 0, 10}};
    const std::vector<Engine::Vector2> uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Both triangles wind the same way, so their normals point along +y and the strip faces the
    // wheels above it.
    const std::vector<int> triangles = {0, 2, 1, 1, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetUV(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

class DriftAreaTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        // Starts short of the strip, which begins at z = 0, so no band can begin during setup.
        car = MakePlayerCar({0.0f, 0.5f, -5.0f});
        Engine::GameObject* go = Engine::GameObject::Create("DriftArea");
        go->SetLayer(Layers::DriftArea());
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(StripMesh());
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            Engine::Material::Create("Engine/DriftArea"));
        // The collider gets the same shape and texture coordinates as the drawn mesh, so a v found
        // by physics means the same place on the picture.
        go->AddComponent<Engine::MeshCollider>()->SetSharedMesh(StripMesh());
        strip = go->AddComponent<DriftArea>();
        world->Step();
        Countdown();
    }
    // How far the car's centre is behind its front wheels along +z (the car faces -z).
    float FrontWheelsAhead() const {
        return car->transform()->position().z - car->CurrentBody()->wheels[0].collider->transform()->position().z;
    }
    // Puts the car so that its front wheels stand at v along the strip, and runs one frame.
    void WheelsAt(float v, int frames = 1) {
        // The offset is measured from the car's present pose and added back, so the wheels land at
        // z = 10 * v whatever the length of the car. For v = 0.3 they stand at z = 3.
        const float ahead = FrontWheelsAhead();
        car->transform()->SetPosition({0.0f, 0.5f, v * 10.0f + ahead});
        world->Step(frames);
    }
    PlayerCar* car = nullptr;
    DriftArea* strip = nullptr;
};

TEST_F(DriftAreaTest, ABandStartedAt03DrawsFrom025AndReaches055At05) {
    WheelsAt(0.3f);
    EXPECT_FALSE(strip->Started()) << "nothing is painted without a slip";
    CarState::SetSlipping(car, true);
    WheelsAt(0.3f);
    ASSERT_TRUE(strip->Started());
    // The band begins 0.05 before the wheel: 0.3 - 0.05 = 0.25. At the other end the same margin
    // is added, so 0.5 gives 0.55.
    EXPECT_NEAR(strip->BandStart(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(strip->BandEnd(), 0.0f);
    // These 29 frames and the one at 0.5 make 30, or half a second at 60 frames per second. The
    // advance from 0.3 to 0.5 then gives a speed of 0.2 / 0.5 = 0.4. Changing the frame count
    // changes the speed expected below.
    WheelsAt(0.2f, 29);
    EXPECT_NEAR(strip->BandStart(), 0.25f, 1e-4f) << "driving back changes nothing";
    EXPECT_FLOAT_EQ(strip->BandEnd(), 0.0f);
    WheelsAt(0.5f);
    EXPECT_NEAR(strip->BandEnd(), 0.55f, 1e-4f);
    EXPECT_NEAR(strip->Speed(), 0.4f, 1e-3f) << "0.2 of the strip in 0.5 s";
    // The wheel waits at 0.45 for another half second. The end expected is 0.45 + 0.05 + 0.5 * 0.4
    // = 0.7, well past the 0.55 reached before.
    WheelsAt(0.45f, 30);
    EXPECT_NEAR(strip->BandEnd(), 0.45f + 0.05f + 0.5f * 0.4f, 2e-3f)
        << "the band grows on at the last speed";
}

TEST_F(DriftAreaTest, ALapACarResetAndADriftsEndStartANewBand) {
    CarState::SetSlipping(car, true);
    WheelsAt(0.3f);
    WheelsAt(0.6f);
    ASSERT_GT(strip->BandEnd(), 0.6f);
    RaceEventManager::Trigger(RaceEvent::Type::Drift, RaceEvent::State::End);
    EXPECT_FALSE(strip->Started());
    WheelsAt(0.7f);
    EXPECT_NEAR(strip->BandStart(), 0.65f, 1e-4f) << "the next drift starts a new band";
    for (RaceEvent::Type reset : {RaceEvent::Type::NewLap, RaceEvent::Type::Reset}) {
        RaceEventManager::Trigger(reset, RaceEvent::State::Complete);
        EXPECT_FLOAT_EQ(strip->BandStart(), 0.0f);
        EXPECT_FLOAT_EQ(strip->BandEnd(), 0.0f);
        EXPECT_FALSE(strip->Started());
        // The car is still slipping, so this paints a fresh band for the next event in the list to
        // clear. Without it the second pass would only see what the first had already reset.
        WheelsAt(0.8f);
    }
}

TEST_F(DriftAreaTest, TheWheelOnTheSideOfTheSlipIsRead) {
    CarState::SetSlipping(car, true);
    Body* body = car->CurrentBody();
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->wheels.size(), 2u);
    const float ahead = FrontWheelsAhead();
    // The car faces -z: its left is +x. Only the right front wheel is over the strip.
    car->transform()->SetPosition({3.5f, 0.5f, 5.0f + ahead});
    // These two checks guard the placement. The strip's edge is at x = 3, and if both wheels stood
    // on the same side of it, the results below could not tell which wheel was read.
    EXPECT_GT(body->wheels[0].collider->transform()->position().x, 3.0f) << "front left off the strip";
    EXPECT_LT(body->wheels[1].collider->transform()->position().x, 3.0f) << "front right on it";
    // A slip sign of 1 reads wheels[0] and -1 reads wheels[1]. No frame is run between setting the
    // sign and asking, so GetPercentage has to work from the car's present state, and it answers
    // -1 when it finds no strip.
    CarState::SetSlipping(car, true, 1);
    EXPECT_FLOAT_EQ(strip->GetPercentage(), -1.0f) << "the front-left wheel is off the strip";
    CarState::SetSlipping(car, true, -1);
    EXPECT_NEAR(strip->GetPercentage(), 0.5f, 1e-4f);
    // A wheel of its own ray kind reads its last hit, not a ray cast for it.
    CarWheel* right = body->wheels[1].collider.get();
    right->mode = CarWheel::Mode::Raycast;
    EXPECT_FLOAT_EQ(strip->GetPercentage(), -1.0f) << "no ray hit kept yet";
    // Back to the physics mode, so that the last -1 comes from the missing strip and not from the
    // missing ray hit. The strip ends at z = 10, far from the car at 30.
    right->mode = CarWheel::Mode::PhysicsWheel;
    car->transform()->SetPosition({0.0f, 0.5f, 30.0f});
    EXPECT_FLOAT_EQ(strip->GetPercentage(), -1.0f) << "no strip under the car";
}

class WaterTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, -20.0f});
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>();
        // The race camera's underwater look is a post-processing volume it switches.
        cameraObject->SetActive(false);
        // Added while the object is inactive, so the controller wakes with its volume assigned.
        auto* controller = cameraObject->AddComponent<CameraController>();
        controller->underwaterVolume = cameraObject->AddComponent<Engine::PostProcessVolume>();
        controller->underwaterVolume->SetEnabled(false);
        cameraObject->SetActive(true);
        camera = cameraObject->transform();
        camera->SetPosition({0.0f, 5.0f, -30.0f});
    }
    // The box is 4 m high around y = 1, so it spans y from -1 to 3. Along z it reaches 5 m to
    // either side of the given centre. The camera's starting height of 5 is above it.
    Water* MakeWater(float z) {
        Engine::GameObject* go = Engine::GameObject::Create("Water");
        go->SetLayer(4);
        go->transform()->SetPosition({0.0f, 1.0f, z});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({10.0f, 4.0f, 10.0f});
        return go->AddComponent<Water>();
    }
    static bool CameraUnderwater() { return CameraController::Instance()->Underwater(); }
    PlayerCar* car = nullptr;
    Engine::Transform* camera = nullptr;
};

TEST_F(WaterTest, OverlappingVolumesClearUnderwaterOnlyOnLeavingTheLast) {
    Water* a = MakeWater(0.0f);
    // The first volume covers z from -5 to 5 and this one from 1 to 11, so they share the stretch
    // from 1 to 5.
    Water* b = MakeWater(6.0f);
    DriveTo(car, {0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(car->UnderWater());
    EXPECT_EQ(a->Contacts(), 1);
    DriveTo(car, {0.0f, 0.5f, 6.0f});
    EXPECT_EQ(b->Contacts(), 1);
    // The car's centre is past the first volume's end at 5, but its body still reaches back into
    // it, so both volumes count a contact.
    EXPECT_EQ(Water::TotalContacts(), 2);
    camera->SetPosition({0.0f, -1.0f, 3.0f});
    world->Step();
    EXPECT_TRUE(CameraUnderwater()) << "the camera is below the surface";
    DriveTo(car, {0.0f, 0.5f, 10.0f});
    EXPECT_EQ(a->Contacts(), 0);
    EXPECT_TRUE(car->UnderWater()) << "still inside the second volume";
    EXPECT_TRUE(CameraUnderwater());
    DriveTo(car, {0.0f, 0.5f, 30.0f});
    EXPECT_FALSE(car->UnderWater());
    // The camera has not moved since it was lowered. Its underwater look ends because the car has
    // left the last volume.
    EXPECT_FALSE(CameraUnderwater());
    EXPECT_EQ(Water::TotalContacts(), 0);
}

TEST_F(WaterTest, TheSurfaceTextureIsTiledByTheVolumesSize) {
    Engine::GameObject* go = Engine::GameObject::Create("Water");
    go->transform()->SetLocalScale({40.0f, 4.0f, 70.0f});
    // Inactive until the surface and its material are in place, so Water finds them when it wakes.
    go->SetActive(false);
    Engine::GameObject* surface = Engine::GameObject::Create("Surface");
    surface->transform()->SetParent(go->transform(), false);
    auto* renderer = surface->AddComponent<Engine::MeshRenderer>();
    auto shared = Engine::Material::Create("Engine/Water");
    renderer->SetSharedMaterial(shared);
    go->AddComponent<Water>();
    go->SetActive(true);
    // The scale of 40 by 70 gives 40 / 10 = 4 tiles across and 70 / 10 = 7 along. The tiling goes
    // to the renderer's own material, so other users of the shared one keep theirs.
    EXPECT_EQ(renderer->material()->mainTextureScale(), (Engine::Vector2{4.0f, 7.0f}));
    EXPECT_EQ(shared->mainTextureScale(), (Engine::Vector2{1.0f, 1.0f}))
        << "the shared material is left alone";
}

TEST_F(WaterTest, TheCameraAboveTheSurfaceHasNoUnderwaterLookAndGameOverClearsIt) {
    MakeWater(0.0f);
    DriveTo(car, {0.0f, 0.5f, 0.0f});
    EXPECT_FALSE(CameraUnderwater());
    camera->SetPosition({0.0f, 0.0f, 0.0f});
    world->Step();
    EXPECT_TRUE(CameraUnderwater());
    // No frame follows the event, and the car is still in the water with the camera low. The
    // contacts must therefore be dropped by the event itself and not by the car leaving the
    // trigger.
    GameManager::OnGameOver.Invoke();
    EXPECT_FALSE(CameraUnderwater());
    EXPECT_EQ(Water::TotalContacts(), 0);
}

struct EffectCase {
    const char* name;
    int quality;
    int map;
    bool shown;
};

class MapEffects : public ElementTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(MapEffects, ShowOnTheirMapsAtQuality1OrMore) {
    Engine::GameObject* go = Engine::GameObject::Create("Rain");
    go->SetActive(false);
    // The list is filled before the object is activated, because the effect hides itself as soon
    // as it wakes.
    go->AddComponent<MapEffect>()->enableOnLevels = {1, 3};
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf()) << "hidden until a race has loaded";
    record.quality = GetParam().quality;
    record.map = GetParam().map;
    // The quality and map have to be in the record before this event. The effect's object is
    // inactive by now, so its handler must be reachable while it is hidden.
    GameManager::OnGameLoaded.Invoke();
    EXPECT_EQ(go->activeSelf(), GetParam().shown) << GetParam().name;
}

// The listed maps are 1 and 3. Each hidden case breaks one condition alone: OtherMap has enough
// quality on map 2, and LowQuality is on map 3 with quality 0.
INSTANTIATE_TEST_SUITE_P(, MapEffects,
                         ::testing::Values(EffectCase{"ListedMap", 1, 3, true},
                                           EffectCase{"OtherMap", 1, 2, false},
                                           EffectCase{"LowQuality", 0, 3, false},
                                           EffectCase{"HighQuality", 2, 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ElementTest, ARandomizedSetShowsExactlyOneChildInEachRace) {
    Engine::GameObject* go = Engine::GameObject::Create("Set");
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(Engine::GameObject::Create("Child"));
        children.back()->transform()->SetParent(go->transform(), false);
    }
    // Added after the children are attached, so the set has something to choose from when it
    // wakes.
    go->AddComponent<RandomizedObjectSet>();
    std::vector<int> shown(3, 0);
    // With an even draw, a given child would stay unseen in 60 races with a chance of (2/3)^60,
    // about 3 in 100 billion, so the check on each child below does not fail by bad luck.
    for (int race = 0; race < 60; ++race) {
        Countdown();
        int active = 0;
        for (int i = 0; i < 3; ++i)
            if (children[i]->activeSelf()) {
                ++active;
                ++shown[i];
            }
        EXPECT_EQ(active, 1) << "race " << race;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(shown[i], 0) << "child " << i << " is drawn in some race";
}

TEST_F(ElementTest, AFollowingEffectRidesOneStepAheadOfTheCarAndEmitsWithItsBrightness) {
    PlayerCar* car = MakePlayerCar({5.0f, 0.5f, 0.0f});
    // The body must not be kinematic if it is to move by its velocity, and with gravity off that
    // velocity stays level.
    car->rigid->SetIsKinematic(false);
    car->rigid->SetUseGravity(false);
    CarState::SetBrightness(car, 0.4f);
    Engine::GameObject* go = Engine::GameObject::Create("Sparks");
    auto* particle = go->AddComponent<Engine::ParticleSystem>();
    auto* effect = go->AddComponent<FollowingEffect>();
    effect->particle = particle;
    effect->maxEmission = 50.0f;
    car->rigid->SetVelocity({0.0f, 0.0f, 12.0f});
    world->Step();
    // Worked out after the step from the car's new position, since the effect leads the car by one
    // fixed step of travel.
    const Vector3 expected = car->transform()->position() + car->Velocity() * Engine::Time::fixedDeltaTime();
    ExpectNear(go->transform()->position(), expected, 1e-4f);
    // Brightness 0.4 of the maximum 50 gives 20 particles per second.
    EXPECT_FLOAT_EQ(particle->emission().rateOverTime.constant, 20.0f);
    CarState::SetBrightness(car, 3.0f);
    world->Step();
    EXPECT_FLOAT_EQ(particle->emission().rateOverTime.constant, 50.0f) << "brightness counts up to 1";
}

TEST_F(ElementTest, AShieldWallIsFullWhileTheCarCrashesAndFadesAfter) {
    PlayerCar* car = MakePlayerCar();
    Engine::GameObject* go = Engine::GameObject::Create("ShieldWall");
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Material::Create("Engine/Lit"));
    ShieldWall* wall = go->AddComponent<ShieldWall>();
    CarState::SetCrashing(car, true);
    world->Step();
    EXPECT_FLOAT_EQ(wall->CurrentFade(), 1.0f);
    // The fade must reach the renderer's material too, as that is what gets drawn.
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat(ShieldWall::Fade()), 1.0f);
    CarState::SetCrashing(car, false);
    world->Step(3);
    // The fade falls by 10 per second, so three frames of 1/60 s take away 0.5 and leave 0.5. The
    // ten frames after that would take more than is left, and the value stops at 0.
    EXPECT_NEAR(wall->CurrentFade(), 1.0f - 3.0f * 10.0f / 60.0f, 1e-4f);
    world->Step(10);
    EXPECT_FLOAT_EQ(wall->CurrentFade(), 0.0f);
}

} // namespace
} // namespace Game::Testing
