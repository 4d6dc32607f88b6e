/*
 * Checks the two lookups a vehicle needs from the ground: the off-road factor of a ground type,
 * and the Ground that belongs to a collider. MakeGround builds a small hierarchy with three
 * colliders, and the tests ask which of them lead back to the component. The registry behind the
 * lookup is static and shared by the grounds of a map, so its count depends on what is alive, and
 * destroying one ground clears the entries of the others too.
 */
#include "game/track/Ground.h"

#include "TrackTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

struct FactorCase {
    GroundType type;
    float factor;
};

class GroundFactors : public ::testing::TestWithParam<FactorCase> {};

TEST_P(GroundFactors, OnlyLooseAndSlipperyGroundHasAnOffRoadFactor) {
    EXPECT_FLOAT_EQ(Ground::GetOffRoadFactor(GetParam().type), GetParam().factor)
        << "ground type " << static_cast<int>(GetParam().type);
}

// The table also feeds in Count and a raw 17 cast to the enum, so the lookup has to answer 0 for
// values it does not list as loose or slippery.
INSTANTIATE_TEST_SUITE_P(
    , GroundFactors,
    ::testing::Values(FactorCase{GroundType::Sand, 0.5f}, FactorCase{GroundType::Snow, 0.7f},
                      FactorCase{GroundType::Ice, 1.0f}, FactorCase{GroundType::Normal, 0.0f},
                      FactorCase{GroundType::Cancel, 0.0f}, FactorCase{GroundType::Reset, 0.0f},
                      FactorCase{GroundType::Count, 0.0f}, FactorCase{static_cast<GroundType>(17), 0.0f}));

class GroundTest : public TrackTest {
protected:
    // A surface object with a collider of its own, one on a child, and one on an inactive grandchild.
    Ground* MakeGround(GroundType type, Engine::Collider** own = nullptr, Engine::Collider** child = nullptr,
                       Engine::Collider** hidden = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create("Surface");
        auto* box = go->AddComponent<Engine::BoxCollider>();
        Engine::GameObject* part = Engine::GameObject::Create("Part");
        part->transform()->SetParent(go->transform(), false);
        auto* sphere = part->AddComponent<Engine::SphereCollider>();
        Engine::GameObject* off = Engine::GameObject::Create("Off");
        off->transform()->SetParent(part->transform(), false);
        auto* offBox = off->AddComponent<Engine::BoxCollider>();
        // Switched off on its own, so it stays inactive when the root is activated again below.
        off->SetActive(false);
        // The root is inactive while Ground is added, so the component wakes with its type already
        // set and with the colliders in place.
        go->SetActive(false);
        Ground* ground = go->AddComponent<Ground>();
        ground->type = type;
        go->SetActive(true);
        // Each output is optional and written only when the caller passed a pointer for it.
        if (own) *own = box;
        if (child) *child = sphere;
        if (hidden) *hidden = offBox;
        return ground;
    }
};

TEST_F(GroundTest, EveryColliderAtOrBelowTheSurfaceFindsItsGround) {
    Engine::Collider* own = nullptr;
    Engine::Collider* child = nullptr;
    Engine::Collider* hidden = nullptr;
    Ground* sand = MakeGround(GroundType::Sand, &own, &child, &hidden);
    // A second surface gives the lookup a wrong answer to return. With one ground alone, a lookup
    // that ignored its collider would pass.
    Ground* ice = MakeGround(GroundType::Ice);
    EXPECT_EQ(Ground::Get(own), sand);
    EXPECT_EQ(Ground::Get(child), sand);
    EXPECT_EQ(Ground::Get(hidden), sand) << "colliders of inactive children count too";
    EXPECT_NE(Ground::Get(own), ice);
    EXPECT_EQ(Ground::Get(own)->type, GroundType::Sand);
    EXPECT_FLOAT_EQ(Ground::GetOffRoadFactor(Ground::Get(child)->type), 0.5f);
}

TEST_F(GroundTest, NullAndUnmarkedCollidersHaveNoGround) {
    // Fills the registry first, so the null results below come from a miss and not from an empty
    // registry.
    MakeGround(GroundType::Snow);
    Engine::GameObject* road = Engine::GameObject::Create("Road");
    auto* collider = road->AddComponent<Engine::BoxCollider>();
    EXPECT_EQ(Ground::Get(collider), nullptr);
    EXPECT_EQ(Ground::Get(nullptr), nullptr);
}

TEST_F(GroundTest, AMovingSurfaceGivesTheBodyAboveIt) {
    Engine::GameObject* platform = Engine::GameObject::Create("Platform");
    auto* body = platform->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    Engine::GameObject* deck = Engine::GameObject::Create("Deck");
    deck->transform()->SetParent(platform->transform(), false);
    deck->AddComponent<Engine::BoxCollider>();
    Ground* onDeck = deck->AddComponent<Ground>();
    // The body is on the platform and the Ground on its child, so Rigid() has to look up the
    // hierarchy.
    EXPECT_EQ(onDeck->Rigid(), body);
    EXPECT_EQ(MakeGround(GroundType::Normal)->Rigid(), nullptr) << "still ground has no body";
}

TEST_F(GroundTest, DestroyingAnyGroundEmptiesTheRegistry) {
    Engine::Collider* a = nullptr;
    Engine::Collider* b = nullptr;
    MakeGround(GroundType::Sand, &a);
    Ground* other = MakeGround(GroundType::Ice, &b);
    // Two surfaces with three colliders each, the inactive ones included, make 2 * 3 = 6 entries.
    ASSERT_EQ(Ground::RegisteredCount(), 6u);
    // Destroyed at once, so the registry can be checked on the next line without running a frame.
    Engine::Object::DestroyImmediate(other->gameObject());
    EXPECT_EQ(Ground::RegisteredCount(), 0u);
    EXPECT_EQ(Ground::Get(a), nullptr) << "the map's grounds go together";
}

TEST_F(GroundTest, AColliderDestroyedBeforeItsGroundIsNoLongerFound) {
    Engine::Collider* own = nullptr;
    Engine::Collider* child = nullptr;
    Ground* ground = MakeGround(GroundType::Snow, &own, &child);
    Engine::Object::DestroyImmediate(child);
    EXPECT_EQ(Ground::Get(child), nullptr);
    // Losing one collider must not cost the ground its other entries, unlike destroying a ground.
    EXPECT_EQ(Ground::Get(own), ground);
}

} // namespace
} // namespace Game::Testing
