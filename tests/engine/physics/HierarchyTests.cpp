/*
 * Checks that changes made through transforms, parents, scale and active state reach the physics
 * world. Each test edits the object tree, lets at least one step run so that physics takes the
 * change in, and then looks at the result with rays, the centre of mass or attachedRigidbody.
 * HitBody turns most of the rays into the one question of which body owns what was hit.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

// Null has two meanings: the ray hit nothing, or it hit a collider that belongs to no body.
Rigidbody* HitBody(const Vector3& from, const Vector3& direction) {
    RaycastHit hit;
    if (!Physics::Raycast(from, direction, hit)) return nullptr;
    return hit.rigidbody();
}

TEST_F(PhysicsTest, AColliderMovedUnderABodyJoinsItAtTheNextStep) {
    Rigidbody* body = DynamicBox({0, 10, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    GameObject* fin = StaticBox({3, 10, 0}, {1, 1, 1}, {}, "Fin");
    auto* shape = fin->GetComponent<BoxCollider>();
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    // With true the fin keeps its world pose, so it stays at x = 3 beside the body.
    fin->transform()->SetParent(body->transform(), true);
    Steps(1);
    EXPECT_EQ(shape->attachedRigidbody(), body);
    EXPECT_EQ(HitBody({3, 20, 0}, Vector3::down()), body);
    // It now moves with the body, and counts in its mass distribution.
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.5f, 1e-4f);
    body->SetVelocity({0, 0, 5});
    Steps(10);
    // 10 steps at 5 m/s are 1 m, so the fin now spans z 0.5 to 1.5 and the ray at z = 1 finds it.
    EXPECT_EQ(HitBody({3, 20, 1}, Vector3::down()), body);
    EXPECT_EQ(HitBody({3, 20, -0.6f}, Vector3::down()), nullptr);
}

TEST_F(PhysicsTest, AColliderTakenOutFromUnderABodyBecomesStatic) {
    Rigidbody* body = DynamicBox({0, 10, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    GameObject* fin = GameObject::Create("Fin");
    fin->transform()->SetParent(body->transform(), false);
    fin->transform()->SetLocalPosition({3, 0, 0});
    fin->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(HitBody({3, 20, 0}, Vector3::down()), body);
    fin->transform()->SetParent(nullptr, true);
    body->SetVelocity({0, 0, 5});
    // The body moves 1 m along z meanwhile. A fin still attached would have gone with it, and the
    // ray at z = 0 would miss.
    Steps(10);
    EXPECT_EQ(fin->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider()->gameObject(), fin);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsTest, MovingAChildColliderMovesThatPartOfTheBody) {
    Rigidbody* body = DynamicBox({0, 10, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    GameObject* fin = GameObject::Create("Fin");
    fin->transform()->SetParent(body->transform(), false);
    fin->transform()->SetLocalPosition({3, 0, 0});
    fin->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.5f, 1e-4f);
    fin->transform()->SetLocalPosition({-3, 0, 0});
    Steps(1);
    EXPECT_NEAR(body->worldCenterOfMass().x, -1.5f, 1e-4f);
    EXPECT_EQ(HitBody({-3, 20, 0}, Vector3::down()), body);
    EXPECT_EQ(HitBody({3, 20, 0}, Vector3::down()), nullptr);
    // Moving the child shifts the centre of mass, but must not shift the body's own position.
    EXPECT_NEAR(body->position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScalingAnObjectScalesItsColliderAtTheNextStep) {
    GameObject* wall = StaticBox({0, 0, 0}, {1, 1, 1}, {}, "Wall");
    wall->transform()->SetLocalScale({4, 1, 1});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, Vector3::right(), hit));
    // Scaled by 4, the unit box reaches from x = -2 to 2, so a ray from -10 travels 8.
    EXPECT_NEAR(hit.distance(), 8.0f, 1e-4f);
    EXPECT_EQ(wall->GetComponent<BoxCollider>()->bounds().size(), Vector3(4, 1, 1));
}

TEST_F(PhysicsTest, DeactivatingAnObjectTakesItsBodyAndCollidersOutUntilItReturns) {
    Rigidbody* body = DynamicBox({0, 10, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    body->gameObject()->SetActive(false);
    Steps(5);
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, Vector3::down()));
    body->gameObject()->SetActive(true);
    Steps(5);
    // The body has drifted along x, so the ray is aimed at its current position.
    EXPECT_EQ(HitBody({body->position().x, 20, 0}, Vector3::down()), body);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersBelongToTheNearestBodyAboveThem) {
    Rigidbody* outer = DynamicBox({0, 10, 0}, {1, 1, 1}, 1.0f, {}, "Outer");
    outer->SetUseGravity(false);
    GameObject* inner = GameObject::Create("Inner");
    inner->transform()->SetParent(outer->transform(), false);
    inner->transform()->SetLocalPosition({3, 0, 0});
    auto* innerBody = inner->AddComponent<Rigidbody>();
    innerBody->SetUseGravity(false);
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(inner->transform(), false);
    auto* shape = leaf->AddComponent<SphereCollider>();
    // Asked before any step: the collider already names the nearer body, although outer is also
    // among its parents.
    EXPECT_EQ(shape->attachedRigidbody(), innerBody);
    Steps(1);
    EXPECT_EQ(HitBody({3, 20, 0}, Vector3::down()), innerBody);
    EXPECT_EQ(HitBody({0, 20, 0}, Vector3::down()), outer);
}

} // namespace
