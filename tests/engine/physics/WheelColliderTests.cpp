/*
 * Builds a car from a body box and four raycast wheels, lets it settle, drive, steer or hang in
 * the air, and compares ride height, wheel loads and wheel poses with worked values. Build makes
 * the car and fills in body and wheels, which are null until then, so a test calls it before using
 * them. Tests with ground contact first run enough steps for the suspension to come to rest, then
 * apply torque or steering. Wheel poses are read through GetWorldPose, also when no step has run
 * since the body moved.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/WheelCollider.h"

#include <array>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;

// A four-wheeled car: a body box clear of the ground and four raycast wheels whose suspension
// tops sit level with the body's origin, 1.6 m apart across and 2.8 m along.
class Wheels : public PhysicsTest {
protected:
    // With a null centerOfMass the body keeps the one worked out from its collider.
    void Build(const Vector3& position, float mass, const Vector3* centerOfMass = nullptr) {
        GameObject* root = GameObject::Create("Car");
        root->transform()->SetPosition(position);
        auto* shell = root->AddComponent<BoxCollider>();
        shell->SetSize({1.8f, 0.5f, 4.0f});
        // The shell's underside is 0.15 m above the origin. With the origin resting at 0.5 m it
        // stays 0.65 m off the ground, so only the wheels carry the car.
        shell->SetCenter({0, 0.4f, 0});
        body = root->AddComponent<Rigidbody>();
        body->SetMass(mass);
        if (centerOfMass) body->SetCenterOfMass(*centerOfMass);
        // The order is front left, front right, rear left, rear right. Tests pick wheels by index:
        // 0 and 1 steer, 2 and 3 drive.
        const Vector3 mounts[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create(i < 2 ? "Front" : "Rear");
            mount->transform()->SetParent(root->transform(), false);
            mount->transform()->SetLocalPosition(mounts[i]);
            WheelCollider* wheel = mount->AddComponent<WheelCollider>();
            wheel->SetRadius(kRadius);
            wheel->SetSuspensionDistance(kTravel);
            // The same settings are used for every mass. The rest test depends on this when it
            // expects one ride height for 400 kg and for 2500 kg.
            wheel->SetSuspensionSpring({35000.0f, 4500.0f, 0.5f});
            wheels[static_cast<size_t>(i)] = wheel;
        }
    }
    float Speed() const { return body->velocity().magnitude(); }

    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

struct LoadCase {
    float mass;
    Vector3 centerOfMass;
};

class SuspensionRest : public Wheels, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SuspensionRest, SettlesAtTheSpringsRestLengthUnderAnyLoad) {
    const LoadCase c = GetParam();
    GameObject* ground = Ground();
    Build({0, 1.0f, 0}, c.mass, &c.centerOfMass);
    // Five seconds let the car drop from 1.0 m to its rest height of 0.35 + 0.15 = 0.5 m and let
    // the springs stop bouncing.
    Steps(250);
    // At rest each wheel is half compressed: its centre one radius above the ground, the
    // suspension tops (the body's origin) 0.15 m higher, and the body level.
    EXPECT_NEAR(body->transform()->position().y, kRadius + kTravel * 0.5f, 0.005f);
    EXPECT_LT(Vector3::Angle(body->transform()->up(), Vector3::up()), 0.3f);
    EXPECT_LT(std::fabs(body->velocity().y), 0.005f);
    EXPECT_LT(body->angularVelocity().magnitude(), 0.005f);
    float carried = 0.0f;
    for (WheelCollider* wheel : wheels) {
        // Fatal, since a wheel without ground contact has no hit to examine below.
        ASSERT_TRUE(wheel->isGrounded());
        Vector3 center;
        Quaternion rotation;
        wheel->GetWorldPose(center, rotation);
        EXPECT_NEAR(center.y, kRadius, 0.005f);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider(), ground->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.normal().y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point().y, 0.0f, 0.005f);
        carried += hit.force();
    }
    // At rest the four wheel forces add up to the weight, 9810 N for 1000 kg, with 1% allowed.
    EXPECT_NEAR(carried, c.mass * 9.81f, c.mass * 9.81f * 0.01f);
    float sprung = 0.0f;
    for (WheelCollider* wheel : wheels)
        sprung += wheel->sprungMass();
    // The wheels share out the whole mass between them, however unevenly the load lies.
    EXPECT_NEAR(sprung, c.mass, c.mass * 1e-4f);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(, SuspensionRest,
                         ::testing::Values(LoadCase{1000.0f, {0, 0, 0}}, LoadCase{400.0f, {0, 0, 0}},
                                           // Weight towards the nose: the front wheels carry more.
                                           LoadCase{1000.0f, {0, 0, 0.7f}},
                                           LoadCase{2500.0f, {0.3f, -0.2f, -0.5f}}));

TEST_F(Wheels, WeightTowardsTheNoseLoadsTheFrontWheels) {
    Ground();
    const Vector3 nose{0, 0, 0.7f};
    Build({0, 1.0f, 0}, 1000.0f, &nose);
    // Two steps are enough, as the shares come from the wheel layout and not from settling: the
    // wheels reach 0.65 m below an origin still near 1.0 m, so they are not yet on the ground.
    Steps(2);
    // Balanced about the centre of mass: 2.1 m behind to 0.7 m ahead, three to one.
    EXPECT_NEAR(wheels[0]->sprungMass(), 375.0f, 1.0f);
    EXPECT_NEAR(wheels[2]->sprungMass(), 125.0f, 1.0f);
}

TEST_F(Wheels, MotorTorqueDrivesForwardAndBrakesStopTheCar) {
    Ground();
    // Starts 0.1 m above the rest height, so one second is enough to settle before the motors come
    // on.
    Build({0, 0.6f, 0}, 1000.0f);
    Steps(50);
    wheels[2]->SetMotorTorque(600.0f);
    wheels[3]->SetMotorTorque(600.0f);
    // Two wheels at 600 / 0.35 N push with about 3400 N, or 3.4 m/s² for 1000 kg. Two seconds
    // could give nearly 7 m/s, so the limit of 3 leaves room for losses.
    Steps(100);
    EXPECT_GT(body->velocity().z, 3.0f);
    EXPECT_LT(std::fabs(body->velocity().x), 0.05f);
    EXPECT_GT(body->transform()->position().z, 2.0f);
    for (WheelCollider* wheel : wheels) {
        // The motor torque is taken away first, otherwise the rear wheels would go on driving
        // against the brakes.
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(3000.0f);
    }
    Steps(150);
    EXPECT_LT(Speed(), 0.05f);
}

TEST_F(Wheels, SteeringRightTurnsTheCarTowardsPlusX) {
    Ground();
    Build({0, 0.6f, 0}, 1000.0f);
    Steps(50);
    wheels[0]->SetSteerAngle(20.0f);
    wheels[1]->SetSteerAngle(20.0f);
    wheels[2]->SetMotorTorque(500.0f);
    wheels[3]->SetMotorTorque(500.0f);
    Steps(150);
    EXPECT_GT(body->transform()->position().x, 0.5f);
    EXPECT_GT(body->transform()->forward().x, 0.2f); // the nose has swung right
    EXPECT_GT(body->transform()->eulerAngles().y, 10.0f);
    // The upper limit matters where angles run from 0 to 360: a slight left turn would then read
    // near 350 and pass the check above.
    EXPECT_LT(body->transform()->eulerAngles().y, 180.0f);
}

TEST_F(Wheels, AWheelInTheAirHangsAtFullTravel) {
    Ground();
    Build({0, 20, 0}, 1000.0f);
    body->SetUseGravity(false);
    Steps(3);
    for (WheelCollider* wheel : wheels) {
        EXPECT_FALSE(wheel->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(wheel->GetGroundHit(hit));
        Vector3 center;
        Quaternion rotation;
        wheel->GetWorldPose(center, rotation);
        // With nothing below to press on the wheel, its centre hangs the full 0.3 m under the
        // mount, at 19.7.
        EXPECT_NEAR(center.y, 20.0f - kTravel, 1e-4f);
    }
}

TEST_F(Wheels, ThePoseGoesWithTheBodyBetweenSteps) {
    Ground();
    Build({0, 0.6f, 0}, 1000.0f);
    Steps(100);
    Vector3 before;
    Quaternion rotation;
    wheels[0]->GetWorldPose(before, rotation);
    // The wheel centre is stored in the body's own space, so it can be compared after the body has
    // been moved and turned.
    const Vector3 local = body->transform()->InverseTransformPoint(before);
    // Lifted and turned over by its transform alone, with no step since (a kinematic body carried
    // along, or a frame drawn between two steps): the wheel stays where it hangs on the body.
    body->SetIsKinematic(true);
    body->transform()->SetPositionAndRotation({30, 12, -5}, Quaternion::Euler(0, 90, 180));
    Vector3 after;
    wheels[0]->GetWorldPose(after, rotation);
    // No step has run since the move, so a pose remembered in world space would still be at the
    // old place.
    EXPECT_LT(Vector3::Distance(after, body->transform()->TransformPoint(local)), 1e-3f);
    EXPECT_LT(Vector3::Angle(rotation * Vector3::right(), body->transform()->right()), 0.5f) << "its axle turned over with it";
}

TEST_F(Wheels, TheWheelPoseShowsSteeringAndRolling) {
    Ground();
    Build({0, 0.6f, 0}, 1000.0f);
    Steps(50);
    wheels[0]->SetSteerAngle(30.0f);
    Steps(1);
    Vector3 center;
    Quaternion rotation;
    wheels[0]->GetWorldPose(center, rotation);
    // The axle is the wheel's local right. Steering turns it about the vertical, so it must match
    // world right turned by 30 degrees.
    EXPECT_NEAR(Vector3::Angle(rotation * Vector3::right(), Quaternion::Euler(0, 30, 0) * Vector3::right()),
                0.0f, 0.5f);
    // Rolling forward turns the wheel about its axle (+x) by speed / radius.
    body->SetVelocity({0, 0, 5});
    wheels[0]->SetSteerAngle(0.0f);
    // The wheel is straight again, so its axle lies along x, and five steps give it time to take
    // up the new road speed.
    Steps(5);
    wheels[0]->GetWorldPose(center, rotation);
    const float speed = body->velocity().z;
    // Exactly one step lies between the two poses, so the turn between them is one step's worth of
    // rolling.
    Steps(1);
    Quaternion later;
    wheels[0]->GetWorldPose(center, later);
    float angle = 0.0f;
    Vector3 axis;
    (later * Quaternion::Inverse(rotation)).ToAngleAxis(angle, axis);
    // The same turn can be given as a large angle about the opposite axis: 344 degrees about -x is
    // 16 degrees about +x. Bringing it below 180 gives the axis a definite sign to check.
    if (angle > 180.0f) {
        angle = 360.0f - angle;
        axis = -axis;
    }
    EXPECT_GT(axis.x, 0.99f);
    // At 5 m/s this is 5 / 0.35 * 0.02 = 0.286 rad, about 16.4 degrees.
    EXPECT_NEAR(angle, speed / kRadius * kStep * Mathf::Rad2Deg, 2.0f);
}

} // namespace
