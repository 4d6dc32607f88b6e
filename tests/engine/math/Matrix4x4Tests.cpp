/*
 * Checks the 4x4 matrix against results worked out another way, through quaternion and vector
 * arithmetic or by hand. One fixture builds a matrix from position, rotation and scale and runs
 * the same rows through transforming points, inverting and decomposing. The remaining tests fix
 * the conventions other code relies on: column-major storage, the right operand applied first, and
 * projections onto OpenGL clip space.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using MathTest::Near;
using MathTest::SameRotation;

// The rotation is in Euler angles, in degrees.
struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

class TrsMatrix : public ::testing::TestWithParam<TrsCase> {
protected:
    Quaternion Rotation() const { return Quaternion::Euler(GetParam().euler); }
    Matrix4x4 Trs() const { return Matrix4x4::TRS(GetParam().position, Rotation(), GetParam().scale); }
};

TEST_P(TrsMatrix, ScalesThenRotatesThenTranslatesPoints) {
    const auto& c = GetParam();
    Matrix4x4 m = Trs();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 3}, Vector3{-0.5f, 4, 0.25f}}) {
        // The expected point comes from quaternion and vector operations alone, so a mistake in
        // the matrix code cannot hide in both sides.
        Vector3 expected = c.position + Rotation() * Vector3::Scale(c.scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        // Directions take scale and rotation but not the position.
        EXPECT_TRUE(Near(m.MultiplyVector(p), Rotation() * Vector3::Scale(c.scale, p)));
    }
    EXPECT_TRUE(m ==
                Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(Rotation()) * Matrix4x4::Scale(c.scale));
}

TEST_P(TrsMatrix, InverseUndoesItAndDeterminantIsTheVolumeScale) {
    const auto& c = GetParam();
    Matrix4x4 m = Trs();
    Matrix4x4 product = m.inverse() * m;
    // The tolerance is wider here because positions as large as 2000 magnify rounding in the
    // inverse.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-3f) << "element " << i;
    Vector3 p{3, -1, 2};
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    // A mirrored scale gives a negative determinant: 2 * 3 * -4 = -24.
    EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
}

TEST_P(TrsMatrix, DecomposesIntoAnEquivalentTrs) {
    const auto& c = GetParam();
    Matrix4x4 m = Trs();
    EXPECT_TRUE(Near(m.GetPosition(), c.position));
    Matrix4x4 rebuilt = Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale());
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rebuilt.m[i], m.m[i], 1e-4f) << "element " << i;
    // With a negative scale the split is not unique, since a flip of one axis can be traded for a
    // rotation and a flip of another. Those rows are judged by the rebuilt matrix above.
    if (c.scale.x > 0 && c.scale.y > 0 && c.scale.z > 0) {
        EXPECT_TRUE(SameRotation(m.rotation(), Rotation()));
        EXPECT_TRUE(Near(m.lossyScale(), c.scale));
    }
}

INSTANTIATE_TEST_SUITE_P(, TrsMatrix,
                         ::testing::Values(TrsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           TrsCase{{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
                                           TrsCase{{-100, 5, 2000}, {-80, 170, 5}, {0.5f, 0.5f, 0.5f}},
                                           TrsCase{{1, 2, 3}, {10, 20, 30}, {2, 3, -4}}));

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // An element sits at row + 4 * column, so the translation in column 3 starts at 12.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    Matrix4x4 m = Matrix4x4::zero();
    m.SetColumn(1, {1, 2, 3, 4});
    m.SetRow(3, {9, 8, 7, 6});
    EXPECT_EQ(m.m[4], 1.0f);
    // Index 7 is row 3, column 1: SetColumn put 4 there and SetRow then replaced it with 8.
    EXPECT_EQ(m.m[7], 8.0f); // the row write wins where they cross
    EXPECT_TRUE(m.GetRow(3) == Vector4({9, 8, 7, 6}));
    EXPECT_TRUE(m.transpose().GetColumn(3) == Vector4({9, 8, 7, 6}));
    // Valid indexes are 0 to 3.
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
}

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst) {
    Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(45, 0, 0), {2, 2, 2});
    Vector3 p{1, 2, 3};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // The fourth component is 1 so that the translation counts; with 0 it would drop out.
    Vector4 h = (a * b) * Vector4{p.x, p.y, p.z, 1};
    EXPECT_TRUE(Near(Vector3::FromVector4(h), a.MultiplyPoint(b.MultiplyPoint(p))));
}

TEST(Matrix4x4, SingularMatrixHasZeroInverse) {
    // Flattening y loses information, so no inverse exists; the zero matrix is the agreed answer.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_TRUE(flat.inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, -10}, {10, 0, -10}, Vector3::up());
    EXPECT_TRUE(Near(m.GetPosition(), {0, 0, -10}));
    // The target lies 10 units along +X from the position, so the object's forward axis must turn
    // onto world right.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up()), Vector3::up()));
}

struct ClipCase {
    Vector3 local; // in front of the camera, camera space (+Z forward)
    Vector3 clip;  // normalized device coordinates
};

class PerspectiveCamera : public ::testing::TestWithParam<ClipCase> {};

// A camera placed in the left-handed world, looking down its +Z; the view matrix flips Z.
TEST_P(PerspectiveCamera, MapsTheFrustumOntoOpenGlClipSpace) {
    const auto& c = GetParam();
    Vector3 position{5, 1, -3};
    Quaternion rotation = Quaternion::Euler(0, 90, 0);
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(position, rotation, Vector3::one());
    // The flip stands on the left and so acts after the inverse, in camera space; on the right it
    // would mirror the world instead.
    Matrix4x4 worldToCamera = Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
    Matrix4x4 projection = Matrix4x4::Perspective(90, 2.0f, 0.5f, 100);
    Vector3 world = position + rotation * c.local;
    EXPECT_TRUE(Near((projection * worldToCamera).MultiplyPoint(world), c.clip, 1e-3f));
}

// Near and far depth map to -1 and 1, but not linearly: at depth 50 the result is 100.5 / 99.5 -
// 100 / (99.5 * 50) = 0.98995.
INSTANTIATE_TEST_SUITE_P(, PerspectiveCamera,
                         ::testing::Values(ClipCase{{0, 0, 0.5f}, {0, 0, -1}},
                                           ClipCase{{0, 0, 100}, {0, 0, 1}},
                                           // 90 degrees vertically, aspect 2: the edges at depth d are
                                           // at y = +-d and x = +-2d; +X is the right of the screen.
                                           ClipCase{{1, 0, 0.5f}, {1, 0, -1}},
                                           ClipCase{{0, -50, 50}, {0, -1, 0.98995f}}));

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 10);
    // Points are in view space looking down -Z, so the near distance 0.1 is z = -0.1 and maps to
    // -1.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -2, -0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, 2, -10}), {1, 1, 1}));
}

} // namespace
} // namespace Engine
