/*
 * Builds small scenes with the PhysicsTest helpers, steps them, and checks who hears of a contact
 * and how layers, ignored pairs and materials change the outcome. In the Contacts tests,
 * EventRecorder components append text entries to logs, and the tests read those logs or the
 * height a body ends at. A recorder must be attached before the step whose events it should hear.
 * Bounce and Slide run one scene per table row and compare a measured height or distance with the
 * row's range.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <algorithm>

using namespace Engine;
using Engine::Testing::EventRecorder;
using Engine::Testing::PhysicsTest;
using Engine::Testing::Runs;

namespace {

class Contacts : public PhysicsTest {
protected:
    // The recorder holds a pointer to the log, so the log must outlive the steps that may write to
    // it. The returned recorder gives access to the details of the last event, which the text
    // entries leave out.
    static EventRecorder* Record(GameObject* go, std::vector<std::string>& log) {
        auto* r = go->AddComponent<EventRecorder>();
        r->log = &log;
        return r;
    }
    std::vector<std::string> ballLog, groundLog;
};

TEST_F(Contacts, ADroppedBallHearsOneEnterThenStaysWithNormalsPointingAtEachSide) {
    GameObject* ground = Ground();
    EventRecorder* onGround = Record(ground, groundLog);
    Rigidbody* ball = DynamicSphere({0, 1.5f, 0}, 0.5f, 2.0f);
    EventRecorder* onBall = Record(ball->gameObject(), ballLog);
    // Falls 1 m: it meets the ground at about 4.4 m/s.
    for (int i = 0; i < 60 && ballLog.empty(); ++i)
        Steps(1);
    // The loop stops at the first entry, so a larger count means several events in one step. The
    // assert also guards ballLog[0] when nothing was hit within 60 steps.
    ASSERT_EQ(ballLog.size(), 1u);
    EXPECT_EQ(ballLog[0], "CollisionEnter Ground");
    EXPECT_EQ(groundLog, std::vector<std::string>{"CollisionEnter Ball"});
    EXPECT_NEAR(onBall->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onGround->lastNormal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall->lastPoint.y, 0.0f, 0.05f);
    EXPECT_GE(onBall->lastContactCount, 1);
    EXPECT_EQ(onBall->lastThisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(onGround->lastOtherBody, ball);
    EXPECT_EQ(onBall->lastOtherBody, nullptr);
    // Seen from the ball the ground comes up at it; the ground sees the ball coming down.
    EXPECT_NEAR(onBall->lastRelativeVelocity.y, 4.4f, 0.3f);
    EXPECT_NEAR(onGround->lastRelativeVelocity.y, -4.4f, 0.3f);
    // The ground stops the ball: an upward impulse of about its momentum.
    EXPECT_GT(onBall->lastImpulse.y, 5.0f);
    // Mass 2 at 4.4 m/s is a momentum of 8.8, which the range of 5 to 10.5 brackets.
    EXPECT_LT(onBall->lastImpulse.y, 10.5f);
    EXPECT_NEAR(onGround->lastImpulse.y, -onBall->lastImpulse.y, 1e-4f);
    Steps(20);
    // Runs folds equal neighbouring entries into one with a count. The Enter and one Stay for each
    // of the 20 steps give two runs; an Exit or a second Enter would add more.
    const std::vector<std::string> runs = Runs(ballLog);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], "CollisionStay Ground x20");
}

TEST_F(Contacts, AChildColliderReportsToTheBodysObjectTooWithItselfAsThisCollider) {
    Ground();
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 1, 0});
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(car->transform(), false);
    auto* shape = shell->AddComponent<BoxCollider>();
    car->AddComponent<Rigidbody>();
    std::vector<std::string> shellLog;
    EventRecorder* onCar = Record(car, ballLog);
    Record(shell, shellLog);
    Steps(40);
    ASSERT_FALSE(ballLog.empty());
    EXPECT_EQ(ballLog.front(), "CollisionEnter Ground");
    EXPECT_EQ(shellLog.front(), "CollisionEnter Ground");
    // The car has no collider of its own, so the event it hears must name the child's shape.
    EXPECT_EQ(onCar->lastThisCollider, shape);
}

TEST_F(Contacts, ALayerPairSwitchedOffInTheMatrixNeverTouches) {
    const int player = LayerMask::NameToLayer("Player");
    const int ground = LayerMask::NameToLayer("Ground");
    GameObject* floor = Ground();
    floor->SetLayer(ground);
    Record(floor, groundLog);
    Physics::IgnoreLayerCollision(player, ground);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ground, player));
    Rigidbody* ghost = DynamicBox({0, 1, 0}, {1, 1, 1}, 1.0f, {}, "Ghost");
    ghost->gameObject()->SetLayer(player);
    Rigidbody* crate = DynamicBox({3, 1, 0}, {1, 1, 1}, 1.0f, {}, "Crate");
    Steps(60);
    // 60 steps of 0.02 s are a free fall of about 7 m, which takes an unhindered box to about y =
    // -6.
    EXPECT_LT(ghost->transform()->position().y, -5.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.01f);
    for (const std::string& entry : groundLog)
        EXPECT_EQ(entry.find("Ghost"), std::string::npos) << entry;
    // Switched back on, the pair meets again.
    Physics::IgnoreLayerCollision(player, ground, false);
    ghost->transform()->SetPosition({0, 1, 0});
    // After 1.2 s of falling the ghost moves at nearly 12 m/s; zeroing that starts the second drop
    // from rest.
    ghost->SetVelocity(Vector3::zero());
    Steps(60);
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(Contacts, ALayerChangeAtRunTimeTakesEffectAtTheNextStep) {
    const int player = LayerMask::NameToLayer("Player");
    // Layer 0 is Default. The pair is switched off from the start, yet the box rests at first
    // because it is not on the Player layer until later.
    Physics::IgnoreLayerCollision(player, 0);
    Ground();
    Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.01f);
    box->gameObject()->SetLayer(player);
    Steps(20);
    EXPECT_LT(box->transform()->position().y, 0.0f);
}

TEST_F(Contacts, CollidersOfOneBodyOnDifferentLayersEachFollowTheMatrix) {
    const int player = LayerMask::NameToLayer("Player");
    Physics::IgnoreLayerCollision(player, 0);
    Ground();
    // A low part on the ignored layer and a higher part on the default layer: the body rests on
    // the higher part, the low one sinking into the ground.
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 3, 0});
    GameObject* low = GameObject::Create("Low");
    low->SetLayer(player);
    low->transform()->SetParent(body->transform(), false);
    // The low box reaches 1 m below the body's origin, the high one 0.5 m. If the low one were
    // stopped by the ground, the body would rest at y = 1 instead of 0.5.
    low->transform()->SetLocalPosition({-1, -0.5f, 0});
    low->AddComponent<BoxCollider>();
    GameObject* high = GameObject::Create("High");
    high->transform()->SetParent(body->transform(), false);
    high->transform()->SetLocalPosition({1, 0, 0});
    high->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    // The supporting box sits 1 m to the side of the body's origin, so without the freeze the body
    // could tip over.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(100);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, IgnoredColliderPairsPassThroughEachOther) {
    GameObject* floor = Ground();
    Rigidbody* box = DynamicBox({0, 1, 0}, {1, 1, 1});
    Rigidbody* other = DynamicBox({3, 1, 0}, {1, 1, 1});
    auto* floorShape = floor->GetComponent<BoxCollider>();
    Physics::IgnoreCollision(box->GetComponent<BoxCollider>(), floorShape);
    EXPECT_TRUE(Physics::GetIgnoreCollision(floorShape, box->GetComponent<BoxCollider>()));
    Steps(60);
    EXPECT_LT(box->transform()->position().y, -5.0f);
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(Contacts, ASleepingPairFallsSilentWithoutEnding) {
    Record(Ground(), groundLog);
    DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    Steps(300);
    const std::vector<std::string> runs = Runs(groundLog);
    // Two runs mean one Enter and one unbroken series of Stay entries; an Exit on falling asleep
    // would make a third.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], "CollisionEnter Box");
    const size_t heard = groundLog.size();
    EXPECT_LT(heard, 250u); // stays stopped once the box slept
    Steps(50);
    EXPECT_EQ(groundLog.size(), heard);
}

TEST_F(Contacts, DisablingAColliderEndsItsContact) {
    Ground();
    Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    Record(box->gameObject(), ballLog);
    Steps(5);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(ballLog.back(), "CollisionExit Ground");
}

TEST_F(Contacts, ExceptionsInCallbacksAreLoggedAndTheOthersStillRun) {
    class Throws final : public Component {
    protected:
        // Throws on Enter only, so a contact that lasts several steps still logs a single error.
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    Ground();
    Rigidbody* box = DynamicBox({0, 0.6f, 0}, {1, 1, 1});
    box->gameObject()->AddComponent<Throws>();
    Record(box->gameObject(), ballLog);
    Steps(10);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ballLog.front(), "CollisionEnter Ground");
}

// ---- materials ----------------------------------------------------------------------------------

struct BounceCase {
    float ballBounciness;
    PhysicMaterialCombine rule;
    float minHeight, maxHeight; // apex after the first bounce from 2 m
};

class Bounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

// A rebound reaches the drop height times the bounciness squared. Ball 1 and ground 0 average to
// 0.5, so 2 m x 0.25 = 0.5 m; Maximum gives 1 and the full 2 m; Multiply gives 0 and no rebound.
TEST_P(Bounce, TheCombinedBouncinessSetsTheRebound) {
    Ground();
    Rigidbody* ball = DynamicSphere({0, 2.5f, 0}, 0.5f);
    PhysicMaterial rubber(0.6f, 0.6f, GetParam().ballBounciness);
    // Only the ball's rule changes while the ground keeps Average, so the Maximum and Multiply
    // rows also need the ball's rule to win.
    rubber.SetBounceCombine(GetParam().rule);
    ball->GetComponent<SphereCollider>()->SetMaterial(rubber);
    float lowest = 10.0f, apex = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const float y = ball->transform()->position().y - 0.5f;
        lowest = std::min(lowest, y);
        // A lowest value under 0.05 means the ball has reached the ground. The speed condition
        // leaves out steps in which it is still falling fast.
        if (lowest < 0.05f && ball->velocity().y > -0.5f) apex = std::max(apex, y);
        // Falling again after the rebound ends the measurement. Without the apex condition the
        // first landing could end it, since the ball is falling fast then too.
        if (lowest < 0.05f && ball->velocity().y < -0.5f && apex > 0.0f) break;
    }
    EXPECT_GE(apex, GetParam().minHeight);
    EXPECT_LE(apex, GetParam().maxHeight);
}

// The ground keeps the default material: bounciness 0, combined by average.
INSTANTIATE_TEST_SUITE_P(, Bounce,
                         ::testing::Values(BounceCase{0.0f, PhysicMaterialCombine::Average, 0.0f, 0.05f},
                                           BounceCase{1.0f, PhysicMaterialCombine::Average, 0.3f, 0.7f},
                                           BounceCase{1.0f, PhysicMaterialCombine::Maximum, 1.6f, 2.05f},
                                           BounceCase{1.0f, PhysicMaterialCombine::Multiply, 0.0f, 0.05f}));

struct SlideCase {
    float friction;
    float minDistance, maxDistance;
};

class Slide : public PhysicsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slide, FrictionDecidesHowFarAPushedBoxSlides) {
    GameObject* floor = Ground();
    PhysicMaterial surface(GetParam().friction, GetParam().friction, 0.0f);
    surface.SetFrictionCombine(PhysicMaterialCombine::Minimum);
    floor->GetComponent<BoxCollider>()->SetMaterial(surface);
    Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    box->GetComponent<BoxCollider>()->SetMaterial(surface);
    Steps(5);
    box->SetVelocity({5, 0, 0});
    // 100 steps are 2 s. At friction 0.5 the box stops after 5 / (0.5 x 9.81) = 1.02 s, so it is
    // at rest when measured.
    Steps(100);
    const float distance = box->transform()->position().x;
    EXPECT_GE(distance, GetParam().minDistance);
    EXPECT_LE(distance, GetParam().maxDistance);
}

// v^2 / (2 mu g) from 5 m/s: 1.42 m at mu 0.9 (below 1, so the cube slides rather than tips), 2.55 m
// at 0.5; without friction it slides on for the whole 2 s.
INSTANTIATE_TEST_SUITE_P(, Slide,
                         ::testing::Values(SlideCase{0.0f, 9.5f, 10.1f}, SlideCase{0.5f, 2.3f, 2.8f},
                                           SlideCase{0.9f, 1.25f, 1.6f}));

} // namespace
