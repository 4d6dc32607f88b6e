// Real frames rendered headless and read back: lighting, culling masks, property blocks, fog, faces.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace Engine::Testing {
namespace {

// Draws small scenes into a headless frame and judges the renderer by single pixels read back from
// it. Tests place cameras, lights and primitives, call RenderFrame, and compare the centre, a
// corner or a point between them with the expected colour. Many then change one setting and render
// again, so that the first frame serves as the control for the second. Fog and ambient light are
// global settings, not part of a camera or an object. A parameterised fixture further down runs
// one check for several shapes and directions of view.
class Rendering : public RenderTest {};

TEST_F(Rendering, LitRedCubeIsRedInTheMiddleAndTheClearColourAtTheCorners) {
    const Color background{0.0f, 0.25f, 0.5f, 1.0f};
    MakeCamera({0, 0, -3}, {0, 0, 0}, background);
    // The light travels mainly along +Z, the way the camera looks, so it falls on the cube's
    // visible face. It does so at a slant, which is why the red is checked with loose limits.
    MakeSun({0.3f, -0.5f, 1.0f});
    MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::red(), "Engine/Lit");
    RenderFrame();

    const Color32 centre = ScreenPixel(Width / 2, Height / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
    const Color32 clear = Color32::FromColor(background);
    // Only the first element names its type; the braced ones after it are converted to the same
    // pair.
    for (auto [x, y] : {std::pair{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}})
        EXPECT_TRUE(Near(ScreenPixel(x, y), clear, 2)) << "corner " << x << ", " << y;
}

TEST_F(Rendering, LightFacingTheCubeMakesItBrighterThanLightFromBehind) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    // Shines along the camera's view, straight onto the face that the camera sees. Turned to -Z
    // later, it reaches the far side instead.
    GameObject* sun = MakeSun({0, 0, 1});
    MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white(), "Engine/Lit");
    RenderFrame();
    const int lit = ScreenPixel(Width / 2, Height / 2).r;
    sun->transform()->SetForward({0, 0, -1});
    RenderFrame();
    const int unlit = ScreenPixel(Width / 2, Height / 2).r;
    EXPECT_GT(lit, unlit + 100);
    // Facing away from the light only the ambient light remains.
    EXPECT_NEAR(unlit, RenderSettings::ambientLight().r * 255.0f, 6);
}

TEST_F(Rendering, CullingMaskHidesALayer) {
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* cube = MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::green());
    cube->SetLayer(8);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 255, 0, 255}));

    // The mask has one bit per layer, so this keeps every layer except 8.
    camera->SetCullingMask(~(1 << 8));
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255}));
    // Visibility follows from the last frame: no camera drew the cube, so it counts as not visible
    // although it is still in the scene.
    EXPECT_FALSE(cube->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(Rendering, PropertyBlockRecoloursOneOfTwoRenderersSharingAMaterial) {
    MakeCamera({0, 0, -4}, {0, 0, 0});
    auto shared = Material::Create("Engine/Unlit");
    shared->SetColor(Color::white());
    GameObject* left = MakePrimitive(PrimitiveType::Cube, {-1, 0, 0}, Color::white());
    GameObject* right = MakePrimitive(PrimitiveType::Cube, {1, 0, 0}, Color::white());
    // Replaces the materials that the cubes were made with, so both now refer to one object and a
    // change to it would show on both.
    left->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    right->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::blue());
    // The block overrides _Color for this renderer alone, on top of the shared material.
    right->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    RenderFrame();

    // The camera looks along +Z, so world +X is on the screen's right.
    const int y = Height / 2;
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 - 12, y), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 + 12, y), {0, 0, 255, 255}));
    // The override must not be written into the material, or the left cube would turn blue too.
    EXPECT_EQ(shared->color(), Color::white());

    // Null takes the override away, and the material's white shows again at the next frame.
    right->GetComponent<MeshRenderer>()->SetPropertyBlock(nullptr);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 + 12, y), {255, 255, 255, 255}));
}

TEST_F(Rendering, FogDarkensAFarObjectMoreThanANearOne) {
    MakeCamera({0, 0, -2}, {0, 0, 10});
    MakePrimitive(PrimitiveType::Cube, {-1.2f, 0, 2}, Color::white());
    // Five times as large, so that it still covers the sampled pixel from afar, and moved to the
    // right so that the near cube does not hide it.
    GameObject* far = MakePrimitive(PrimitiveType::Cube, {4.0f, 0, 16}, Color::white());
    far->transform()->SetLocalScale({5, 5, 5});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::black());
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(1.0f);
    // Linear fog leaves (end - distance) / (end - start) of the colour. The near cube's front is
    // 3.5 from the camera: 26.5 / 29, about 0.91. The far one's front is 15.5 away: 14.5 / 29 =
    // 0.5. Both lie between start and end, so neither is untouched or wholly swallowed.
    RenderSettings::SetFogEndDistance(30.0f);
    RenderFrame();

    const Color32 nearPixel = ScreenPixel(Width / 2 - 14, Height / 2);
    const Color32 farPixel = ScreenPixel(Width / 2 + 10, Height / 2);
    EXPECT_GT(nearPixel.r, 180);
    EXPECT_GT(farPixel.r, 30) << "the far cube is still drawn";
    EXPECT_LT(farPixel.r + 60, nearPixel.r);
}

// Each primitive is seen (its front faces drawn) from all six directions.
struct ViewCase {
    PrimitiveType type;
    Vector3 eye;
};

class PrimitiveFaces : public RenderTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PrimitiveFaces, AreFrontFacingFromOutside) {
    const ViewCase& c = GetParam();
    MakeCamera(c.eye, {0, 0, 0});
    MakePrimitive(c.type, {0, 0, 0}, Color::white());
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
}

std::vector<ViewCase> AllViews() {
    std::vector<ViewCase> cases;
    // The views from above and below are moved by 0.01, because looking exactly along the vertical
    // is parallel to the up direction and leaves the camera's roll undefined.
    const Vector3 eyes[] = {{0, 0, -3}, {0, 0, 3}, {-3, 0, 0}, {3, 0, 0}, {0.01f, 3, 0}, {0.01f, -3, 0}};
    // Three shapes seen from six sides give 18 cases.
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder})
        for (const Vector3& eye : eyes)
            cases.push_back({type, eye});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, PrimitiveFaces, ::testing::ValuesIn(AllViews()));

TEST_F(Rendering, BackFacesAreCulledSoAPlaneIsSeenFromAboveOnly) {
    Camera* camera = MakeCamera({0, 3, 0.01f}, {0, 0, 0});
    MakePrimitive(PrimitiveType::Plane, {0, 0, 0}, Color::white());
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
    camera->transform()->SetPosition({0, -3, 0.01f});
    // Has to follow the move, since the direction is worked out from the current position.
    camera->transform()->LookAt(Vector3::zero());
    RenderFrame();
    // From below, the plane shows its back face, which is culled, so the black clear colour
    // remains.
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255}));
}

TEST_F(Rendering, MirroredObjectsStillShowTheirOutside) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* cube = MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white());
    // A negative scale on one axis reverses the winding of the triangles as seen on screen, so the
    // outside would count as back faces unless the renderer allows for it.
    cube->transform()->SetLocalScale({-1, 1, 1});
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
}

TEST_F(Rendering, CamerasDrawInOrderOfDepth) {
    Camera* back = MakeCamera({0, 0, -3}, {0, 0, 0});
    Camera* front = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::green());
    // The depths go against the order of creation: the green camera was made last, so black in the
    // corner shows that depth decides.
    back->SetDepth(5);
    front->SetDepth(-5);
    RenderFrame();
    // The camera of higher depth renders last and clears over the other.
    EXPECT_TRUE(Near(ScreenPixel(1, 1), {0, 0, 0, 255}));
    front->SetDepth(10);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(1, 1), {0, 255, 0, 255}));
}

TEST_F(Rendering, ViewportRectLimitsWhereACameraDraws) {
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    // Position and size are fractions of the screen, so this is the right half; the left stays
    // black because no camera clears or draws there.
    camera->SetRect({0.5f, 0, 0.5f, 1});
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width - 2, 2), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(2, 2), {0, 0, 0, 255}));
}

TEST_F(Rendering, DepthOnlyClearKeepsTheEarlierCamerasImage) {
    MakeCamera({0, 0, -3}, {0, 0, 0}, Color::blue())->SetDepth(0);
    Camera* overlay = MakeCamera({0, 0, -3}, {0, 0, 0});
    overlay->SetDepth(1);
    // Clears the depth but not the colour, so the blue of the first camera survives wherever this
    // one draws nothing, as in the corner.
    overlay->SetClearFlags(CameraClearFlags::Depth);
    MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white());
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(1, 1), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
}

} // namespace
} // namespace Engine::Testing
