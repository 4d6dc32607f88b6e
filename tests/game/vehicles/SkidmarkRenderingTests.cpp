// The player car on a packaged track, seen from above and read back headless: its rear wheels leave
// dark marks on the road once it slides, none before, and its painted body shows at its centre. The
// slide is put on the car's state for its frame updates (the car's own drifting is not driven here).
#include "game/RaceFixture.h"
#include "game/PlayerCarTestAccess.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "game/garage/CarCustomizer.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Vector3;
using Game::PlayerCar;
using Game::Testing::RaceFixture;
using Access = Game::PlayerCarTestAccess;

constexpr int kWidth = 192;
constexpr int kHeight = 144;

class CarFromAbove : public ::testing::Test {
protected:
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }
    void SetUp() override {
        if (!Engine::Testing::SharedSurface(kWidth, kHeight)) GTEST_SKIP() << "no headless rendering here";
        ASSERT_TRUE(race.Start(0));
        Engine::GameObject* go = Engine::GameObject::Create("TopCamera");
        camera = go->AddComponent<Engine::Camera>();
        camera->SetDepth(10);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color{0.2f, 0.8f, 0.2f, 1.0f});
        camera->SetFieldOfView(50);
    }
    // Looks straight down on `at` from 18 m, the car's nose at the top of the picture.
    void LookDownAt(const Vector3& at) {
        camera->transform()->SetPosition(at + Vector3{0.0f, 18.0f, 0.0f});
        camera->transform()->LookAt(at, -race.Car()->transform()->forward());
        race.StepFrames(1);
    }
    // Steps physics, keeping the points under the rear wheels.
    void Drive(int steps, float steering, std::vector<Vector3>& path) {
        for (int i = 0; i < steps; ++i) {
            Access::SetSteering(*race.Car(), steering);
            race.StepPhysics(1);
            for (const auto& wheel : race.Car()->CurrentBody()->wheels)
                if (!wheel.Front) path.push_back(wheel.collider->GetGroundPosition());
        }
    }
    static bool IsMark(const Engine::Color32& c) { return c.r < 28 && c.g < 28 && c.b < 28; }
    int MarkedPoints(const std::vector<Vector3>& path) {
        int marked = 0;
        for (const Vector3& p : path) {
            const Vector3 s = camera->WorldToScreenPoint(p);
            if (s.z <= 0.0f || s.x < 1 || s.y < 1 || s.x >= kWidth - 1 || s.y >= kHeight - 1) continue;
            if (IsMark(Engine::Testing::ReadScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y)))) ++marked;
        }
        return marked;
    }
    static Vector3 Centre(const std::vector<Vector3>& path) {
        Vector3 sum = Vector3::zero();
        for (const Vector3& p : path)
            sum += p;
        return path.empty() ? sum : sum / static_cast<float>(path.size());
    }

    RaceFixture race;
    Engine::Camera* camera = nullptr;
};

TEST_F(CarFromAbove, TheRearWheelsMarkTheRoadOnlyOnceTheCarSlides) {
    std::vector<Vector3> leaving, straight, slide;
    // Away from the start line first: the countdown's burnout marked the road under the rear wheels there.
    Drive(150, 0.0f, leaving);
    Drive(90, 0.0f, straight);
    LookDownAt(Centre(straight));
    EXPECT_EQ(MarkedPoints(straight), 0) << "no marks behind a car driving straight";

    // The car coasts on while its frame updates see a full drift to its left.
    PlayerCar* car = race.Car();
    car->SetEnabled(false);
    car->rigid->SetUseGravity(true);
    for (int i = 0; i < 45; ++i) {
        race.StepPhysics(1);
        Access::SetEffectiveDrift(*car, 50.0f, car->StraightTopSpeed());
        Access::UpdateWheels(*car);
        for (const auto& wheel : car->CurrentBody()->wheels)
            if (!wheel.Front) slide.push_back(wheel.collider->GetGroundPosition());
    }
    ASSERT_GT((slide.back() - slide.front()).magnitude(), 6.0f) << "the car moved on while sliding";
    race.StepPhysics(90);
    LookDownAt(Centre(slide));
    const int marked = MarkedPoints(slide);
    EXPECT_GT(marked, static_cast<int>(slide.size()) / 4) << marked << " of " << slide.size() << " points marked";
}

TEST_F(CarFromAbove, TheBodyShowsItsPaintAtItsCentre) {
    race.StepPhysics(20);
    PlayerCar* car = race.Car();
    LookDownAt(car->transform()->position());
    const Vector3 s = camera->WorldToScreenPoint(car->transform()->position() + Vector3{0.0f, 1.0f, 0.0f});
    const Engine::Color32 pixel = Engine::Testing::ReadScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    const Engine::Color paint = car->CurrentBody()->customizer->GetBodyColor();
    ASSERT_GT(paint.r, paint.g + 0.4f) << "the default car is red";
    EXPECT_GT(pixel.r, pixel.g + 40) << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b);
    EXPECT_GT(pixel.r, pixel.b + 40);
}

} // namespace
