/*
 * Checks rays, shape casts, overlaps and nearest-point lookups against layouts simple enough to
 * work out by hand. The first part shares a row of four boxes along +x, so an expected distance is
 * a box's near face less the reach of the shape. The second part uses triangle meshes for face
 * indices, texture coordinates, one-sided hits, resting contact and the refusal of malformed data.
 * Parameter structs pair the input with the expected result, and the fixture builds the scene anew
 * for each case.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <array>
#include <limits>
#include <memory>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

// These are layer indices, as SetLayer takes them. Queries take bit masks, so shift first: 1 <<
// kGround is 2048.
constexpr int kPlayer = 8;
constexpr int kGround = 11;

// Along +x from the origin: a trigger volume at x = 2, a Player-layer body's box at x = 4, a
// Ground-layer static box at x = 6 and an IgnoreRaycast box at x = 8. Every box is 1 m wide.
class Queries : public PhysicsTest {
protected:
    void SetUp() override {
        // The base fixture must be set up first so that errors raised while the row is built are
        // captured too.
        PhysicsTest::SetUp();
        GameObject* volume = StaticBox({2, 0, 0}, {1, 1, 1}, {}, "Volume");
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        car = DynamicBox({4, 0, 0}, {1, 1, 1}, 1.0f, {}, "Car");
        car->SetIsKinematic(true);
        car->gameObject()->SetLayer(kPlayer);
        StaticBox({6, 0, 0}, {1, 1, 1}, {}, "Road")->SetLayer(kGround);
        StaticBox({8, 0, 0}, {1, 1, 1}, {}, "Hidden")->SetLayer(2);
    }
    // A hit without a collider gives an empty name, so a wrong result fails a comparison instead
    // of dereferencing null.
    static std::string Name(const RaycastHit& hit) {
        return hit.collider() ? hit.collider()->gameObject()->name() : "";
    }

    Rigidbody* car = nullptr;
};

// One mask and trigger rule, with the object the ray should report. If the name is empty the ray
// must miss and the distance is not read.
struct MaskCase {
    int mask;
    QueryTriggerInteraction triggers;
    const char* first;
    float distance;
};

class RayMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, HitTheNearestColliderTheMaskAndTriggerRuleAllow) {
    const MaskCase c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, c.mask, c.triggers);
    if (!*c.first) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(Name(hit), c.first);
    EXPECT_NEAR(hit.distance(), c.distance, 1e-4f);
    // The ray starts at x = 0 and runs along +x, so the hit point's x equals the distance
    // travelled.
    EXPECT_NEAR(hit.point().x, c.distance, 1e-4f);
    // The normal points back towards the ray's origin, out of the box's -x face.
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-4f);
    // A box has no triangles, so the index is -1; mesh hits report 0 or higher.
    EXPECT_EQ(hit.triangleIndex(), -1);
}

// A near face is the box's centre less 0.5: 1.5, 3.5, 5.5 and 7.5. Ignoring triggers moves the
// first hit from the volume to the car, and a mask with only the ground bit lets the ray pass
// through both. The fifth mask also clears bit 0, the volume's layer, which leaves the
// IgnoreRaycast box. The last mask selects a layer that no box in the row was given.
INSTANTIATE_TEST_SUITE_P(
    , RayMasks,
    ::testing::Values(MaskCase{Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Volume",
                               1.5f},
                      MaskCase{Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Car", 3.5f},
                      MaskCase{1 << kGround, QueryTriggerInteraction::Collide, "Road", 5.5f},
                      MaskCase{(1 << kGround) | (1 << kPlayer), QueryTriggerInteraction::Ignore, "Car", 3.5f},
                      MaskCase{Physics::AllLayers & ~1 & ~(1 << kPlayer) & ~(1 << kGround),
                               QueryTriggerInteraction::Collide, "Hidden", 7.5f},
                      MaskCase{1 << 3, QueryTriggerInteraction::Collide, "", 0.0f}));

TEST_F(Queries, TheGlobalTriggerRuleAppliesWhenAQueryAsksForIt) {
    // This setting is global, not part of the fixture, so it is switched back on at the end. The
    // ray below passes neither a mask nor a trigger rule and therefore follows it.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(Name(hit), "Car");
    // The hit leads back to the body and transform of the object that owns the collider.
    EXPECT_EQ(hit.rigidbody(), car);
    EXPECT_EQ(hit.transform(), car->transform());
    Physics::SetQueriesHitTriggers(true);
}

struct BadRay {
    Vector3 origin, direction;
    float maxDistance;
};

class NoHit : public Queries, public ::testing::WithParamInterface<BadRay> {};

TEST_P(NoHit, DegenerateRaysFindNothing) {
    const BadRay c = GetParam();
    RaycastHit hit;
    // All layers and triggers are let in here, so a miss is due to the ray itself and not to
    // filtering.
    EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide));
    EXPECT_TRUE(Physics::RaycastAll(c.origin, c.direction, c.maxDistance).empty());
    EXPECT_FALSE(Physics::SphereCast(c.origin, 0.2f, c.direction, hit, c.maxDistance));
    EXPECT_FALSE(
        Physics::BoxCast(c.origin, {0.2f, 0.2f, 0.2f}, c.direction, Quaternion::identity(), c.maxDistance));
    // Bad input is turned away quietly: no error may be logged.
    EXPECT_TRUE(errors.empty());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// In the too-short case even the swept shapes miss: a length of 1 plus the sphere's radius or the
// box's half extent of 0.2 reaches x = 1.2, and the volume begins at 1.5. The last ray points
// towards -x, where the row has no box.
INSTANTIATE_TEST_SUITE_P(, NoHit,
                         ::testing::Values(BadRay{{0, 0, 0}, {0, 0, 0}, 100.0f},    // zero direction
                                           BadRay{{0, 0, 0}, {kNaN, 0, 0}, 100.0f}, // not a number
                                           BadRay{{kNaN, 0, 0}, {1, 0, 0}, 100.0f}, // nor here
                                           BadRay{{0, 0, 0}, {1, 0, 0}, -1.0f},     // negative length
                                           BadRay{{0, 0, 0}, {1, 0, 0}, 1.0f},      // too short
                                           BadRay{{0, 0, 0}, {-1, 0, 0}, 100.0f})); // nothing there

TEST_F(Queries, ARayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // x = 4 is the centre of the car's box, so the first collider ahead that the ray is not
    // already inside is the road.
    ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Road");
}

TEST_F(Queries, RaycastAllListsEachColliderOnceNearestFirst) {
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers,
                                                             QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 4u);
    const char* names[] = {"Volume", "Car", "Road", "Hidden"};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(Name(hits[i]), names[i]);
        // The boxes stand 2 m apart, so hit i lies at 1.5 + 2i: 1.5, 3.5, 5.5, 7.5.
        EXPECT_NEAR(hits[i].distance(), 1.5f + 2.0f * static_cast<float>(i), 1e-4f);
    }
    std::array<RaycastHit, 2> buffer;
    // Car, Road and Hidden all pass this filter, but the buffer holds two. The count returned is
    // the number written, and the two nearest are kept.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, buffer, 100.0f, Physics::AllLayers,
                                       QueryTriggerInteraction::Ignore),
              2);
    EXPECT_EQ(Name(buffer[0]), "Car");
    EXPECT_EQ(Name(buffer[1]), "Road");
}

// The shape's name selects the cast in the test body; a name that matches none of them leaves
// found false and fails the test.
struct CastCase {
    const char* shape;
    Vector3 start;
    float distance; // travelled before touching the Road box's -x face at x = 5.5
};

class ShapeCasts : public Queries, public ::testing::WithParamInterface<CastCase> {};

TEST_P(ShapeCasts, StopWhereTheShapeFirstTouches) {
    const CastCase c = GetParam();
    // Only the road is in the mask, so the shapes sweep through the volume and the car before it.
    const int mask = 1 << kGround;
    RaycastHit hit;
    bool found = false;
    const std::string shape = c.shape;
    if (shape == "sphere") found = Physics::SphereCast(c.start, 0.25f, {1, 0, 0}, hit, 100.0f, mask);
    // The cast takes half extents, so the leading face starts 0.25 ahead of the centre and touches
    // after 5.5 - 0.25 = 5.25.
    if (shape == "box")
        found = Physics::BoxCast(c.start, {0.25f, 0.1f, 0.1f}, {1, 0, 0}, hit, Quaternion::identity(), 100.0f,
                                 mask);
    if (shape == "turned box")
        found = Physics::BoxCast(c.start, {0.25f, 0.1f, 0.1f}, {1, 0, 0}, hit, Quaternion::Euler(0, 90, 0),
                                 100.0f, mask);
    // The two points are the centres of the capsule's end caps. It stands upright, so only the
    // radius of 0.2 counts along x: 5.5 - 0.2 = 5.3.
    if (shape == "capsule")
        found = Physics::CapsuleCast(c.start + Vector3(0, -0.3f, 0), c.start + Vector3(0, 0.3f, 0), 0.2f,
                                     {1, 0, 0}, hit, 100.0f, mask);
    ASSERT_TRUE(found);
    EXPECT_EQ(Name(hit), "Road");
    EXPECT_NEAR(hit.distance(), c.distance, 0.01f);
    // The reported point is where the surfaces touch, on the road's face, and not the centre of
    // the moved shape.
    EXPECT_NEAR(hit.point().x, 5.5f, 0.01f);
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(, ShapeCasts,
                         ::testing::Values(CastCase{"sphere", {0, 0, 0}, 5.25f},
                                           CastCase{"box", {0, 0.2f, 0}, 5.25f},
                                           // Turned a quarter about y the box is 0.2 m long along x.
                                           CastCase{"turned box", {0, 0, 0.2f}, 5.4f},
                                           CastCase{"capsule", {0, 0, 0}, 5.3f}));

TEST_F(Queries, AFlatBoxCastFindsTheGroundBelow) {
    // A box of zero height swept down, as a vehicle's probe does.
    StaticBox({0, -5.5f, 0}, {20, 1, 20}, {}, "Floor");
    RaycastHit hit;
    // The floor's top is at -5.5 + 0.5 = -5 and the box starts at -2. Having no height, it travels
    // the whole 3 m. The start also lies below the row, whose boxes end at y = -0.5.
    ASSERT_TRUE(Physics::BoxCast({0, -2, 0}, {1, 0, 1}, Vector3::down(), hit, Quaternion::identity(), 10.0f));
    EXPECT_EQ(Name(hit), "Floor");
    EXPECT_NEAR(hit.distance(), 3.0f, 0.01f);
    EXPECT_NEAR(hit.normal().y, 1.0f, 1e-3f);
}

TEST_F(Queries, OverlapsListWhatTouchesTheShape) {
    // The sphere spans x from 1.8 to 4.2. It reaches the volume, which ends at 2.5, and the car,
    // which begins at 3.5, but not the road at 5.5.
    std::vector<Collider*> found = Physics::OverlapSphere({3, 0, 0}, 1.2f);
    ASSERT_EQ(found.size(), 2u); // the volume and the car, in a fixed order
    EXPECT_EQ(found[0]->gameObject()->name(), "Volume");
    EXPECT_EQ(found[1]->gameObject()->name(), "Car");
    found = Physics::OverlapSphere({3, 0, 0}, 1.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->attachedRigidbody(), car);
    std::array<Collider*, 1> one{};
    // The box spans x from 3.8 to 6.2 and touches both car and road. With room for one, the call
    // returns 1; which of the two it stores is left open.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({5, 0, 0}, {1.2f, 0.1f, 0.1f}, one), 1);
    EXPECT_NE(one[0], nullptr);
    EXPECT_EQ(Physics::OverlapBox({5, 0, 0}, {1.2f, 0.1f, 0.1f}).size(), 2u);
    // A quarter turn about y swaps the x and z extents. The box then spans x from 4.9 to 5.1 and
    // fits in the gap between the car's end at 4.5 and the road's start at 5.5.
    EXPECT_TRUE(Physics::OverlapBox({5, 0, 0}, {1.2f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0)).empty());
    // The road's side face is at z = 0.5. A sphere of radius 0.3 at z = 0.7 reaches in to 0.4,
    // while at 0.9 it stops at 0.6.
    EXPECT_TRUE(Physics::CheckSphere({6, 0, 0.7f}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({6, 0, 0.9f}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({8, 0, 0}, 0.3f)); // IgnoreRaycast is not in the default mask
}

TEST_F(Queries, QueriesSeeMovedCollidersAfterASyncOnly) {
    GameObject* road = GameObject::Find("Road");
    road->transform()->SetPosition({6, 10, 0});
    RaycastHit hit;
    // The transform has moved but the physics scene has not been told, so the ray still finds the
    // box at its old place.
    EXPECT_TRUE(Physics::Raycast({6, 5, 0}, Vector3::down(), hit, 10.0f, 1 << kGround));
    Physics::SyncTransforms();
    // After the sync the box is at y = 10, above the start of a ray that points down.
    EXPECT_FALSE(Physics::Raycast({6, 5, 0}, Vector3::down(), hit, 10.0f, 1 << kGround));
    Physics::SetAutoSyncTransforms(true);
    road->transform()->SetPosition({6, 0, 0});
    // With automatic syncing on, the query picks up the move back without an explicit call.
    EXPECT_TRUE(Physics::Raycast({6, 5, 0}, Vector3::down(), hit, 10.0f, 1 << kGround));
}

TEST_F(Queries, CollidersKnowTheirBoundsAndNearestPoints) {
    auto* road = GameObject::Find("Road")->GetComponent<BoxCollider>();
    const Bounds b = road->bounds();
    EXPECT_EQ(b.center, Vector3(6, 0, 0));
    EXPECT_EQ(b.size(), Vector3(1, 1, 1));
    // Each coordinate is clamped to the box: y = 5 comes down to the top face at 0.5. A point
    // already inside is returned unchanged, as the next check shows.
    EXPECT_EQ(road->ClosestPoint({6, 5, 0}), Vector3(6, 0.5f, 0));
    EXPECT_EQ(road->ClosestPoint({6.1f, 0.1f, 0}), Vector3(6.1f, 0.1f, 0)); // inside
    EXPECT_EQ(road->ClosestPointOnBounds({9, 9, 9}), Vector3(6.5f, 0.5f, 0.5f));

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 10, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(2.0f);
    // The point lies straight above the centre, so the answer is the centre's height plus the
    // radius: 10 + 2 = 12.
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->ClosestPoint({0, 20, 0}), Vector3(0, 12, 0));

    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({0, 30, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    // Direction 2 lays the capsule along z, as the bounds of 1 x 1 x 4 below confirm.
    capsule->SetDirection(2);
    capsule->SetHeight(4.0f);
    // The height of 4 includes the caps of radius 0.5, so the inner segment runs from z = -1.5 to
    // 1.5. z = 1 falls within it, and the nearest point is 0.5 straight above the axis.
    EXPECT_EQ(capsule->ClosestPoint({0, 40, 1}), Vector3(0, 30.5f, 1));
    // Past the segment's end the cap decides: 1.5 + 0.5 = 2.
    EXPECT_EQ(capsule->ClosestPoint({0, 30, 9}), Vector3(0, 30, 2));
    EXPECT_EQ(capsule->bounds().size(), Vector3(1, 1, 4));
}

// ---- meshes -------------------------------------------------------------------------------------

// A 10 x 10 square on y = 0 made of two triangles, facing up; uv runs with (x, z) / 10 and uv3
// carries (2 z, x) so the two channels differ.
std::shared_ptr<PhysicsMeshData> TexturedSquare() {
    auto mesh = std::make_shared<PhysicsMeshData>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    // The square is split along x = z. Triangle 0 covers the side where z is larger and triangle 1
    // the side where x is larger. The winding order makes both face up; reversing it would turn
    // the front downwards.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    // Both channels get one entry per vertex, in vertex order, since a hit blends the values of
    // its triangle's three corners.
    for (const Vector3& v : mesh->vertices) {
        mesh->uv.push_back({v.x / 10.0f, v.z / 10.0f});
        mesh->uv3.push_back({2.0f * v.z, v.x});
    }
    return mesh;
}

struct UvCase {
    float x, z;
    int triangle;
};

class TexturedMesh : public PhysicsTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(TexturedMesh, RayHitsReportTheTriangleAndTheInterpolatedTextureCoordinates) {
    GameObject* track = GameObject::Create("Track");
    track->AddComponent<MeshCollider>()->SetSharedMesh(TexturedSquare());
    const UvCase c = GetParam();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({c.x, 5, c.z}, Vector3::down(), hit));
    EXPECT_EQ(hit.triangleIndex(), c.triangle);
    EXPECT_NEAR(hit.distance(), 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal().y, 1.0f, 1e-5f);
    // For x = 2.5 and z = 7.5 the first channel gives (0.25, 0.75) and the third (15, 2.5), so
    // reading the wrong channel or swapping the axes shows up.
    EXPECT_NEAR(hit.textureCoord().x, c.x / 10.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord().y, c.z / 10.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord3().x, 2.0f * c.z, 1e-3f);
    EXPECT_NEAR(hit.textureCoord3().y, c.x, 1e-3f);
}

// The points keep off the diagonal x = z, where either triangle could be the one reported.
INSTANTIATE_TEST_SUITE_P(, TexturedMesh,
                         ::testing::Values(UvCase{1, 9, 0}, UvCase{2.5f, 7.5f, 0}, UvCase{9, 1, 1},
                                           UvCase{6.25f, 3.75f, 1}));

TEST_F(PhysicsTest, MeshesAreHitFromTheirFrontOnly) {
    GameObject* track = GameObject::Create("Track");
    track->AddComponent<MeshCollider>()->SetSharedMesh(TexturedSquare());
    // The ray comes from below and meets the backs of the triangles. The second ray hits the same
    // spot from above, so the mesh is there and only the side differs.
    EXPECT_FALSE(Physics::Raycast({5, -5, 5}, Vector3::up()));
    EXPECT_TRUE(Physics::Raycast({5, 5, 5}, Vector3::down()));
}

TEST_F(PhysicsTest, AScaledMovedMeshStillReportsItsTextureCoordinates) {
    GameObject* track = GameObject::Create("Track");
    track->transform()->SetPosition({100, 0, 0});
    track->transform()->SetLocalScale({2, 1, 2});
    track->AddComponent<MeshCollider>()->SetSharedMesh(TexturedSquare());
    RaycastHit hit;
    // In the mesh's own space the point is ((104 - 100) / 2, 18 / 2) = (2, 9), hence the
    // coordinates (0.2, 0.9) and, with z larger than x, triangle 0.
    ASSERT_TRUE(Physics::Raycast({104, 5, 18}, Vector3::down(), hit));
    EXPECT_NEAR(hit.textureCoord().x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord().y, 0.9f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex(), 0);
}

TEST_F(PhysicsTest, ABodyComesToRestOnAMesh) {
    GameObject* track = GameObject::Create("Track");
    track->AddComponent<MeshCollider>()->SetSharedMesh(TexturedSquare());
    Rigidbody* box = DynamicBox({5, 1, 5}, {1, 1, 1});
    Steps(100);
    // The 1 m box rests with its centre half a metre above the surface at y = 0.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, AConvexMeshCollidesLikeItsHull) {
    auto pyramid = std::make_shared<PhysicsMeshData>();
    // The base lies at y = 0 in the mesh's own space and the tip at y = 2. An object resting on
    // its base therefore has its origin at ground height.
    pyramid->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}};
    pyramid->triangles = {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
    Ground();
    GameObject* go = GameObject::Create("Pyramid");
    go->transform()->SetPosition({0, 3, 0});
    auto* hull = go->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    hull->SetSharedMesh(pyramid);
    go->AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 0.03f);
    // Measured from where the object came to rest, so the check covers the tip's height over the
    // base and not small errors in the landing.
    EXPECT_NEAR(hull->ClosestPoint({0, 10, 0}).y, go->transform()->position().y + 2.0f, 0.03f);
}

class DegenerateMesh : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(DegenerateMesh, IsReportedAndLeftOutOfTheScene) {
    // A fresh square for each case, so the damage done below does not carry over to the others.
    auto mesh = TexturedSquare();
    switch (GetParam()) {
    case 0:
        mesh->triangles.clear();
        break;
    case 1:
        // The square has four vertices, so valid indices are 0 to 3.
        mesh->triangles[4] = 7;
        break;
    case 2:
        mesh->vertices[2].y = kNaN;
        break;
    case 3:
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
        break; // all in a line
    case 4:
        // Leaves five indices, which do not divide into triangles.
        mesh->triangles.pop_back();
        break;
    case 5:
        // Leaves three entries for four vertices, so one corner has no third-channel coordinate.
        mesh->uv3.pop_back();
        break;
    }
    GameObject* track = GameObject::Create("Track");
    track->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    // The fault must be reported just once, as soon as the mesh is assigned and before any step.
    // Stopping here also guards the access to errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("degenerate"), std::string::npos) << errors[0];
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, Vector3::down()));
    Steps(2); // and stepping is fine
    // The same component recovers once it is given a good mesh; a refusal does not stick.
    track->GetComponent<MeshCollider>()->SetSharedMesh(TexturedSquare());
    EXPECT_TRUE(Physics::Raycast({5, 5, 5}, Vector3::down()));
}

// The end of the range is excluded, so this runs cases 0 to 5. Raise it when a case is added to
// the switch, or the new one will not run.
INSTANTIATE_TEST_SUITE_P(, DegenerateMesh, ::testing::Range(0, 6));

} // namespace
