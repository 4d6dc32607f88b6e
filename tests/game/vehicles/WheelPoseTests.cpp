// The player car's visual wheels in a packaged race stay on the body's suspension, frame after frame,
// whatever the car does: flying fast, tumbling, or carried along by its transform while its body is
// kinematic (as in a rewind). Each wheel must lie on its mount's suspension line, no further down it
// than the travel.
#include "game/RaceFixture.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Engine::Vector3;
using Game::Testing::RaceFixture;

// How far the wheel is off its suspension line: sideways from it, or beyond either end of the travel.
float OffSuspension(const Game::Body::Wheel& wheel) {
    const Engine::Transform* mount = wheel.collider->transform();
    const auto* physics = wheel.collider->GetComponent<Engine::WheelCollider>();
    const Vector3 up = mount->up();
    const Vector3 top = mount->TransformPoint(physics ? physics->center() : Vector3::zero());
    const float travel = physics ? physics->suspensionDistance() : wheel.collider->springTravel;
    const Vector3 v = wheel.trans->position() - top;
    const float along = -Vector3::Dot(v, up);
    const float sideways = (v + up * along).magnitude();
    const float beyond = std::max({0.0f, -along, along - travel});
    return std::max(sideways, beyond);
}

struct Motion {
    const char* what;
    Vector3 velocity;        // m/s, in the car's frame (its nose is -z)
    Vector3 angularVelocity; // rad/s, in the car's frame
    bool carried;            // kinematic, moved by its transform each frame
};

class WheelsInMotion : public ::testing::TestWithParam<Motion> {};

TEST_P(WheelsInMotion, StayOnTheBodysSuspension) {
    const Motion m = GetParam();
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    race.StepPhysics(30);
    Game::PlayerCar* car = race.Car();
    Engine::Transform* trans = car->transform();
    Engine::Rigidbody* rigid = car->rigid.get();
    ASSERT_NE(rigid, nullptr);
    ASSERT_EQ(car->CurrentBody()->wheels.size(), 4u);
    // High above the road, so that nothing touches the car.
    trans->SetPosition(trans->position() + Vector3{0.0f, 40.0f, 0.0f});
    rigid->SetPosition(trans->position());
    if (m.carried) {
        rigid->SetIsKinematic(true);
    } else {
        rigid->SetVelocity(trans->rotation() * m.velocity);
        rigid->SetAngularVelocity(trans->rotation() * m.angularVelocity);
    }
    float worst = 0.0f;
    std::string where;
    for (int frame = 0; frame < 25; ++frame) {
        if (m.carried)
            trans->SetPositionAndRotation(trans->position() + trans->rotation() * m.velocity * RaceFixture::kPhysicsStep,
                                          Engine::Quaternion::AngleAxis(7.0f, trans->forward()) * trans->rotation());
        race.StepPhysics(1);
        const auto& wheels = car->CurrentBody()->wheels;
        for (size_t i = 0; i < wheels.size(); ++i) {
            const float off = OffSuspension(wheels[i]);
            if (off > worst) worst = off, where = "wheel " + std::to_string(i) + " at frame " + std::to_string(frame);
        }
    }
    EXPECT_LT(worst, 0.05f) << m.what << ": " << where << " is " << worst << " m off its suspension";
}

INSTANTIATE_TEST_SUITE_P(, WheelsInMotion,
                         ::testing::Values(Motion{"flying fast", {0.0f, 4.0f, -45.0f}, {0.0f, 0.0f, 0.0f}, false},
                                           Motion{"tumbling end over end", {0.0f, 6.0f, -25.0f}, {8.0f, 0.0f, 0.0f}, false},
                                           Motion{"rolling over", {0.0f, 3.0f, -20.0f}, {0.0f, 0.0f, 9.0f}, false},
                                           Motion{"carried by its transform", {0.0f, 0.0f, -30.0f}, {}, true}),
                         [](const ::testing::TestParamInfo<Motion>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

} // namespace
