/*
 * Keeps one headless surface in a function-local slot and builds each rendering test on it. SetUp
 * borrows the surface, sets the quality and then creates the world; the helpers fill small scenes,
 * and the pixel readers copy one texel back through a 1x1 texture. Which target is read depends on
 * the active render texture, which is shared state: null means the screen.
 */
#include "RenderTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Testing {

namespace {
std::unique_ptr<HeadlessSurface>& SurfaceSlot() {
    static std::unique_ptr<HeadlessSurface> surface;
    return surface;
}
} // namespace

// Opens the surface on the first call and afterwards resizes the one it has, so suites of
// different sizes can share it. A failed open leaves the slot empty, and the next call tries
// again. The slot keeps ownership: the returned pointer dangles once CloseSharedSurface has run.
HeadlessSurface* SharedSurface(int width, int height) {
    std::unique_ptr<HeadlessSurface>& surface = SurfaceSlot();
    if (!surface) {
        std::string error;
        surface = HeadlessSurface::Open(width, height, error);
        if (!surface) std::fprintf(stderr, "no headless rendering: %s\n", error.c_str());
    }
    if (surface) surface->Resize(width, height);
    return surface.get();
}

void CloseSharedSurface() {
    SurfaceSlot().reset();
    Screen::ResetToDefaults();
}

void RenderTest::SetUp() {
    surface = SharedSurface(Width, Height);
    // A failed assertion returns from SetUp here with world still null. GoogleTest then skips the
    // test body but still runs TearDown, whose reset of a null pointer does nothing.
    ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for rendering tests";
    QualitySettings::ResetToDefaults();
    // Read-back tests start at High: its full shadows, multisampling and trilinear filtering, with
    // nothing left out for its size. The image effects they look at run at the level they start on
    // (the packaged levels below Ultra leave post-processing out).
    QualitySettings::SetQualityLevel(HighQualityLevel);
    // Changes the entry of the level selected just above, so it has to follow SetQualityLevel.
    QualitySettings::level(QualitySettings::GetQualityLevel()).postProcessing = true;
    world = std::make_unique<TestWorld>();
}

void RenderTest::TearDown() {
    world.reset();
    RenderTexture::SetActive(nullptr);
    QualitySettings::ResetToDefaults();
}

Camera* RenderTest::MakeCamera(const Vector3& position, const Vector3& target, const Color& background) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    // The direction is worked out from the camera's current position, so the position is set
    // first.
    go->transform()->LookAt(target);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    return camera;
}

GameObject* RenderTest::MakePrimitive(PrimitiveType type, const Vector3& position, const Color& color,
                                      const std::string& shaderName) {
    GameObject* go = GameObject::Create("Primitive");
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(type));
    auto material = Material::Create(shaderName);
    material->SetColor(color);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

GameObject* RenderTest::MakeSun(const Vector3& direction, const Color& color, float intensity) {
    GameObject* go = GameObject::Create("Sun");
    go->transform()->SetForward(direction);
    Light* light = go->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(color);
    light->SetIntensity(intensity);
    return go;
}

// Reads the 1x1 rectangle at (x, y) into texel (0, 0) of a temporary texture. The active render
// texture is left null afterwards, unlike in TexturePixel.
Color32 ReadScreenPixel(int x, int y) {
    Texture2D readBack(1, 1, TextureFormat::RGBA32, false);
    RenderTexture::SetActive(nullptr);
    readBack.ReadPixels(Rect{static_cast<float>(x), static_cast<float>(y), 1, 1}, 0, 0);
    return Color32::FromColor(readBack.GetPixel(0, 0));
}

Color32 RenderTest::ScreenPixel(int x, int y) {
    return ReadScreenPixel(x, y);
}

Color32 RenderTest::TexturePixel(RenderTexture& texture, int x, int y) {
    Texture2D readBack(1, 1, TextureFormat::RGBA32, false);
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(&texture);
    readBack.ReadPixels(Rect{static_cast<float>(x), static_cast<float>(y), 1, 1}, 0, 0);
    // Puts back the target that was active before, so a check in the middle of a test does not
    // redirect later reads.
    RenderTexture::SetActive(previous);
    return Color32::FromColor(readBack.GetPixel(0, 0));
}

::testing::AssertionResult Near(const Color32& actual, const Color32& expected, int tolerance) {
    const int dr = std::abs(actual.r - expected.r), dg = std::abs(actual.g - expected.g),
              db = std::abs(actual.b - expected.b);
    // The limit is inclusive and holds for each channel by itself: with a tolerance of 8, red 100
    // against 108 passes and 100 against 109 fails, however close green and blue are.
    if (dr <= tolerance && dg <= tolerance && db <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") is not within " << tolerance << " of (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

} // namespace Engine::Testing
