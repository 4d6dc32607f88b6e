// Run-time meshes: channels, triangles, normals, bounds, combining and primitives.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {
namespace {

// A unit quad in the XY plane facing -Z (clockwise seen from -Z).
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    // Seen from -Z the corners run clockwise. For the first triangle, (0, 1, 0) x (1, 1, 0) = (0,
    // 0, -1), so the face points to -Z, which is Vector3::back().
    const std::array<Vector3, 4> v = {Vector3{0, 0, 0}, Vector3{0, 1, 0}, Vector3{1, 1, 0}, Vector3{1, 0, 0}};
    mesh->SetVertices(v);
    const std::array<int, 6> t = {0, 1, 2, 0, 2, 3};
    // The vertices have to be set first, because SetTriangles checks its indices against the
    // vertex count.
    mesh->SetTriangles(t);
    return mesh;
}

TEST(Mesh, RecalculateNormalsPointsOutOfTheClockwiseSide) {
    auto mesh = Quad();
    mesh->RecalculateNormals();
    // One normal per vertex, not per triangle: the two triangles share corners 0 and 2, so there
    // are four and not six.
    ASSERT_EQ(mesh->normals().size(), 4u);
    for (const Vector3& n : mesh->normals())
        EXPECT_EQ(n, Vector3::back());
}

TEST(Mesh, SetTrianglesRefusesBadIndexLists) {
    auto mesh = Quad();
    // With four vertices the last valid index is 3, so 4 is one too far. The second list fails
    // because its length is not a multiple of three.
    const std::array<int, 3> outside = {0, 1, 4};
    const std::array<int, 2> notTriangles = {0, 1};
    EXPECT_FALSE(mesh->SetTriangles(outside, 0));
    EXPECT_FALSE(mesh->SetTriangles(notTriangles, 0));
    EXPECT_FALSE(mesh->SetTriangles(std::array<int, 3>{0, 1, 2}, 1)) << "no second sub-mesh yet";
    EXPECT_EQ(mesh->GetTriangles(0).size(), 6u) << "the old triangles stay";
    // Sub-meshes have to be counted in before they can be filled. After that triangles() joins the
    // lists of both: 6 + 3 = 9 indices.
    mesh->SetSubMeshCount(2);
    EXPECT_TRUE(mesh->SetTriangles(std::array<int, 3>{0, 1, 2}, 1));
    EXPECT_EQ(mesh->triangles().size(), 9u);
}

TEST(Mesh, BoundsFollowTheVertices) {
    auto mesh = Quad();
    // Quad() never calls RecalculateBounds, so the bounds are already right after the vertices and
    // triangles are set.
    EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 0));
    const std::array<Vector3, 4> moved = {Vector3{-2, 0, 0}, Vector3{0, 3, 0}, Vector3{1, 1, 5},
                                          Vector3{1, 0, 0}};
    mesh->SetVertices(moved);
    // Each axis is taken on its own, so the corners need not be vertices: x runs from -2 to 1, y
    // from 0 to 3 and z from 0 to 5.
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->bounds().min(), Vector3(-2, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 3, 5));
}

TEST(Mesh, ClearEmptiesEverything) {
    auto mesh = Quad();
    // Kept so that the clear can be seen as a change: the version number must differ afterwards.
    const std::uint32_t before = mesh->version();
    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->subMeshCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_NE(mesh->version(), before);
}

TEST(Mesh, ColoursReadBackAsFloatsAndBytes) {
    auto mesh = Quad();
    const std::array<Color32, 4> colors = {Color32{255, 0, 0, 255}, Color32{0, 255, 0, 128}, Color32{},
                                           Color32{}};
    // Bytes and floats are two views of one channel: 255 reads as 1.0, and an alpha of 128 has to
    // survive the way back exactly.
    mesh->SetColors32(colors);
    EXPECT_EQ(mesh->colors()[0], Color::red());
    EXPECT_EQ(mesh->colors32()[1], (Color32{0, 255, 0, 128}));
}

TEST(Mesh, CombineMergedPlacesEachPartByItsMatrix) {
    auto quad = Quad();
    quad->SetUV(std::array<Vector2, 4>{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}});
    const std::array<CombineInstance, 2> parts = {CombineInstance{quad, Matrix4x4::identity(), 0},
                                                  CombineInstance{quad, Matrix4x4::Translate({10, 0, 0}), 0}};
    Mesh combined;
    combined.CombineMeshes(parts, true, true);
    EXPECT_EQ(combined.vertexCount(), 8);
    ASSERT_EQ(combined.subMeshCount(), 1);
    EXPECT_EQ(combined.GetTriangles(0).size(), 12u);
    // The parts' vertices are laid end to end, so 4 is the second quad's first corner, (0, 0, 0)
    // moved by 10. Its first index, 0, becomes 0 + 4 at place 6, and the far corner lands at x = 1
    // + 10 = 11.
    EXPECT_EQ(combined.vertices()[4], Vector3(10, 0, 0));
    EXPECT_EQ(combined.GetTriangles(0)[6], 4) << "the second part's indices are offset";
    EXPECT_EQ(combined.uv().size(), 8u);
    EXPECT_EQ(combined.bounds().max(), Vector3(11, 1, 0));
}

TEST(Mesh, CombineUnmergedKeepsOneSubMeshPerPart) {
    auto quad = Quad();
    const std::array<CombineInstance, 3> parts = {
        CombineInstance{quad, {}, 0}, CombineInstance{nullptr, {}, 0}, CombineInstance{quad, {}, 0}};
    Mesh combined;
    // With the first flag false each part keeps its own sub-mesh, but they share one vertex list,
    // so the second quad's indices still start at 4. The null part takes up neither a sub-mesh nor
    // any vertices.
    combined.CombineMeshes(parts, false, false);
    EXPECT_EQ(combined.subMeshCount(), 2) << "a missing mesh is skipped";
    EXPECT_EQ(combined.GetTriangles(1)[0], 4);
}

TEST(Mesh, CombineWithAMirroringMatrixKeepsFacesOutwards) {
    auto quad = Quad();
    quad->RecalculateNormals();
    // Negating x reverses the winding: the first triangle's cross product would turn from (0, 0,
    // -1) to (0, 0, 1). The combine has to turn the index order round as well, or the quad would
    // face away.
    const std::array<CombineInstance, 1> parts = {CombineInstance{quad, Matrix4x4::Scale({-1, 1, 1}), 0}};
    Mesh combined;
    combined.CombineMeshes(parts);
    const auto& v = combined.vertices();
    const auto& t = combined.GetTriangles(0);
    // Worked out from the indices, as the stored normal could be right while the winding is wrong.
    const Vector3 face = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(Vector3::Dot(face, Vector3::back()), 0.0f);
    EXPECT_EQ(combined.normals()[0], Vector3::back());
}

TEST(Mesh, CombineFillsChannelsSomePartsLack) {
    auto plain = Quad();
    auto coloured = Quad();
    coloured->SetColors(std::array<Color, 4>{Color::red(), Color::red(), Color::red(), Color::red()});
    const std::array<CombineInstance, 2> parts = {CombineInstance{plain, {}, 0},
                                                  CombineInstance{coloured, {}, 0}};
    Mesh combined;
    combined.CombineMeshes(parts);
    // A channel must cover all the vertices once one part has it. The plain quad's four are filled
    // with white, and the coloured quad's own begin at 4.
    ASSERT_EQ(combined.colors().size(), 8u);
    EXPECT_EQ(combined.colors()[0], Color::white());
    EXPECT_EQ(combined.colors()[4], Color::red());
}

TEST(Mesh, CopyIsIndependent) {
    auto quad = Quad();
    Mesh copy(*quad);
    copy.SetVertices(std::array<Vector3, 1>{Vector3{5, 5, 5}});
    EXPECT_EQ(quad->vertexCount(), 4);
}

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(PrimitiveShapes, AreClosedAroundTheirCentreWithOutwardFaces) {
    auto mesh = Mesh::GetPrimitive(GetParam());
    ASSERT_NE(mesh, nullptr);
    const auto& v = mesh->vertices();
    const auto& t = mesh->GetTriangles(0);
    // Without this an empty mesh would pass, since the loop would have nothing to check.
    ASSERT_FALSE(t.empty());
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        // The shapes are convex and centred on the origin, so the centroid itself points outwards
        // and a positive dot product means an outward face. A triangle of no area gives exactly 0
        // and fails too.
        EXPECT_GT(Vector3::Dot(face, centroid), 0.0f) << "triangle " << i / 3;
    }
    EXPECT_EQ(mesh->normals().size(), v.size());
    EXPECT_EQ(mesh->uv().size(), v.size());
}

// Plane and Quad cannot use this check: they lie in a plane through the origin, where the dot
// product is 0. PlaneAndQuadFaceUpAndBack tests them against a fixed direction.
INSTANTIATE_TEST_SUITE_P(, PrimitiveShapes,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder));

// Every shape a scene can name is made, the size its comment gives.
TEST(Mesh, EveryPrimitiveShapeIsMadeAtItsSize) {
    const std::pair<PrimitiveType, Vector3> shapes[] = {
        {PrimitiveType::Sphere, {1, 1, 1}},   {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& [type, size] : shapes) {
        const auto mesh = Mesh::GetPrimitive(type);
        ASSERT_NE(mesh, nullptr) << static_cast<int>(type);
        EXPECT_GT(mesh->GetTriangles(0).size(), 0u) << mesh->name();
        // Measured as a distance with a small tolerance, because the round shapes' points are
        // computed and need not land exactly on the size.
        EXPECT_LT(Vector3::Distance(mesh->bounds().size(), size), 1e-4f) << mesh->name();
        EXPECT_LT(Vector3::Distance(mesh->bounds().center, Vector3::zero()), 1e-4f) << mesh->name();
    }
}

// The capsule is round: every point lies half a metre from the segment between its caps' centres,
// and its normals point away from that segment.
TEST(Mesh, ACapsuleIsHalfAMetreFromItsAxisAllOver) {
    const auto mesh = Mesh::GetPrimitive(PrimitiveType::Capsule);
    ASSERT_NE(mesh, nullptr);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    for (size_t i = 0; i < v.size(); ++i) {
        // The nearest point of the segment: a vertex at y = 0.8 is measured from the upper cap's
        // centre at 0.5, one at y = 0.2 from the axis at its own height.
        const Vector3 onAxis{0, std::clamp(v[i].y, -0.5f, 0.5f), 0};
        EXPECT_NEAR(Vector3::Distance(v[i], onAxis), 0.5f, 1e-4f) << i;
        // The offset is 0.5 long, so a unit normal straight along it gives 0.5. Above 0.49 the two
        // are within about 11 degrees of each other.
        EXPECT_GT(Vector3::Dot(n[i], v[i] - onAxis), 0.49f) << i;
    }
}

TEST(Mesh, PlaneAndQuadFaceUpAndBack) {
    auto plane = Mesh::GetPrimitive(PrimitiveType::Plane);
    EXPECT_EQ(plane->bounds().size(), Vector3(10, 0, 10));
    auto quad = Mesh::GetPrimitive(PrimitiveType::Quad);
    EXPECT_EQ(quad->bounds().size(), Vector3(1, 1, 0));
    // Each flat shape is paired with the side it must be seen from, and each of its triangles is
    // checked against that side.
    for (auto [mesh, outward] : {std::pair{plane, Vector3::up()}, {quad, Vector3::back()}}) {
        const auto& v = mesh->vertices();
        const auto& t = mesh->GetTriangles(0);
        for (size_t i = 0; i < t.size(); i += 3)
            EXPECT_GT(Vector3::Dot(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]), outward),
                      0.0f);
    }
}

} // namespace
} // namespace Engine
