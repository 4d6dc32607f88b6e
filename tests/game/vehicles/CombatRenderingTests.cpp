// Combat read back from headless frames, with the packaged templates and the race camera's field of
// view on a black sky: a launcher's shot flashes at its muzzle, its bullet shows in flight as a bright
// tracer of about its size whether it flies across the view or away from the camera, and an enemy's
// explosion is a large bright burst that leaves smoke for a while after.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/track/Layers.h"
#include "game/vehicles/AmmoLauncher.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kStep = 0.02f;
constexpr float kFieldOfView = 80.0f; // the race camera's

class CombatFrames : public ::testing::Test {
protected:
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }
    void SetUp() override {
        if (!Engine::Testing::SharedSurface(kWidth, kHeight)) GTEST_SKIP() << "no headless rendering here";
        Engine::SceneFile::RegisterLoaders();
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Time::SetFixedDeltaTime(kStep);
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        camera = go->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color::black());
        camera->SetFieldOfView(kFieldOfView);
        camera->SetFarClipPlane(900.0f);
    }
    void TearDown() override {
        world.reset();
        Engine::RenderTexture::SetActive(nullptr);
    }

    // The target the enemy's launcher detects: a player car held far behind the camera.
    void PlayerCarBehind() {
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Game::Layers::Player());
        go->transform()->SetPosition({0.0f, 0.0f, -200.0f});
        go->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<Engine::BoxCollider>();
        auto* car = go->AddComponent<Game::PlayerCar>();
        car->SetEnabled(false);
        Game::PlayerCarTestAccess::SetHp(*car, 100.0f, 100);
    }
    // An enemy's gun at `position` pointing along `forward`, with one shot in its magazine.
    Game::AmmoLauncher* Gun(const Vector3& position, const Vector3& forward) {
        Engine::GameObject* go = Engine::GameObject::Create("Gun");
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->transform()->SetForward(forward);
        auto* gun = go->AddComponent<Game::AmmoLauncher>();
        gun->ammo = Engine::Resources::Load<Engine::Prefab>("Prefabs/Ammo/Bullet");
        gun->owner = Game::WeaponOwner::Enemy;
        gun->range = 0.0f;
        gun->capacity = 1;
        gun->reloadTime = 100.0f;
        go->SetActive(true);
        gun->SetActivated(true);
        return gun;
    }
    // Steps frames until the gun has fired; the last frame drawn is the one of the shot.
    bool StepUntilFired(Game::AmmoLauncher& gun) {
        for (int i = 0; i < 50; ++i) {
            world->Step(1, kStep);
            if (gun.RestCount() == 0) return true;
        }
        return false;
    }
    void Step(int frames) { world->Step(frames, kStep); }

    // The last frame, read back whole.
    std::vector<Engine::Color32> Frame() {
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
        return readBack.GetPixels32();
    }
    // Pixels within `radius` of where `at` shows that pass `test`.
    template <class Test>
    int PixelsAround(const Vector3& at, int radius, Test test) {
        const Vector3 s = camera->WorldToScreenPoint(at);
        EXPECT_GT(s.z, 0.0f) << "in front of the camera";
        const std::vector<Engine::Color32> frame = Frame();
        int count = 0;
        for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
            for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(frame[static_cast<size_t>(y * kWidth + x)]))
                    ++count;
        return count;
    }
    // Bright and warm: the yellow and orange of tracers, flashes and fire.
    static bool Bright(const Engine::Color32& c) { return c.r >= 200 && c.g >= 110; }
    // Lit in the colours of fire, as a fireball's soft particles are over most of their area.
    static bool Fiery(const Engine::Color32& c) { return c.r >= 150 && c.g >= 70; }
    // Anything drawn over the black sky.
    static bool Drawn(const Engine::Color32& c) { return c.r + c.g + c.b >= 60; }
    // Screen pixels a metre covers at `distance`.
    static float PixelsPerMetre(float distance) {
        return static_cast<float>(kHeight) / (2.0f * distance * std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f));
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::Camera* camera = nullptr;
};

TEST_F(CombatFrames, AShotFlashesAtTheMuzzleAndTheFlashIsGoneAFifthOfASecondLater) {
    PlayerCarBehind();
    const Vector3 muzzle{3.0f, -1.0f, 15.0f};
    Game::AmmoLauncher* gun = Gun(muzzle, Vector3::right());
    ASSERT_TRUE(StepUntilFired(*gun));
    // At least a disc a metre across, lit at the muzzle.
    const float metre = PixelsPerMetre(15.0f);
    const int lit = PixelsAround(muzzle, static_cast<int>(metre * 2.0f), Bright);
    EXPECT_GE(lit, static_cast<int>(3.14159f * 0.25f * metre * metre)) << lit << " bright pixels at the muzzle";

    Step(10);
    EXPECT_EQ(PixelsAround(muzzle, static_cast<int>(metre * 2.0f), Drawn), 0) << "the flash has faded";
}

struct FlightCase {
    const char* name;
    Vector3 muzzle;
    Vector3 forward;
    int framesAfterShot;
    float minimumArea; // square metres of the tracer that show at least, seen from the camera
};

void PrintTo(const FlightCase& flight, std::ostream* out) { *out << flight.name; }

class BulletInFlight : public CombatFrames, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletInFlight, ShowsAsABrightTracer) {
    const FlightCase& flight = GetParam();
    PlayerCarBehind();
    Game::AmmoLauncher* gun = Gun(flight.muzzle, flight.forward);
    ASSERT_TRUE(StepUntilFired(*gun));
    Step(flight.framesAfterShot);
    // Where the bullet's head is now: 300 m/s along the muzzle for each physics step since.
    const Vector3 head = flight.muzzle + flight.forward * (300.0f * kStep * static_cast<float>(flight.framesAfterShot));
    const float distance = head.magnitude();
    const float metre = PixelsPerMetre(distance);
    const int lit = PixelsAround(head, static_cast<int>(metre * 4.0f) + 2, Bright);
    EXPECT_GE(lit, static_cast<int>(flight.minimumArea * metre * metre))
        << lit << " bright pixels around the bullet " << distance << " m away";
}

INSTANTIATE_TEST_SUITE_P(, BulletInFlight,
                         ::testing::Values(
                             // Across the view 25 m ahead: the streak shows along its length.
                             FlightCase{"Across", {-15.0f, 0.0f, 25.0f}, Vector3::right(), 1, 0.8f},
                             // Away from the camera, 30 m off by then: seen end on, its glowing head.
                             FlightCase{"Away", {0.0f, -1.5f, 12.0f}, Vector3::forward(), 3, 0.2f}),
                         [](const ::testing::TestParamInfo<FlightCase>& flight) { return std::string(flight.param.name); });

// The AI cars run ahead of the player car: the gun on their tail turns to the car behind, its shots
// meet the car's body at the height they leave at, and each hit bursts into sparks on the car.
class RearGunOnThePlayerCar : public CombatFrames, public ::testing::WithParamInterface<const char*> {};

TEST_P(RearGunOnThePlayerCar, HitsItAndTheHitShowsAsSparks) {
    const auto templ = Engine::Resources::Load<Engine::Prefab>(std::string("Prefabs/Enemies/") + GetParam());
    ASSERT_TRUE(templ);
    Engine::GameObject* enemy = Engine::Instantiate(templ);
    ASSERT_NE(enemy, nullptr);
    enemy->transform()->SetPosition({0.0f, 0.0f, 0.0f}); // nose along +z
    if (auto* body = enemy->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    std::vector<Game::AmmoLauncher*> guns;
    enemy->GetComponentsInChildren(guns);
    Game::AmmoLauncher* rear = nullptr;
    for (Game::AmmoLauncher* gun : guns)
        if (gun->gameObject()->name() == "RearGun") rear = gun;
    ASSERT_NE(rear, nullptr) << GetParam() << " has a rear gun";

    // The player car 25 m behind and a little to the side, its body as the race's: 0.55 to 1.35 m
    // above the road.
    Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
    go->SetLayer(Game::Layers::Player());
    go->transform()->SetPosition({2.0f, 0.0f, -25.0f});
    go->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize({1.9f, 0.8f, 4.2f});
    box->SetCenter({0.0f, 0.95f, 0.0f});
    auto* car = go->AddComponent<Game::PlayerCar>();
    car->SetEnabled(false);
    Game::PlayerCarTestAccess::SetHp(*car, 100.0f, 100);
    camera->transform()->SetPosition({9.0f, 3.0f, -16.0f});
    camera->transform()->LookAt(Vector3{2.0f, 1.0f, -25.0f});

    rear->SetActivated(true);
    int frames = 0;
    while (car->CurrentHp() >= 100.0f && frames < 50) {
        Step(1);
        ++frames;
    }
    ASSERT_LT(car->CurrentHp(), 100.0f) << "no shot of " << GetParam() << "'s rear gun met the car";
    EXPECT_LT(frames, 20) << "the first shots meet it";
    Engine::Transform* impact = nullptr;
    for (Engine::ParticleSystem* effect : Engine::FindObjectsOfType<Engine::ParticleSystem>())
        if (effect->gameObject()->name() == "Impact" && effect->isPlaying()) impact = effect->transform();
    ASSERT_NE(impact, nullptr) << "the hit plays its impact burst";
    const Vector3 at = impact->position();
    EXPECT_LT(Vector3::Distance(box->bounds().ClosestPoint(at), at), 0.01f) << "the sparks are on the car's body";

    Step(2);
    const float distance = Vector3::Distance(camera->transform()->position(), at);
    const float metre = PixelsPerMetre(distance);
    const int lit = PixelsAround(at, static_cast<int>(metre * 1.5f) + 2, Bright);
    // Sparks over at least a disc half a metre across.
    EXPECT_GE(lit, static_cast<int>(3.14159f * 0.25f * 0.25f * metre * metre)) << lit << " bright pixels of sparks";
}

INSTANTIATE_TEST_SUITE_P(, RearGunOnThePlayerCar, ::testing::Values("Smasher", "Blocker"),
                         [](const ::testing::TestParamInfo<const char*>& name) { return std::string(name.param); });

TEST_F(CombatFrames, AnEnemysExplosionIsALargeBurstThatLeavesSmoke) {
    const auto templ = Engine::Resources::Load<Engine::Prefab>("Prefabs/Enemies/Smasher");
    ASSERT_TRUE(templ);
    const Vector3 at{0.0f, -2.0f, 25.0f};
    Engine::GameObject* smasher = Engine::Instantiate(templ);
    ASSERT_NE(smasher, nullptr);
    smasher->transform()->SetPosition(at);
    if (auto* body = smasher->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    Engine::Transform* found = smasher->transform()->Find("Explosion");
    ASSERT_NE(found, nullptr);
    auto* explosion = found->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(explosion, nullptr);
    Step(1);
    const Vector3 centre = found->position();
    const float metre = PixelsPerMetre(25.0f);
    const int radius = static_cast<int>(metre * 6.0f);
    const int before = PixelsAround(centre, radius, Fiery);

    explosion->Play();
    Step(10);
    const int fire = PixelsAround(centre, radius, Fiery) - before;
    // A fireball at least 3 m across.
    EXPECT_GE(fire, static_cast<int>(3.14159f * 1.5f * 1.5f * metre * metre)) << fire << " bright pixels of fire";

    Step(50); // 1.2 s after the blast
    const int drawnWithoutCar = [&] {
        std::vector<Engine::Renderer*> renderers;
        smasher->GetComponentsInChildren(renderers);
        for (Engine::Renderer* renderer : renderers)
            if (!renderer->GetComponent<Engine::ParticleSystem>()) renderer->SetEnabled(false);
        Step(1);
        return PixelsAround(centre, radius, Drawn);
    }();
    EXPECT_GE(drawnWithoutCar, static_cast<int>(3.14159f * 1.0f * metre * metre))
        << drawnWithoutCar << " pixels of the explosion's smoke 1.2 s on";
}

} // namespace
