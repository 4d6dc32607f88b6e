/*
 * Checks that physics components can be found by registered name, built from a JSON scene document
 * and cloned with their settings intact. The name check is parameterized and needs no world. The
 * other two tests run on the PhysicsTest fixture: they set values through document fields or
 * setters, read them back through the getters, and the document test then steps the world to see
 * that the loaded objects also behave as configured.
 */
#include "PhysicsTestScene.h"

#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/WheelCollider.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

class PhysicsTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(PhysicsTypes, AreKnownToTheRegistryByName) {
    const TypeInfo* type = TypeRegistry::Instance().Find(GetParam());
    // Stops the test on an unknown name, because the next check dereferences the pointer.
    ASSERT_NE(type, nullptr) << GetParam();
    EXPECT_TRUE(TypeOf<Component>()->IsAssignableFrom(*type));
}

INSTANTIATE_TEST_SUITE_P(, PhysicsTypes,
                         ::testing::Values("Engine.Rigidbody", "Engine.Collider", "Engine.BoxCollider",
                                           "Engine.SphereCollider", "Engine.CapsuleCollider",
                                           "Engine.MeshCollider", "Engine.WheelCollider"));

TEST_F(PhysicsTest, BodiesAndCollidersComeFromSceneDocumentsWithTheirSettings) {
    // Fields are addressed by their underscored member names. An enum may be given by name, as in
    // "Interpolate", or as a plain number, as with _constraints.
    const auto node = nlohmann::json::parse(R"({
      "name": "Crate", "position": [0, 3, 0],
      "components": [
        {"type": "Engine.Rigidbody", "fields": {"_mass": 4, "_constraints": 42, "_interpolation": "Interpolate",
                                                "_collisionDetectionMode": "ContinuousDynamic"}},
        {"type": "Engine.SphereCollider",
         "fields": {"_radius": 0.5, "_material": {"_bounciness": 0.25, "_bounceCombine": "Maximum"}}},
        {"type": "Engine.CapsuleCollider", "fields": {"_isTrigger": true, "_height": 3, "_direction": 2}}
      ],
      "children": [{"name": "Wheel", "active": false, "components": [
        {"type": "Engine.WheelCollider", "fields": {"_radius": 0.4, "_suspensionSpring": {"spring": 20000}}}]}]
    })");
    // The floor's top face is at y = 0 and gives the crate, which starts at y = 3, something to
    // land on.
    Ground();
    std::string error;
    GameObject* crate = SceneFile::ReadObject(node, nullptr, world.activeScene(), error);
    ASSERT_NE(crate, nullptr) << error;
    auto* body = crate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 4.0f);
    EXPECT_EQ(body->constraints(), static_cast<RigidbodyConstraints>(42));
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    auto* sphere = crate->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->material().bounciness(), 0.25f);
    EXPECT_EQ(sphere->material().bounceCombine(), PhysicMaterialCombine::Maximum);
    auto* capsule = crate->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(capsule->height(), 3.0f);
    EXPECT_EQ(capsule->direction(), 2);
    // (The wheel rests inactive: under a free crate it would bounce it about.)
    auto* wheel = crate->transform()->Find("Wheel")->gameObject()->GetComponent<WheelCollider>();
    EXPECT_EQ(wheel->radius(), 0.4f);
    EXPECT_EQ(wheel->suspensionSpring().spring, 20000.0f);
    // The document names only the spring value, so this shows that a partly given struct keeps the
    // default of the member left out.
    EXPECT_EQ(wheel->suspensionSpring().damper, 4500.0f);
    // And they simulate as read: the crate falls onto the ground on its sphere.
    Steps(100);
    // The steps cover 100 x 0.02 = 2 s. The capsule is a trigger and carries no weight, so the
    // crate rests on its 0.5 m sphere with its centre at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PhysicsTest, CopiesKeepTheirPhysicsSettings) {
    Rigidbody* original = DynamicSphere({0, 5, 0}, 0.75f, 7.0f);
    // These two flags are set after the helper has built the body, so the copy must take the
    // original's current state and not just what it was created with.
    original->SetIsKinematic(true);
    original->GetComponent<SphereCollider>()->SetIsTrigger(true);
    GameObject* copy = Instantiate(original->gameObject());
    auto* body = copy->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 7.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(copy->GetComponent<SphereCollider>()->radius(), 0.75f);
    EXPECT_TRUE(copy->GetComponent<SphereCollider>()->isTrigger());
}

} // namespace
